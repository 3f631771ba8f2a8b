/*
 * Builds cards by appending rows to a vertical stack, so the order of the calls is the order on
 * screen, top to bottom. A builder makes or adopts a widget, gives it its look through
 * set_card_role, and passes it to add_with_margins, which wraps it in a layout carrying the outer
 * margins. Field and button rows share one white strip whose horizontal layout is filled from the
 * left. Numbers typed into the entries are read at the end of the file, where a failure carries a
 * message ready to show.
 */
#include "ui_kit/card_kit.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QFrame>
#include <QLineEdit>
#include <QPainter>

#include <cmath>

#include "engine/typed_number.h"
#include "ui_kit/accessibility.h"
#include "ui_kit/card_style.h"
#include "ui_kit/dialogs.h"
#include "imaging/fonts.h"
#include "ui_kit/theme.h"
#include "ui_kit/wrap_label.h"
#include "engine/text_excerpt.h"

namespace ui_kit {

namespace {

// The container's vertical stack, created on first use.
QVBoxLayout* stack_of(QWidget* card) {
    // A layout of another kind gives null here too, and Qt refuses a second layout on a widget: a
    // container must come bare or with a QVBoxLayout.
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
    // The margins belong to this layout, not to the widget, so the widget's own background does
    // not spread into them.
    auto* wrap = new QHBoxLayout;
    wrap->setContentsMargins(margins);
    wrap->setSpacing(0);
    if (fill_width) {
        wrap->addWidget(widget);
    } else {
        wrap->addWidget(widget, 0, Qt::AlignLeft | Qt::AlignTop);
        wrap->addStretch(1);
    }
    // With stretch 0 the row keeps its own height; a positive stretch lets it take the height the
    // others leave.
    stack_of(card)->addLayout(wrap, stretch);
}

QLabel* wrapped_label(QWidget* parent, const QString& text, const char* role) {
    auto* label = new ui_kit::WrapLabel(text, WRAP_WIDTH, parent);
    set_card_role(label, role);
    label->setMaximumWidth(WRAP_WIDTH);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QWidget* white_row(QWidget* card) {
    auto* row = new QFrame(card);
    set_card_role(row, "row");
    auto* lay = new QHBoxLayout(row);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    // This aligns the layout itself: it keeps to its hinted width at the left of the row, so the
    // items stay together without a trailing stretch.
    lay->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    add_with_margins(card, row, QMargins(16, 0, 16, 10), true);
    return row;
}

// The padding of the text inside a kit button.
constexpr int PAD_X = 12;
constexpr int PAD_Y = 7;

} // namespace

KitButton::KitButton(QWidget* parent, const QString& text, std::function<void()> command,
                     bool primary)
    : PaintedButton(parent)
    , primary_(primary) {
    setText(text);
    setFont(imaging::ui_font(10, true));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // Layouts give the button its hint and no more; card_button may still fix another width
    // afterwards.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // An empty function is not connected, since calling it would throw. With the button as
    // context, the connection ends when the button is destroyed.
    if (command)
        connect(this, &QAbstractButton::clicked, this,
                [command = std::move(command)] { command(); });
}

QColor KitButton::background() const {
    using namespace ui_kit::theme;
    return QColor(
        QLatin1String(primary_ ? (is_hovered() ? COL_BUTTON_HOVER : COL_BLUE)
                               : (is_hovered() ? COL_BUTTON_LIGHT_HOVER : COL_BLUE_LIGHT)));
}

QColor KitButton::foreground() const {
    return QColor(
        QLatin1String(primary_ ? ui_kit::theme::COL_WHITE : ui_kit::theme::COL_BLUE_DARK));
}

QSize KitButton::sizeHint() const {
    // As a label of the same text and padding would ask: the text measured unaligned.
    const QSize text = fontMetrics().boundingRect(QRect(0, 0, 2000, 2000), 0, this->text()).size();
    // A text measuring 60 × 16 asks for 84 × 30; paintEvent takes the same padding off again,
    // which leaves the text exactly its 60 × 16.
    return text + QSize(2 * PAD_X, 2 * PAD_Y);
}

void KitButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), background());
    p.setFont(font());
    p.setPen(foreground());
    p.drawText(rect().adjusted(PAD_X, PAD_Y, -PAD_X, -PAD_Y), Qt::AlignCenter, text());
    draw_focus_mark(p, rect().adjusted(2, 2, -3, -3), foreground());
}

