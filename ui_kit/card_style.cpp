/*
 * Turns a role name into a look. set_card_role stores the name in the widget's "role" property
 * and, by the widget's type, sets a palette and font, the shared CardStyle, or both. When Qt later
 * measures, paints or hit-tests a widget with that style, CardStyle reads the property back and
 * answers for the roles it knows, leaving the rest to Fusion. Sizes and drawing use the same
 * constants and must stay in step: what sizeFromContents adds around a text is what the drawing
 * side takes off again.
 */
#include "ui_kit/card_style.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include <climits>
#include <cstddef>

#include "imaging/fonts.h"
#include "ui_kit/theme.h"

namespace ui_kit {

namespace {

using namespace ui_kit::theme;

// The roles are drawn in code, not by a style sheet: a sheet over a window makes Qt keep,
// for each of its widgets, the rules it resolved in each state the widget is drawn in.

struct LabelLook {
    const char* role;
    const char* background;
    const char* foreground;
    int point_size;
    bool bold;
    // Takes the font from imaging::mono_font instead of imaging::ui_font.
    bool mono;
};

// A label needs nothing from CardStyle: its palette and font are the whole look. A role missing
// here leaves the label's colours and font as they were.
constexpr LabelLook LABEL_LOOKS[] = {
    {"pageText", COL_PAGE, COL_TEXT, 10, false, false},
    {"text", COL_WHITE, COL_TEXT, 10, false, false},
    {"subtitle", COL_WHITE, COL_MUTED, 9, false, false},
    {"title", COL_WHITE, COL_BLUE_DARK, 15, true, false},
    {"heading", COL_WHITE, COL_BLUE_DARK, 20, true, false},
    {"subheading", COL_WHITE, COL_MUTED, 10, false, false},
    {"result", COL_RESULT, COL_TEXT, 10, false, true},
};

struct FrameLook {
    const char* role;
    const char* background;
    bool bordered; // a 1-px COL_BORDER line inside the edge
};

// A bordered frame also gives up a pixel of its contents on each side, in subElementRect; the
// others are a plain fill.
constexpr FrameLook FRAME_LOOKS[] = {
    {"page", COL_PAGE, false},
    {"card", COL_WHITE, true},
    {"box", COL_RESULT, true},
    {"row", COL_WHITE, false},
};

// The array's length is deduced, so a table can grow without touching the callers. Null means the
// role is not in this table. An empty role, which is what a widget without the property yields,
// matches no entry.
template <typename Look, std::size_t N>
const Look* find_look(const Look (&looks)[N], const char* role) {
    for (const Look& look : looks)
        if (qstrcmp(look.role, role) == 0)
            return &look;
    return nullptr;
}

QColor colour(const char* name) {
    return QColor(QLatin1String(name));
}

// The colours in every state alike, so that a dark desktop palette never shows through.
void set_colours(QWidget* widget, const char* background, const char* foreground) {
    QPalette pal;
    // Three roles for one colour because the widgets read different ones: labels Window, entries
    // Base, buttons Button. The text roles below pair up the same way. Roles not set here still
    // come from the parent or the application.
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        pal.setColor(role, colour(background));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(role, colour(foreground));
    QColor placeholder = colour(foreground);
    // 128 of 255, so a placeholder shows at about half the strength of typed text.
    placeholder.setAlpha(128);
    pal.setColor(QPalette::PlaceholderText, placeholder);
    widget->setPalette(pal);
}

// Field: a flat one-colour border; the padding is 10 × 7 plus one extra pixel above and
// below the text.
constexpr int FIELD_BORDER = 1;
// add_field_row in card_kit.cpp counts this padding and the border by itself, as 2 * 10 + 2, when
// it fixes an entry's width: change both together.
constexpr int FIELD_PAD_X = 10;
constexpr int FIELD_PAD_Y = 8;
// The viewer's search field: a 1-px rounded line, 10 × 8 padding.
constexpr int QUERY_PAD_X = 10;
constexpr int QUERY_PAD_Y = 8;
// The radius of the outer curve; the line inside it is drawn with half a pixel less.
constexpr double QUERY_RADIUS = 2.0;

// Flat buttons: no border; while focused a 1-px dotted line takes a pixel of the padding.
struct ButtonLook {
    const char* role;
    const char* background;
    const char* foreground;
    const char* hot; // hovered or pressed
    // Applied on both sides: added twice to the text's size in sizeFromContents and taken off each
    // edge in draw_button.
    int pad_x;
    int pad_y;
};

constexpr ButtonLook BUTTON_LOOKS[] = {
    {"blue", COL_BLUE, COL_WHITE, VIEWER_BLUE_PRESSED, 12, 7},
    {"white", COL_WHITE, COL_BLUE_DARK, COL_BLUE_LIGHT, 10, 7},
};

// Scroll bars: 9 px thick, a thumb at least 24 px long, no arrow buttons.
constexpr int SCROLL_EXTENT = 9;
constexpr int SCROLL_THUMB_MIN = 24;

// A style can be asked without a widget, hence the null test. The property is read at each call,
// so its current value decides the sizes and the drawing.
bool has_role(const QWidget* w, const char* role) {
    return w && w->property("role").toString() == QLatin1String(role);
}

bool is_thin_scroll(const QWidget* w) {
    return has_role(w, "scroll") || has_role(w, "pageScroll");
}

// The type is tested as well as the name: a role counts as a button's only on a QPushButton, and
// any other widget gets null and Fusion's drawing.
const ButtonLook* button_look(const QWidget* w) {
    if (!w || !qobject_cast<const QPushButton*>(w))
        return nullptr;
    const QByteArray role = w->property("role").toString().toLatin1();
    return find_look(BUTTON_LOOKS, role.constData());
}

// QLabel derives from QFrame, so it has to be ruled out by hand; otherwise a label given a frame's
// role would be painted as that frame.
const FrameLook* frame_look(const QWidget* w) {
    if (!w || !qobject_cast<const QFrame*>(w) || qobject_cast<const QLabel*>(w))
        return nullptr;
    const QByteArray role = w->property("role").toString().toLatin1();
    return find_look(FRAME_LOOKS, role.constData());
}

bool is_bordered_frame(const QWidget* w) {
    const FrameLook* look = frame_look(w);
    return look && look->bordered;
}

// Draws the thin flat scroll bars, the fields' border and padding and the cards' borders,
// for the widgets given those roles; everything else is the base style's.
class CardStyle : public QProxyStyle {
public:
    // The base is named outright, so the parts left to it look the same whatever style the
    // application runs. The proxy owns it.
    CardStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        // QScrollBar builds its size hint from these two metrics, and sizeFromContents below
        // passes that size through unchanged.
        if (is_thin_scroll(widget)) {
            if (metric == PM_ScrollBarExtent)
                return SCROLL_EXTENT;
            if (metric == PM_ScrollBarSliderMin)
                return SCROLL_THUMB_MIN;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        // Contents of 100 × 16 ask for 122 × 34: 2 * (1 + 10) more across and 2 * (1 + 8) more
        // down. subElementRect takes the same sums off, which gives the text its 100 × 16 back.
        if (type == CT_LineEdit && has_role(widget, "field"))
            return size + QSize(2 * (FIELD_BORDER + FIELD_PAD_X), 2 * (FIELD_BORDER + FIELD_PAD_Y));
        if (type == CT_LineEdit && has_role(widget, "query"))
            return size + QSize(2 * (FIELD_BORDER + QUERY_PAD_X), 2 * (FIELD_BORDER + QUERY_PAD_Y));
        if (type == CT_ScrollBar && is_thin_scroll(widget))
            return size;
        // A text of 40 × 16 makes a "blue" button 64 × 30 and a "white" one 60 × 30. Returning
        // here also skips the base style's own button sizing.
        if (type == CT_PushButton)
            if (const ButtonLook* look = button_look(widget))
                return size + QSize(2 * look->pad_x, 2 * look->pad_y);
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }

    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override {
        if (element == SE_LineEditContents && has_role(widget, "field"))
            return option->rect.adjusted(FIELD_BORDER + FIELD_PAD_X, FIELD_BORDER + FIELD_PAD_Y,
                                         -(FIELD_BORDER + FIELD_PAD_X),
                                         -(FIELD_BORDER + FIELD_PAD_Y));
        if (element == SE_LineEditContents && has_role(widget, "query"))
            return option->rect.adjusted(FIELD_BORDER + QUERY_PAD_X, FIELD_BORDER + QUERY_PAD_Y,
                                         -(FIELD_BORDER + QUERY_PAD_X),
                                         -(FIELD_BORDER + QUERY_PAD_Y));
        // The pixel kept free on each side is where draw_border paints; without it the children
        // laid out in the frame would cover the line.
        if ((element == SE_ShapedFrameContents || element == SE_FrameContents) &&
            is_bordered_frame(widget))
            return option->rect.adjusted(1, 1, -1, -1);
        return QProxyStyle::subElementRect(element, option, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        // A frame's colour is painted, not put in its palette: its children keep theirs.
        if (element == PE_Widget)
            if (const FrameLook* look = frame_look(widget)) {
                painter->fillRect(option->rect, colour(look->background));
                return;
            }
        if (has_role(widget, "field")) {
            if (element == PE_PanelLineEdit) {
                painter->fillRect(option->rect, colour(COL_ENTRY));
                draw_border(painter, option->rect);
                return;
            }
            // The panel above has already drawn the border, so the separate frame is answered with
            // nothing; the base style would draw its own over it.
            if (element == PE_FrameLineEdit)
                return;
        }
        if (has_role(widget, "query")) {
            if (element == PE_PanelLineEdit) {
                const bool focused = (option->state & State_HasFocus) != 0;
                // The background within the outer curve, the line along the middle of the
                // ring between it and the curve a pixel inside.
                QPainterPath outer;
                outer.addRoundedRect(QRectF(option->rect), QUERY_RADIUS, QUERY_RADIUS);
                // The smoothing, pen and brush set here must not reach what is painted next with
                // the same painter, such as the entry's text.
                painter->save();
                painter->setRenderHint(QPainter::Antialiasing);
                painter->fillPath(outer, colour(COL_WHITE));
                painter->setPen(colour(focused ? COL_BLUE : VIEWER_ENTRY_BORDER));
                painter->setBrush(Qt::NoBrush);
                // A 1-px pen is centred on its path. Inset by 0.5, the left line runs at x = 0.5
                // and covers 0 to 1, the whole first pixel. The radius shrinks by the same half,
                // 2.0 to 1.5, to stay parallel to the outer curve.
                painter->drawRoundedRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5),
                                         QUERY_RADIUS - 0.5, QUERY_RADIUS - 0.5);
                painter->restore();
                return;
            }
            if (element == PE_FrameLineEdit)
                return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        // The whole button is drawn at once, so the base style's bevel, label and focus frame are
        // never asked for. An option of another type falls through to the base.
        if (element == CE_PushButton)
            if (const ButtonLook* look = button_look(widget))
                if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
                    draw_button(*look, *button, painter);
                    return;
                }
        // Only the line is drawn here; the fill comes separately, through PE_Widget.
        if (element == CE_ShapedFrame && is_bordered_frame(widget)) {
            draw_border(painter, option->rect);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override {
        // Layout, hit test and painting all take their rectangles from scroll_rect, so the thumb
        // that is seen is the thumb that is grabbed.
        if (control == CC_ScrollBar && is_thin_scroll(widget))
            if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option))
                return scroll_rect(*bar, sub);
        return QProxyStyle::subControlRect(control, option, sub, widget);
    }

    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     const QPoint& point, const QWidget* widget) const override {
        if (control == CC_ScrollBar && is_thin_scroll(widget))
            if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
                // The three parts tile the bar without gap or overlap, so the order of the tests
                // does not matter and SC_None is left for a point outside the bar.
                for (SubControl sub :
                     {SC_ScrollBarSlider, SC_ScrollBarSubPage, SC_ScrollBarAddPage})
                    if (scroll_rect(*bar, sub).contains(point))
                        return sub;
                return SC_None;
            }
        return QProxyStyle::hitTestComplexControl(control, option, point, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        if (control == CC_ScrollBar && is_thin_scroll(widget))
            if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
                painter->fillRect(bar->rect, colour(COL_SCROLL_TROUGH));
                // On the cards hovered wins over pressed, as when the pointer is on the
                // thumb it drags; in the viewer pressed wins.
                const bool on_thumb = (bar->activeSubControls & SC_ScrollBarSlider) != 0;
                const bool hovered = on_thumb && (bar->state & State_MouseOver);
                const bool pressed = on_thumb && (bar->state & State_Sunken);
                const char* thumb = COL_SCROLL_THUMB;
                // While the thumb is dragged with the pointer over the bar, "scroll" shows the
                // hover colour and "pageScroll" the pressed one. Held with the pointer off the
                // bar, both show the pressed colour.
                if (pressed && (!hovered || has_role(widget, "pageScroll")))
                    thumb = COL_SCROLL_THUMB_PRESSED;
                else if (hovered)
                    thumb = COL_SCROLL_THUMB_HOVER;
                painter->fillRect(scroll_rect(*bar, SC_ScrollBarSlider), colour(thumb));
                return;
            }
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

private:
    static void draw_button(const ButtonLook& look, const QStyleOptionButton& button,
                            QPainter* painter) {
        const bool hot = (button.state & (State_MouseOver | State_Sunken)) != 0;
        painter->fillRect(button.rect, colour(hot ? look.hot : look.background));
        // The line is painted over the padding, so neither the button's size nor its text moves
        // when the focus comes or goes.
        if (button.state & State_HasFocus) {
            // Each edge a dotted line from its start, on the edge pixels' outer halves.
            const QRect& r = button.rect;
            const qreal left = r.left(), top = r.top(), right = r.right(), bottom = r.bottom();
            painter->save();
            // A pen centred on the top or left edge reaches half a pixel outside the button; the
            // clip cuts that half off.
            painter->setClipRect(r);
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(QPen(colour(look.foreground), 1, Qt::DotLine, Qt::FlatCap));
            painter->drawLine(QLineF(left, top, right, top));
            painter->drawLine(QLineF(right, top, right, bottom));
            painter->drawLine(QLineF(left, bottom, right, bottom));
            painter->drawLine(QLineF(left, top, left, bottom));
            painter->restore();
        }
        painter->save();
        painter->setPen(colour(look.foreground));
        // The padding added in sizeFromContents comes off here. TextShowMnemonic turns an "&" into
        // an underline below the next letter.
        painter->drawText(button.rect.adjusted(look.pad_x, look.pad_y, -look.pad_x, -look.pad_y),
                          Qt::AlignCenter | Qt::TextShowMnemonic, button.text);
        painter->restore();
    }

