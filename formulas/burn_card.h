#pragma once
// The sixth card of the formulas window: the burn chart fitted into the card, zoomed in
// steps, scrolled, dragged, and opened large in any number of full-size viewers.

#include <QString>
#include <QWidget>

class QLabel;

namespace formulas {

class BurnFullWindow;
class BurnPictureView;

class BurnCard : public QWidget {
    Q_OBJECT
public:
    // `image_path` empty: the picture is looked up beside the program as "bong.png".
    explicit BurnCard(QWidget* parent, const QString& image_path = {});

    // Opens a viewer on the picture, or warns "Thiếu ảnh" (owned by the formulas window)
    // when the file is gone. Returns the viewer, or nullptr.
    BurnFullWindow* open_full_window();

    const QString& image_path() const { return image_path_; }
    // The picture area: its zoom, fit, render and picture.
    BurnPictureView* view() const { return view_; }
    QLabel* zoom_label() const { return zoom_label_; }

private:
    QString image_path_;
    BurnPictureView* view_ = nullptr;
    QLabel* zoom_label_ = nullptr;
};

} // namespace formulas
