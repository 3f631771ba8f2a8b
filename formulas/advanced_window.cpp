/*
 * Lays out a header over two rows of three cards: the calculators, built from the descriptions in
 * formula_cards(), and the burn chart in the last cell. build_card keeps each calculator's entries
 * and result label in cards_ under its index, and the button handlers carry that index back to
 * calculate, swap_fields or clear. The header button opens the scar and skin window, held in a
 * QPointer so that a second click returns to the same one. The owner's callbacks are stored here
 * and handed to that window when it is created.
 */
#include "formulas/advanced_window.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QPushButton>
#include <QStyle>

#include "ui_kit/card_style.h"
#include "formulas/burn_card.h"
#include "ui_kit/card_kit.h"
#include "formulas/formula_cards.h"
#include "rate_cards/measured_rates_window.h"
#include "rate_cards/rate_cards.h"
#include "ui_kit/app_style.h"
#include "ui_kit/accessibility.h"
#include "ui_kit/dialogs.h"
#include "ui_kit/theme.h"
#include "ui_kit/window_setup.h"
#include "ui_kit/wrap_label.h"

namespace formulas {

namespace {

constexpr QSize DESIGN_SIZE{1280, 820};
constexpr QSize DESIGN_MINIMUM{1120, 720};
// The window's margins around the header and the cards, and the gap between the two.
constexpr int OUTER_MARGIN = 14;

// A grid cell's card. It reports the same small size to the grid whatever it holds, so
// the grid's equal stretch alone decides: all six cards stay of one size and grow together.
class CardFrame final : public QFrame {
public:
    explicit CardFrame(QWidget* parent)
        : QFrame(parent) {
        ui_kit::set_card_role(this, "card");
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    QSize sizeHint() const override { return {0, 0}; }
    QSize minimumSizeHint() const override { return {0, 0}; }
    // QWidget would answer from the layout inside the card, and content whose height depends on
    // its width could then change the row heights.
    bool hasHeightForWidth() const override { return false; }
};

// build_card relies on add_button_row having given the row a QHBoxLayout; with any other layout
// the cast gives null.
QHBoxLayout* row_layout(QWidget* row) {
    return qobject_cast<QHBoxLayout*>(row->layout());
}

} // namespace

AdvancedWindow::AdvancedWindow(QWidget* parent)
    : QWidget(parent, Qt::Window) {
    ui_kit::set_up_window(this,
                          {QStringLiteral("CÔNG THỨC TỔNG HỢP"), {}, DESIGN_SIZE, DESIGN_MINIMUM});

    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(QLatin1String(ui_kit::theme::COL_PAGE)));
    setPalette(pal);
    setAutoFillBackground(true);

    ui_kit::select_fusion_style();
    build_ui();
}

void AdvancedWindow::build_ui() {
    auto* outer = new QVBoxLayout(this);
    // These margins and the spacing below must agree with OUTER_MARGIN, from which
    // scroll_on_small_screens works out the room left for the grid.
    outer->setContentsMargins(14, 14, 14, 14);
    outer->setSpacing(14);

    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("header"));
    ui_kit::set_card_role(header, "card");
    auto* header_stack = new QVBoxLayout;
    header_stack->setContentsMargins(0, 0, 0, 0);
    header_stack->setSpacing(0);
    auto* heading = new QLabel(QStringLiteral("CÔNG THỨC TỔNG HỢP"), header);
    ui_kit::set_card_role(heading, "heading");
    heading->setContentsMargins(18, 14, 18, 2);
    auto* sub = new QLabel(
        QStringLiteral(
            "Các công cụ tính toán hỗ trợ: elip, Pitago, tứ giác và bảng tham khảo % bỏng."),
        header);
    ui_kit::set_card_role(sub, "subheading");
    sub->setContentsMargins(18, 0, 18, 14);
    header_stack->addWidget(heading, 0, Qt::AlignLeft);
    header_stack->addWidget(sub, 0, Qt::AlignLeft);
    auto* measured = new QPushButton(QStringLiteral("Sẹo, diện tích da / bỏng…"), header);
    measured->setObjectName(QStringLiteral("measured_rates_button"));
    measured->setAccessibleName(measured->text());
    measured->setStyleSheet(rate_cards::rate_button_style(true));
    connect(measured, &QPushButton::clicked, this, [this] { open_measured_rates(); });
    auto* header_row = new QHBoxLayout(header);
    header_row->setContentsMargins(0, 0, 18, 0);
    header_row->addLayout(header_stack, 1);
    header_row->addWidget(measured, 0, Qt::AlignVCenter);
    outer->addWidget(header);