    // Filled, not stroked: on a scaled screen a pen on the edge would lose half its width
    // outside the rectangle, while a pixel-wide strip scales whole.
    static void draw_border(QPainter* painter, const QRect& rect) {
        // QRect::right() is left + width - 1: for a rectangle 100 wide starting at 0 it is 99, so
        // the last strip fills column 99 and stays inside. The same holds for bottom().
        const QColor line = colour(COL_BORDER);
        painter->fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), line);
        painter->fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), line);
        painter->fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), line);
        painter->fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), line);
    }

    // The groove is the whole bar; the thumb's length is the page's share of it.
    static QRect scroll_rect(const QStyleOptionSlider& bar, SubControl sub) {
        // Traced for a vertical bar 300 px long, values 0 to 900, page step 100, slider at 450:
        // the thumb is 100 * 300 / (900 + 100) = 30 and travels 270, so it starts at 135. The page
        // area before it is 0 to 135, the one after it 165 to 300. With a maximum of 2900 the
        // share would be 10 px, and the thumb is raised to 24.
        const bool horizontal = bar.orientation == Qt::Horizontal;
        const QRect r = bar.rect;
        const int length = horizontal ? r.width() : r.height();
        int thumb = length;
        // With nothing to scroll the thumb keeps the full length, its travel is 0 and both page
        // areas are empty.
        if (bar.maximum != bar.minimum) {
            // In 64 bits, because the difference of two ints, and the product of page step and
            // length, can pass the range of int.
            const qint64 range = qint64(bar.maximum) - bar.minimum;
            thumb = static_cast<int>(qint64(bar.pageStep) * length / (range + bar.pageStep));
            if (thumb < SCROLL_THUMB_MIN || range > INT_MAX / 2)
                thumb = SCROLL_THUMB_MIN;
            // In a bar shorter than the minimum thumb, the travel passed below would otherwise be
            // negative.
            thumb = qMin(thumb, length);
        }
        // The slider's position, not the value, so the thumb follows the drag even when the value
        // waits for the release. upsideDown measures the start from the other end.
        const int start = sliderPositionFromValue(bar.minimum, bar.maximum, bar.sliderPosition,
                                                  length - thumb, bar.upsideDown);
        const auto span = [&](int from, int len) {
            return horizontal ? QRect(r.left() + from, r.top(), len, r.height())
                              : QRect(r.left(), r.top() + from, r.width(), len);
        };
        switch (sub) {
        case SC_ScrollBarSlider:
            return span(start, thumb);
        case SC_ScrollBarSubPage:
            return span(0, start);
        case SC_ScrollBarAddPage:
            return span(start + thumb, length - start - thumb);
        case SC_ScrollBarGroove:
            return r;
        // The arrow buttons and the other parts get an empty rectangle: they take no room and
        // cannot be hit.
        default:
            return {};
        }
    }
};

