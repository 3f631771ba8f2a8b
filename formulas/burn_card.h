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
    // `img_path` empty: the picture is looked up beside the program as "bong.png".
    explicit BurnCard(QWidget* parent, const QString& img_path = {});

    void _render_burn_image();
    void _schedule_burn_render();
    void _burn_zoom_in();
    void _burn_zoom_out();
    void _burn_zoom_fit();
    // Opens a viewer on the picture, or warns "Thiếu ảnh" (owned by the formulas window)
    // when the file is gone. Returns the viewer, or nullptr.
    BurnFullWindow* _open_burn_full_window();

    const QString& burn_img_path() const { return burn_img_path_; }
    double burn_zoom() const;
    double burn_fit_scale() const;
    QSize _burn_base_size() const;
    BurnPictureView* burn_canvas() const { return burn_canvas_; }
    QLabel* burn_zoom_label() const { return burn_zoom_label_; }

private:
    QString burn_img_path_;
    BurnPictureView* burn_canvas_ = nullptr;
    QLabel* burn_zoom_label_ = nullptr;
};

} // namespace formulas
