/*
 * Paints a rounded card as a button, working out its layout and colours afresh at each paint from
 * the stored width and the selected and hover states. A resize stores the new width and asks for a
 * repaint. A click reaches the command through the clicked signal, while Up and Down pass the
 * focus along the parent's list of child cards.
 */
#include "viewer/chapter_card.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <utility>

#include "imaging/fonts.h"
#include "ui_kit/painted_button.h"
#include "ui_kit/theme.h"
#include "viewer/rounded_shape.h"

namespace viewer {

namespace {

constexpr int MIN_DRAW_WIDTH = 220;
constexpr int PAD = 4;
const QColor SHADOW(ui_kit::theme::COL_BORDER);

// The property may hold a colour or its name; a value that gives no valid colour either way falls
// back to white. The constructor reads it once, so a later change does not reach an existing card.
QColor container_background(const QWidget* container) {
    if (container) {
        const QVariant bg = container->property("card_background");
        if (bg.isValid()) {
            const QColor c = bg.value<QColor>();
            if (c.isValid())
                return c;
            const QColor named(bg.toString());
            if (named.isValid())
                return named;
        }
    }
    return QColor(ui_kit::theme::COL_WHITE);
}

} // namespace

CardColors card_colors(bool selected, bool hover) {
    using namespace ui_kit::theme;
    if (selected)
        return {QColor(COL_BLUE), QColor(COL_BLUE), QColor(COL_WHITE), QColor(COL_WHITE)};
    if (hover)
        return {QColor(VIEWER_CARD_HOVER), QColor(VIEWER_RAIL), QColor(COL_BLUE_DARK),
                QColor(VIEWER_CARD_ACCENT)};
    return {QColor(COL_WHITE), QColor(COL_BORDER), QColor(COL_TEXT), QColor(VIEWER_CARD_ACCENT)};
}

// A 286 by 72 card has its middle at 36, its body from (4, 4) to (282, 68), its dot from (16, 31)
// to (26, 41), and text from x 36 wrapped at 234, which ends 12 pixels inside the body.
CardGeometry card_geometry(int card_width, int card_height) {
    const int w = std::max(MIN_DRAW_WIDTH, card_width);
    const int h = card_height;
    const double mid = h / 2.0;
    CardGeometry g;
    g.width = w;
    g.shadow = QRectF(QPointF(PAD + 1, PAD + 2), QPointF(w - PAD + 1, h - PAD + 2));
    g.body = QRectF(QPointF(PAD, PAD), QPointF(w - PAD, h - PAD));
    g.dot = QRectF(QPointF(16, mid - 5), QPointF(26, mid + 5));
    g.text_left = QPointF(36, mid);
    g.text_wrap = std::max(170, w - 52);
    return g;
}

RoundedChapterCard::RoundedChapterCard(QWidget* container, const QString& text,
                                       std::function<void()> command, int width, int height)
    : ui_kit::PaintedButton(container)
    , command_(std::move(command))
    , card_width_(width)
    , card_height_(height)
    , background_(container_background(container)) {
    setText(text);
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] { activate(); });
    // Qt no longer clears the widget before a paint, so paintEvent must fill the whole rectangle
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedHeight(height);
    resize(width, height);
}

void RoundedChapterCard::set_selected(bool selected) {
    selected_ = selected;
    update();
}

void RoundedChapterCard::activate() {
    if (command_)
        command_();
}

// Widths of 10 or less are ignored, and the card keeps drawing at its last usable width.
void RoundedChapterCard::on_configure(int new_width) {
    if (new_width > 10)
        card_width_ = new_width;
    update();
}

void RoundedChapterCard::paintEvent(QPaintEvent*) {
    const CardGeometry g = card_geometry(card_width_, card_height_);
    const CardColors c = current_colors();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), background_);

    const auto rounded = [](const QRectF& r) {
        return rounded_rect_polygon(r.left(), r.top(), r.right(), r.bottom(), CARD_RADIUS);
    };
    // The shadow goes down first; the body, 1 pixel left of it and 2 above, then leaves only its
    // right and lower edges showing.
    p.setPen(Qt::NoPen);
    p.setBrush(SHADOW);
    p.drawPolygon(rounded(g.shadow));
    p.setPen(QPen(c.outline, 1.0));
    p.setBrush(c.fill);
    p.drawPolygon(rounded(g.body));
    p.setPen(Qt::NoPen);
    p.setBrush(c.dot);
    p.drawEllipse(g.dot);

    const QFont font = imaging::ui_font(11, true);
    p.setFont(font);
    p.setPen(c.text);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    // Measured with the font, flags and wrap width that drawText uses, or the block would sit off
    // centre. A block 34 high around the middle at 36 starts at 19.
    const QRect box =
        QFontMetrics(font).boundingRect(QRect(0, 0, g.text_wrap, 10000), flags, text());
    const QRectF text_rect(g.text_left.x(), g.text_left.y() - box.height() / 2.0, g.text_wrap,
                           box.height());
    p.drawText(text_rect, flags, text());

    if (shows_focus_mark()) {
        // The radius shrinks by the same 3 pixels as the inset, so the mark's corners run parallel
        // to the body's.
        const QRectF mark = g.body.adjusted(3, 3, -3, -3);
        draw_focus_mark(p,
                        rounded_rect_polygon(mark.left(), mark.top(), mark.right(),
                                             mark.bottom(), CARD_RADIUS - 3),
                        c.text);
    }
}

// The keypad modifier does not count as one here, so arrows that carry it still move the focus.
void RoundedChapterCard::keyPressEvent(QKeyEvent* event) {
    // With a modifier every key goes on to the viewer (Ctrl+PgDown and the like).
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        event->ignore();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up:
        event->accept();
        focus_sibling(-1);
        return;
    case Qt::Key_Down:
        event->accept();
        focus_sibling(+1);
        return;
    default:
        ui_kit::PaintedButton::keyPressEvent(event);
        return;
    }
}

void RoundedChapterCard::focus_sibling(int step) {
    if (parentWidget() == nullptr)
        return;
    const QList<RoundedChapterCard*> cards =
        parentWidget()->findChildren<RoundedChapterCard*>(Qt::FindDirectChildrenOnly);
    // Past either end the focus stays put: from the first card a step of -1 gives -1, which fails
    // the range test.
    const qsizetype at = cards.indexOf(this) + step;
    if (at >= 0 && at < cards.size())
        cards[at]->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

void RoundedChapterCard::resizeEvent(QResizeEvent* event) {
    on_configure(event->size().width());
    QAbstractButton::resizeEvent(event);
}

} // namespace viewer