KitButton* card_button(QWidget* parent, const QString& text, std::function<void()> command,
                   bool primary, int width_chars) {
    auto* button = new KitButton(parent, text, std::move(command), primary);
    // The font repeats the constructor's and 12 repeats PAD_X, so they change together. Only the
    // width is fixed: a longer text does not widen the button, and the height still follows
    // sizeHint.
    if (width_chars > 0)
        button->setFixedWidth(imaging::char_width(imaging::ui_font(10, true), width_chars) + 2 * 12);
    return button;
}

void add_card_title(QWidget* card, const QString& title, const QString& subtitle) {
    add_with_margins(card, wrapped_label(card, title, "title"), QMargins(16, 14, 16, 3),
                     false);
    // Without a subtitle no row is added, and the gap under the title stays at its own 3 px.
    if (!subtitle.isEmpty()) {
        add_with_margins(card, wrapped_label(card, subtitle, "subtitle"),
                         QMargins(16, 0, 16, 10), false);
    }
}

QWidget* add_field_row(QWidget* card, const QList<FieldItem>& items) {
    QWidget* row = white_row(card);
    auto* lay = qobject_cast<QHBoxLayout*>(row->layout());
    for (const FieldItem& item : items) {
        auto* label = new QLabel(item.label, row);
        set_card_role(label, "text");
        label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        lay->addWidget(label);
        lay->addSpacing(5);
        // From here the row owns the entry and deletes it with itself. The entry must not be null.
        item.entry->setParent(row);
        label->setBuddy(item.entry);
        // The label's text without its colon names the field for screen readers.
        QString name = item.label.trimmed();
        if (name.endsWith(QLatin1Char(':')))
            name.chop(1);
        // Trimmed a second time for a space before the colon: "a : " becomes "a :", then "a ",
        // then "a".
        item.entry->setAccessibleName(name.trimmed());
        set_card_role(item.entry, "field");
        // Text width plus the entry's 10-px side paddings and its border.
        item.entry->setFixedWidth(imaging::char_width(imaging::ui_font(10), item.width_chars) + 2 * 10 +
                                  2);
        lay->addWidget(item.entry);
        lay->addSpacing(12);
    }
    return row;
}

QWidget* add_button_row(QWidget* card) {
    return white_row(card);
}

QFrame* add_result_box(QWidget* card, QLabel* result) {
    auto* box = new QFrame(card);
    set_card_role(box, "box");
    // The box takes what is left, never asking for more than its text needs.
    box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* lay = new QVBoxLayout(box);
    lay->setContentsMargins(12, 10, 12, 10);
    lay->setSpacing(0);
    result->setParent(box);
    set_card_role(result, "result");
    // This also fixes the text format as plain, so a "<" in a result is shown as it stands and not
    // read as markup.
    make_announced(result, QStringLiteral("Kết quả"));
    result->setWordWrap(true);
    result->setMaximumWidth(WRAP_WIDTH);
    result->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lay->addWidget(result, 1, Qt::AlignLeft | Qt::AlignTop);
    // The one row added with a stretch: it takes the card's spare height, while titles and field
    // rows keep theirs.
    add_with_margins(card, box, QMargins(16, 0, 16, 14), true, 1);
    return box;
}

QString unreadable_number_message(QStringView text) {
    return QStringLiteral("Không đọc được số từ chuỗi: '%1'")
        .arg(engine::quoted_excerpt(engine::normalize_typed_text(text)));
}

files::Result<double> read_card_number(QStringView text) {
    if (const std::optional<double> value = engine::read_typed_number(text))
        return *value;
    return files::fail(unreadable_number_message(text));
}

files::Result<double> read_finite_card_number(QStringView text) {
    files::Result<double> value = read_card_number(text);
    // A failed read is passed on with its own reason; finiteness is asked only of a number that
    // exists.
    if (value && !std::isfinite(*value))
        return files::fail(unreadable_number_message(text));
    return value;
}

} // namespace ui_kit