QStyle* card_style() {
    // One for the program, deleted with the application.
    static QPointer<QStyle> style;
    // QWidget::setStyle takes no ownership, so the application is made the parent, and it must
    // exist before the first call. The QPointer turns null when the style is deleted, so a later
    // call makes a new one instead of returning a dangling pointer.
    if (!style) {
        style = new CardStyle;
        style->setParent(qApp);
    }
    return style;
}

// A card's entry: its colours, the selection in the program's blue, its font.
void set_entry_look(QLineEdit* entry, const char* background, int point_size) {
    set_colours(entry, background, COL_TEXT);
    // set_colours replaces the whole palette, so the selection colours are added after it, to the
    // palette it left.
    QPalette pal = entry->palette();
    pal.setColor(QPalette::Highlight, colour(COL_BLUE));
    pal.setColor(QPalette::HighlightedText, colour(COL_WHITE));
    entry->setPalette(pal);
    entry->setFont(imaging::ui_font(point_size));
    entry->setStyle(card_style());
}

} // namespace

void set_label_look(QLabel* label, const char* background, const char* foreground,
                    const QFont& font) {
    set_colours(label, background, foreground);
    // A label does not paint its background by itself; without this the Window colour just set
    // would not be seen.
    label->setAutoFillBackground(true);
    label->setFont(font);
}