    auto* grid_host = new QFrame(this);
    grid_host->setObjectName(QStringLiteral("card_grid"));
    ui_kit::set_card_role(grid_host, "page");
    auto* grid = new QGridLayout(grid_host);
    // 7 px around every card: 14 px between neighbours.
    grid->setContentsMargins(7, 7, 7, 7);
    grid->setSpacing(14);
    for (int r = 0; r < 2; ++r)
        grid->setRowStretch(r, 1);
    for (int c = 0; c < 3; ++c)
        grid->setColumnStretch(c, 1);
    // The header must already hold its labels and button, because its size hint is measured inside
    // this call. The stretch of 1 gives the scroll area the height the header leaves.
    outer->addWidget(scroll_on_small_screens(grid_host, header), 1);

    QWidget* cards[6];
    // Cells fill row by row: i = 4, named "card5", goes to row 1, column 1.
    for (int i = 0; i < 6; ++i) {
        cards[i] = new CardFrame(grid_host);
        cards[i]->setObjectName(QStringLiteral("card%1").arg(i + 1));
        grid->addWidget(cards[i], i / 3, i % 3);
    }
    // FORMULA_CARD_COUNT may be five at most, since cards[5] gets a layout of its own below.
    for (int i = 0; i < FORMULA_CARD_COUNT; ++i)
        build_card(i, cards[i]);
    // The sixth card is the burn chart.
    auto* burn_stack = new QVBoxLayout(cards[5]);
    burn_stack->setContentsMargins(0, 0, 0, 0);
    burn_stack->addWidget(new BurnCard(cards[5]));
}

