#pragma once
// The full-size burn chart viewer: a square window of its own with zoom buttons, keys,
// wheel zoom, drag panning and panning by arrows and PgUp/PgDown. Each one zooms on its own;
// the decoded picture is shared.

#include <QString>
#include <QWidget>

class QLabel;

namespace formulas {

class BurnPictureView;

class BurnFullWindow : public QWidget {
    Q_OBJECT
public:
    // A child window of `owner` (closing with it), showing the picture at `image_path`.
    BurnFullWindow(QWidget* owner, const QString& image_path);

    bool picture_loaded() const { return loaded_; }
    // The picture area: its zoom, fit, render and picture.
    BurnPictureView* view() const { return view_; }
    QLabel* zoom_label() const { return zoom_label_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void place_on_screen();
    // Arrows scroll by a tenth of the view, PgUp/PgDown by a view; false for other keys.
    bool pan_by_key(int key, Qt::KeyboardModifiers modifiers);

    BurnPictureView* view_ = nullptr;
    QLabel* zoom_label_ = nullptr;
    bool loaded_ = false;
};

} // namespace formulas
