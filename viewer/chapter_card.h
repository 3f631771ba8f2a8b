#pragma once
// A rounded, selectable, self-drawn card that shows a text and runs a command on click.
// It is a button to the keyboard and to assistive technology: named by its text, pressed
// by Enter, Space or the press action, and Up/Down move the focus to the card above/below.

#include <QColor>
#include <QRectF>

#include <functional>

#include "ui_kit/painted_button.h"

namespace viewer {

struct CardColors {
    QColor fill;
    QColor outline;
    QColor text;
    QColor dot;
};

// The colours of a card; `selected` wins over `hover`.
CardColors card_colors(bool selected, bool hover);

// Where the parts of a card of the given drawing width and height go.
struct CardGeometry {
    int width = 0;     // max(220, card width): narrower widgets are clipped
    QRectF shadow;     // rounded, radius CARD_RADIUS
    QRectF body;       // rounded, radius CARD_RADIUS, 1-px outline
    QRectF dot;        // circle
    QPointF text_left; // the text's left middle
    int text_wrap = 0; // wrap width of the text
};

inline constexpr double CARD_RADIUS = 18.0;

CardGeometry card_geometry(int card_width, int card_height);

class RoundedChapterCard : public ui_kit::PaintedButton {
    Q_OBJECT
public:
    // The background comes from the container's dynamic property "card_background" when it has one,
    // else white. The card never consumes wheel events.
    RoundedChapterCard(QWidget* container, const QString& text, std::function<void()> command = {},
                       int width = 286, int height = 72);

    void set_selected(bool selected);

    bool selected() const { return selected_; }
    bool hover() const { return is_hovered(); }
    int card_width() const { return card_width_; }
    int card_height() const { return card_height_; }
    QColor background() const { return background_; }
    // The colours the card draws with now.
    CardColors current_colors() const { return card_colors(selected_, is_hovered()); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void activate();
    void on_configure(int new_width);
    // Gives the focus to the card `step` places below (above when negative) in the list.
    void focus_sibling(int step);

    std::function<void()> command_;
    int card_width_;
    int card_height_;
    bool selected_ = false;
    QColor background_;
};

} // namespace viewer