QWidget* AdvancedWindow::scroll_on_small_screens(QWidget* grid_host, QWidget* header) {
    // The cards never ask for room of their own, so the grid is given the room it has at
    // the design's minimum window size; a window cut smaller by the screen scrolls the
    // cards instead of squeezing them.
    header->ensurePolished();
    // Two margins and the gap make 42 px. With a header 80 px high, for example, the grid's
    // minimum is 1120 - 28 = 1092 wide and 720 - 122 = 598 high. The header is polished first
    // because its style can change the fonts and so the hint.
    const int chrome_h = 2 * OUTER_MARGIN + OUTER_MARGIN + header->sizeHint().height();
    grid_host->setMinimumSize(DESIGN_MINIMUM.width() - 2 * OUTER_MARGIN,
                              DESIGN_MINIMUM.height() - chrome_h);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("card_scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the grid grow with the viewport; the minimum size set above is then the point below
    // which scroll bars appear.
    scroll->setWidgetResizable(true);
    scroll->setWidget(grid_host);
    ui_kit::set_card_role(scroll->verticalScrollBar(), "scroll");
    ui_kit::set_card_role(scroll->horizontalScrollBar(), "scroll");
    return scroll;
}

// Fills the frame from top to bottom: title, field rows, buttons, result. The rows are flattened
// into widgets.fields in reading order, and both calculate and swap_fields depend on that order.
void AdvancedWindow::build_card(int index, QWidget* frame) {
    const FormulaCard& card = formula_cards()[static_cast<std::size_t>(index)];
    CardWidgets& widgets = cards_[static_cast<std::size_t>(index)];
    // Kept as a pointer for calculate and clear, so the list behind formula_cards() has to outlive
    // this window.
    widgets.card = &card;
    const QString prefix = QStringLiteral("card%1").arg(index + 1);
    ui_kit::add_card_title(frame, QString::fromUtf8(card.title), QString::fromUtf8(card.subtitle));
    for (const std::vector<CardField>& row : card.rows) {
        QList<ui_kit::FieldItem> items;
        for (const CardField& field : row) {
            auto* entry = new QLineEdit(QString::fromUtf8(field.initial), frame);
            entry->setObjectName(prefix + QLatin1String(field.key));
            // Enter in any of a card's fields computes the card.
            connect(entry, &QLineEdit::returnPressed, this, [this, index] { calculate(index); });
            widgets.fields.push_back(entry);
            items.append({QString::fromUtf8(field.label), entry, field.width_chars});
        }
        ui_kit::add_field_row(frame, items);
    }
    QWidget* row = ui_kit::add_button_row(frame);
    QHBoxLayout* buttons = row_layout(row);
    buttons->addWidget(
        ui_kit::card_button(row, QStringLiteral("TÍNH"), [this, index] { calculate(index); }));
    buttons->addSpacing(8);
    if (card.swaps) {
        buttons->addWidget(ui_kit::card_button(
            row, QStringLiteral("Hoán đổi"), [this, index] { swap_fields(index); }, false));
        buttons->addSpacing(8);
    }
    buttons->addWidget(ui_kit::card_button(
        row, QStringLiteral("Xóa"), [this, index] { clear(index); }, false));
    // The rows without "Hoán đổi" have always ended in a gap.
    if (!card.swaps)
        buttons->addSpacing(8);
    widgets.result =
        new ui_kit::WrapLabel(QString::fromUtf8(card.initial), ui_kit::WRAP_WIDTH, frame);
    widgets.result->setObjectName(prefix + QStringLiteral("Result"));
    ui_kit::add_result_box(frame, widgets.result);
}

// Stored here and passed on when open_measured_rates creates its window, so it is to be set before
// then; the same holds for set_on_records.
void AdvancedWindow::set_add_to_grid(const AddToGrid& add_to_grid) {
    add_to_grid_ = add_to_grid;
}

void AdvancedWindow::set_on_records(const std::function<bool()>& on_records) {
    on_records_ = on_records;
}

// Besides being stored for a later window, this is handed to one that is already open. The cast
// gives null when no window was opened or when it has been deleted, as the QPointer clears itself.
void AdvancedWindow::set_case_person(const std::function<rules::Person()>& person) {
    person_ = person;
    if (auto* rates = qobject_cast<rate_cards::MeasuredRatesWindow*>(measured_rates_.data()))
        rates->set_case_person(person_);
}

void AdvancedWindow::sync_records() {
    if (auto* rates = qobject_cast<rate_cards::MeasuredRatesWindow*>(measured_rates_.data()))
        rates->sync_records();
}

// Returns the existing window while there is one, otherwise makes it. If its construction runs out
// of memory, measured_rates_ has not been assigned and the result is null, so callers must allow
// for that.
QWidget* AdvancedWindow::open_measured_rates() {
    if (measured_rates_) {
        ui_kit::bring_back(measured_rates_);
        return measured_rates_;
    }
    ui_kit::within_memory(this, files::HeavyWork::OpenWindow, [this] {
        auto* rates = new rate_cards::MeasuredRatesWindow(this, add_to_grid_, {}, on_records_);
        rates->set_case_person(person_);
        measured_rates_ = rates;
        measured_rates_->show();
    });
    return measured_rates_;
}

// The texts go to calculate_card as typed, in the order build_card added the fields; a card
// description whose fields are reordered needs the calculation to match.
void AdvancedWindow::calculate(int index) {
    const CardWidgets& widgets = cards_[static_cast<std::size_t>(index)];
    QStringList texts;
    for (const QLineEdit* field : widgets.fields)
        texts << field->text();
    const files::Result<QString> result = calculate_card(*widgets.card, texts);
    if (result)
        ui_kit::say(widgets.result, *result);
    else
        ui_kit::show_error(this, QStringLiteral("Lỗi"), result.reason());
}

// Needs at least two fields, so a description that sets swaps must have them. The first text is
// held because setText overwrites it: 3 and 5 become 5 and 3. The result label keeps the earlier
// answer until the next calculation.
void AdvancedWindow::swap_fields(int index) {
    const CardWidgets& widgets = cards_[static_cast<std::size_t>(index)];
    QLineEdit* first = widgets.fields[0];
    QLineEdit* second = widgets.fields[1];
    const QString held = first->text();
    first->setText(second->text());
    second->setText(held);
}

void AdvancedWindow::clear(int index) {
    const CardWidgets& widgets = cards_[static_cast<std::size_t>(index)];
    for (QLineEdit* field : widgets.fields)
        field->clear();
    // A cleared card shows its prompt, a separate text from the initial one the label was built
    // with.
    widgets.result->setText(QString::fromUtf8(widgets.card->prompt));
}

} // namespace formulas
