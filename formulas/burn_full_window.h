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
    // A child window of `owner` (closing with it), showing the picture at `img_path`.
    BurnFullWindow(QWidget* owner, const QString& img_path);

    void render();
    void schedule_render();
    void zoom_in();
    void zoom_out();
    void zoom_fit();

    double zoom() const;
    QSize base_size() const;
    bool picture_loaded() const { return loaded_; }
    BurnPictureView* canvas() const { return canvas_; }
    QLabel* zoom_text() const { return zoom_text_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void _place_on_screen();
    // Arrows scroll by a tenth of the view, PgUp/PgDown by a view; false for other keys.
    bool _pan_by_key(int key, Qt::KeyboardModifiers modifiers);

    BurnPictureView* canvas_ = nullptr;
    QLabel* zoom_text_ = nullptr;
    bool loaded_ = false;
};

} // namespace formulas