void set_card_role(QWidget* widget, const char* role) {
    // Stored before any style is set, because CardStyle knows a widget only by this property. The
    // branches below go by type, and labels come first since they are frames too. A role unknown
    // for the type is still stored, but changes no colour, font or style.
    widget->setProperty("role", QString::fromLatin1(role));
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (const LabelLook* look = find_look(LABEL_LOOKS, role))
            set_label_look(label, look->background, look->foreground,
                           look->mono ? imaging::mono_font(look->point_size, look->bold)
                                      : imaging::ui_font(look->point_size, look->bold));
        return;
    }
    if (auto* entry = qobject_cast<QLineEdit*>(widget)) {
        // Both kinds share the text and selection colours; the search field is white with 11-point
        // text, a card's field COL_ENTRY with 10-point.
        if (qstrcmp(role, "query") == 0)
            set_entry_look(entry, COL_WHITE, 11);
        else if (qstrcmp(role, "field") == 0)
            set_entry_look(entry, COL_ENTRY, 10);
        return;
    }
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        if (const ButtonLook* look = find_look(BUTTON_LOOKS, role)) {
            set_colours(button, look->background, look->foreground);
            button->setFont(imaging::ui_font(10, true));
            // Hover is shown: the button repaints as the pointer comes and goes.
            button->setAttribute(Qt::WA_Hover);
            button->setStyle(card_style());
        }
        return;
    }
    if (auto* bar = qobject_cast<QScrollBar*>(widget);
        bar && (qstrcmp(role, "scroll") == 0 || qstrcmp(role, "pageScroll") == 0)) {
        bar->setStyle(card_style());
        return;
    }
    if (find_look(FRAME_LOOKS, role) && qobject_cast<QFrame*>(widget)) {
        // Without this attribute Qt does not ask the style for PE_Widget, and the frame's
        // background would stay unpainted.
        widget->setAttribute(Qt::WA_StyledBackground);
        // A style set on one widget does not pass to its children, so the scroll bars or entries
        // inside a frame need a role of their own.
        widget->setStyle(card_style());
    }
}

} // namespace ui_kit
