/*
 * Builds the parts of a card (titles, entry rows, button rows, the result box) and reads the
 * numbers typed into it. Each part goes to the end of the card's vertical stack, so the order of
 * calls is the order on screen. The margins belong to a wrapper layout around the part, not to the
 * part itself. Rows come back to the caller, who can add more widgets to their layout.
 */
#include "formulas/card_kit.h"

#include <QBoxLayout>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLineEdit>
#include <QMouseEvent>

#include "engine/typed_number.h"
#include "formulas/advanced_style.h"
#include "shell/dialogs.h"
#include "shell/fonts.h"
#include "shell/wrap_label.h"

namespace formulas {

namespace {

// The container's vertical stack, created on first use.
QVBoxLayout* stack_of(QWidget* card) {
    // The card must have either no layout or a QVBoxLayout: Qt does not install a second layout on
    // a widget that already has one.
    if (auto* existing = qobject_cast<QVBoxLayout*>(card->layout()))
        return existing;
    auto* stack = new QVBoxLayout(card);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    return stack;
}

// Appends `widget` to the card's stack with margins outside it, left-aligned unless it is
// to stretch across.
void add_with_margins(QWidget* card, QWidget* widget, QMargins margins, bool fill_width,
                      int stretch = 0) {
    auto* wrap = new QHBoxLayout;
    wrap->setContentsMargins(margins);
    wrap->setSpacing(0);
    // Without an alignment the widget fills the wrapper's width; with one it keeps its own size
    // and the stretch takes the rest.
    if (fill_width) {
        wrap->addWidget(widget);
    } else {
        wrap->addWidget(widget, 0, Qt::AlignLeft | Qt::AlignTop);
        wrap->addStretch(1);
    }
    stack_of(card)->addLayout(wrap, stretch);
}

QLabel* wrapped_label(QWidget* parent, const QString& text, const char* style) {
    auto* label = new shell::WrapLabel(text, WRAP_WIDTH, parent);
    set_adv_style(label, style);
    label->setMaximumWidth(WRAP_WIDTH);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QWidget* white_row(QWidget* card) {
    auto* row = new QFrame(card);
    set_adv_style(row, "AdvWhite.TFrame");
    auto* lay = new QHBoxLayout(row);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    // The frame spans the card, but the aligned layout keeps its contents packed at the left
    // instead of spreading them out.
    lay->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    add_with_margins(card, row, QMargins(16, 0, 16, 10), true);
    return row;
}

} // namespace

// A label that acts as a button. It takes no focus, so a click leaves the keyboard in the entry
// being edited, and its fixed size policy keeps layouts from stretching it.
KitButton::KitButton(QWidget* parent, const QString& text, std::function<void()> command,
                     bool primary)
    : QLabel(text, parent)
    , command_(std::move(command))
    , primary_(primary) {
    setFont(shell::ui_font(10, true));
    setStyleSheet(button_style(primary_, false));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The command runs on the press, not the release, so dragging off the button does not cancel it.
// Other mouse buttons get the label's default handling.
void KitButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    event->accept();
    // A button may have no command; calling an empty std::function would throw.
    if (command_)
        command_();
}

void KitButton::enterEvent(QEnterEvent* event) {
    set_hovered(true);
    QLabel::enterEvent(event);
}

void KitButton::leaveEvent(QEvent* event) {
    set_hovered(false);
    QLabel::leaveEvent(event);
}

// Setting a style sheet makes Qt restyle the widget, so an unchanged hover state returns early.
void KitButton::set_hovered(bool hovered) {
    if (hovered == hovered_)
        return;
    hovered_ = hovered;
    setStyleSheet(button_style(primary_, hovered_));
}

KitButton* _button(QWidget* parent, const QString& text, std::function<void()> command,
                   bool primary, int width_chars) {
    auto* button = new KitButton(parent, text, std::move(command), primary);
    // Zero or less keeps the natural width. Otherwise 24 px are added to the measured text: a
    // char_width of 70 gives a button 94 px wide.
    if (width_chars > 0)
        button->setFixedWidth(shell::char_width(shell::ui_font(10, true), width_chars) + 2 * 12);
    return button;
}

// The gap to the next part depends on the subtitle: 10 px below it when there is one, only the
// title's own 3 px when it is empty.
void _card_title(QWidget* card, const QString& title, const QString& subtitle) {
    add_with_margins(card, wrapped_label(card, title, "AdvTitle.TLabel"), QMargins(16, 14, 16, 3),
                     false);
    if (!subtitle.isEmpty()) {
        add_with_margins(card, wrapped_label(card, subtitle, "AdvMuted.TLabel"),
                         QMargins(16, 0, 16, 10), false);
    }
}

// Lays out label, 5 px, entry, 12 px for each item, left to right. Every item needs a non-null
// entry, which the row takes over as its child and so deletes with itself. An entry whose text
// measures 84 px becomes 84 + 20 + 2 = 106 px wide.
QWidget* _field_row(QWidget* card, const QList<FieldItem>& items) {
    QWidget* row = white_row(card);
    auto* lay = qobject_cast<QHBoxLayout*>(row->layout());
    for (const FieldItem& item : items) {
        auto* label = new QLabel(item.label, row);
        set_adv_style(label, "AdvWhite.TLabel");
        label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        lay->addWidget(label);
        lay->addSpacing(5);
        item.entry->setParent(row);
        set_adv_style(item.entry, "Adv.TEntry");
        // Text width plus the entry's 10-px side paddings and its border.
        item.entry->setFixedWidth(shell::char_width(shell::ui_font(10), item.width_chars) + 2 * 10 +
                                  2);
        lay->addWidget(item.entry);
        lay->addSpacing(12);
    }
    return row;
}

QWidget* _button_row(QWidget* card) {
    return white_row(card);
}

// Puts the caller's label into a framed box, which becomes its parent and owns it from then on.
QFrame* _result_box(QWidget* card, QLabel* result) {
    auto* box = new QFrame(card);
    set_adv_style(box, "AdvBox.TFrame");
    // The box takes what is left, never asking for more than its text needs.
    box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* lay = new QVBoxLayout(box);
    lay->setContentsMargins(12, 10, 12, 10);
    lay->setSpacing(0);
    result->setParent(box);
    set_adv_style(result, "AdvResult.TLabel");
    result->setWordWrap(true);
    result->setMaximumWidth(WRAP_WIDTH);
    result->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lay->addWidget(result, 1, Qt::AlignLeft | Qt::AlignTop);
    // The other parts are added with stretch 0, so this stretch of 1 gives the box the card's
    // spare height. It needs that, as its ignored size hint claims no room of its own.
    add_with_margins(card, box, QMargins(16, 0, 16, 14), true, 1);
    return box;
}

// Quotes the text as normalized for reading, which can differ from what was typed.
QString parse_float_message(QStringView text) {
    return QStringLiteral("Không đọc được số từ chuỗi: '%1'")
        .arg(shell::quoted_excerpt(engine::normalize_typed_text(text)));
}

// Returns the number or throws NumberReadError; the test is for presence, so a typed 0 is a valid
// result. The message is stored as UTF-8, which toStdString produces, and must be decoded as such
// when shown.
double _parse_float(QStringView text) {
    if (const std::optional<double> value = engine::read_typed_number(text))
        return *value;
    throw NumberReadError(parse_float_message(text).toStdString());
}

} // namespace formulas
