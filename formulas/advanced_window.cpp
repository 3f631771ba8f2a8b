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

#include <stdexcept>

#include "ui_kit/card_style.h"
#include "formulas/burn_card.h"
#include "ui_kit/card_kit.h"
#include "formulas/formula_cards.h"
#include "ui_kit/accessibility.h"
#include "rate_cards/measured_rates_window.h"
#include "rate_cards/rate_cards.h"
#include "ui_kit/app_style.h"
#include "ui_kit/dialogs.h"
#include "ui_kit/theme.h"
#include "files/resource_paths.h"
#include "ui_kit/screen_fit.h"
#include "ui_kit/wrap_label.h"
#include "ui_kit/window_icon.h"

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
        ui_kit::set_adv_style(this, "AdvCard.TFrame");
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    QSize sizeHint() const override { return {0, 0}; }
    QSize minimumSizeHint() const override { return {0, 0}; }
    bool hasHeightForWidth() const override { return false; }
};

QLineEdit* text_holder(QWidget* owner, const char* name, const char* initial) {
    auto* entry = new QLineEdit(QString::fromUtf8(initial), owner);
    entry->setObjectName(QLatin1String(name));
    return entry;
}

QLabel* result_holder(QWidget* owner, const char* name, const char* initial) {
    auto* label = new ui_kit::WrapLabel(QString::fromUtf8(initial), ui_kit::WRAP_WIDTH, owner);
    label->setObjectName(QLatin1String(name));
    return label;
}

void title_of(QWidget* card, const CardTexts& texts) {
    ui_kit::_card_title(card, QString::fromUtf8(texts.title), QString::fromUtf8(texts.subtitle));
}

// Enter in any of a card's fields computes the card.
void compute_on_enter(std::initializer_list<QLineEdit*> fields, QWidget* context,
                      const std::function<void()>& calculate) {
    for (QLineEdit* field : fields)
        QObject::connect(field, &QLineEdit::returnPressed, context, calculate);
}

QHBoxLayout* row_layout(QWidget* row) {
    return qobject_cast<QHBoxLayout*>(row->layout());
}

} // namespace

AdvancedWindow::AdvancedWindow(QWidget* master)
    : QWidget(master, Qt::Window) {
    ui_kit::expose_as_frame(this);
    setAttribute(Qt::WA_DeleteOnClose);
    ui_kit::apply_window_icon(this);
    setWindowTitle(QStringLiteral("CÔNG THỨC TỔNG HỢP"));
    ui_kit::fit_to_screen(this, DESIGN_SIZE, DESIGN_MINIMUM);

    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(QLatin1String(ui_kit::theme::COL_PAGE)));
    setPalette(pal);
    setAutoFillBackground(true);

    _setup_style();
    _build_ui();
}

void AdvancedWindow::_setup_style() {
    ui_kit::select_fusion_style();
    setStyleSheet(ui_kit::advanced_style_sheet());
}

void AdvancedWindow::_build_ui() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(14, 14, 14, 14);
    outer->setSpacing(14);

    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("header"));
    ui_kit::set_adv_style(header, "AdvCard.TFrame");
    auto* header_stack = new QVBoxLayout;
    header_stack->setContentsMargins(0, 0, 0, 0);
    header_stack->setSpacing(0);
    auto* heading = new QLabel(QStringLiteral("CÔNG THỨC TỔNG HỢP"), header);
    ui_kit::set_adv_style(heading, "AdvHeader.TLabel");
    heading->setContentsMargins(18, 14, 18, 2);
    auto* sub = new QLabel(
        QStringLiteral(
            "Các công cụ tính toán hỗ trợ: elip, Pitago, tứ giác và bảng tham khảo % bỏng."),
        header);
    ui_kit::set_adv_style(sub, "AdvSub.TLabel");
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
    ui_kit::set_adv_style(grid_host, "AdvPage.TFrame");
    auto* grid = new QGridLayout(grid_host);
    // 7 px around every card: 14 px between neighbours.
    grid->setContentsMargins(7, 7, 7, 7);
    grid->setSpacing(14);
    for (int r = 0; r < 2; ++r)
        grid->setRowStretch(r, 1);
    for (int c = 0; c < 3; ++c)
        grid->setColumnStretch(c, 1);
    outer->addWidget(_scroll_on_small_screens(grid_host, header), 1);

    QWidget* cards[6];
    for (int i = 0; i < 6; ++i) {
        cards[i] = new CardFrame(grid_host);
        cards[i]->setObjectName(QStringLiteral("card%1").arg(i + 1));
        grid->addWidget(cards[i], i / 3, i % 3);
    }
    _build_frame1(cards[0]);
    _build_frame2(cards[1]);
    _build_frame3(cards[2]);
    _build_frame4(cards[3]);
    _build_frame5(cards[4]);
    _build_frame6(cards[5]);
}

QWidget* AdvancedWindow::_scroll_on_small_screens(QWidget* grid_host, QWidget* header) {
    // The cards never ask for room of their own, so the grid is given the room it has at
    // the design's minimum window size; a window cut smaller by the screen scrolls the
    // cards instead of squeezing them.
    header->ensurePolished();
    const int chrome_h = 2 * OUTER_MARGIN + OUTER_MARGIN + header->sizeHint().height();
    grid_host->setMinimumSize(DESIGN_MINIMUM.width() - 2 * OUTER_MARGIN,
                              DESIGN_MINIMUM.height() - chrome_h);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("card_scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(grid_host);
    ui_kit::set_adv_style(scroll->verticalScrollBar(), "Adv.Vertical.TScrollbar");
    ui_kit::set_adv_style(scroll->horizontalScrollBar(), "Adv.Horizontal.TScrollbar");
    return scroll;
}

void AdvancedWindow::_build_frame1(QWidget* card) {
    title_of(card, CARD1_TEXTS);
    a1_var = text_holder(card, "a1_var", "10");
    b1_var = text_holder(card, "b1_var", "20");
    ui_kit::_field_row(card, {{QStringLiteral("a:"), a1_var, 9}, {QStringLiteral("b:"), b1_var, 9}});
    QWidget* row = ui_kit::_button_row(card);
    row_layout(row)->addWidget(ui_kit::_button(row, QStringLiteral("TÍNH"), [this] { _calc_frame1(); }));
    row_layout(row)->addSpacing(8);
    row_layout(row)->addWidget(ui_kit::_button(
        row, QStringLiteral("Hoán đổi"), [this] { _swap_frame1(); }, false));
    row_layout(row)->addSpacing(8);
    row_layout(row)->addWidget(ui_kit::_button(
        row, QStringLiteral("Xóa"), [this] { _clear_frame1(); }, false));
    compute_on_enter({a1_var, b1_var}, this, [this] { _calc_frame1(); });
    result1_var = result_holder(card, "result1_var", CARD1_TEXTS.initial);
    ui_kit::_result_box(card, result1_var);
}

void AdvancedWindow::_build_frame2(QWidget* card) {
    title_of(card, CARD2_TEXTS);
    a2_var = text_holder(card, "a2_var", "20");
    b2_var = text_holder(card, "b2_var", "10");
    ui_kit::_field_row(card,
               {{QStringLiteral("a lớn:"), a2_var, 9}, {QStringLiteral("b nhỏ:"), b2_var, 9}});
    QWidget* row = ui_kit::_button_row(card);
    row_layout(row)->addWidget(ui_kit::_button(row, QStringLiteral("TÍNH"), [this] { _calc_frame2(); }));
    row_layout(row)->addSpacing(8);
    row_layout(row)->addWidget(ui_kit::_button(
        row, QStringLiteral("Hoán đổi"), [this] { _swap_frame2(); }, false));
    row_layout(row)->addSpacing(8);
    row_layout(row)->addWidget(ui_kit::_button(
        row, QStringLiteral("Xóa"), [this] { _clear_frame2(); }, false));
    compute_on_enter({a2_var, b2_var}, this, [this] { _calc_frame2(); });
    result2_var = result_holder(card, "result2_var", CARD2_TEXTS.initial);
    ui_kit::_result_box(card, result2_var);
}

void AdvancedWindow::_build_frame3(QWidget* card) {
    title_of(card, CARD3_TEXTS);
    a3_var = text_holder(card, "a3_var", "3");
    b3_var = text_holder(card, "b3_var", "4");
    ui_kit::_field_row(card, {{QStringLiteral("a:"), a3_var, 9}, {QStringLiteral("b:"), b3_var, 9}});
    QWidget* row = ui_kit::_button_row(card);
    row_layout(row)->addWidget(ui_kit::_button(row, QStringLiteral("TÍNH"), [this] { _calc_frame3(); }));
    row_layout(row)->addSpacing(8);
    row_layout(row)->addWidget(ui_kit::_button(
        row, QStringLiteral("Xóa"), [this] { _clear_frame3(); }, false));
    row_layout(row)->addSpacing(8);
    compute_on_enter({a3_var, b3_var}, this, [this] { _calc_frame3(); });
    result3_var = result_holder(card, "result3_var", CARD3_TEXTS.initial);
    ui_kit::_result_box(card, result3_var);
}

void AdvancedWindow::_build_frame4(QWidget* card) {
    title_of(card, CARD4_TEXTS);
    a4_var = text_holder(card, "a4_var", "10");
    b4_var = text_holder(card, "b4_var", "12");
    c4_var = text_holder(card, "c4_var", "9");
    d4_var = text_holder(card, "d4_var", "11");
    alpha4_var = text_holder(card, "alpha4_var", "80");
    gamma4_var = text_holder(card, "gamma4_var", "100");
    ui_kit::_field_row(card, {{QStringLiteral("a:"), a4_var, 6},
                      {QStringLiteral("b:"), b4_var, 6},
                      {QStringLiteral("c:"), c4_var, 6}});
    ui_kit::_field_row(card, {{QStringLiteral("d:"), d4_var, 6},
                      {QStringLiteral("α°:"), alpha4_var, 6},
                      {QStringLiteral("γ°:"), gamma4_var, 6}});
    QWidget* row = ui_kit::_button_row(card);
    row_layout(row)->addWidget(ui_kit::_button(row, QStringLiteral("TÍNH"), [this] { _calc_frame4(); }));
    row_layout(row)->addSpacing(8);
    row_layout(row)->addWidget(ui_kit::_button(
        row, QStringLiteral("Xóa"), [this] { _clear_frame4(); }, false));
    row_layout(row)->addSpacing(8);
    compute_on_enter({a4_var, b4_var, c4_var, d4_var, alpha4_var, gamma4_var}, this,
                     [this] { _calc_frame4(); });
    result4_var = result_holder(card, "result4_var", CARD4_TEXTS.initial);
    ui_kit::_result_box(card, result4_var);
}

void AdvancedWindow::_build_frame5(QWidget* card) {
    title_of(card, CARD5_TEXTS);
    w1_var = text_holder(card, "w1_var", "10");
    w2_var = text_holder(card, "w2_var", "14");
    L_var = text_holder(card, "L_var", "20");
    ui_kit::_field_row(card, {{QStringLiteral("W1:"), w1_var, 7},
                      {QStringLiteral("W2:"), w2_var, 7},
                      {QStringLiteral("L:"), L_var, 7}});
    QWidget* row = ui_kit::_button_row(card);
    row_layout(row)->addWidget(ui_kit::_button(row, QStringLiteral("TÍNH"), [this] { _calc_frame5(); }));
    row_layout(row)->addSpacing(8);
    row_layout(row)->addWidget(ui_kit::_button(
        row, QStringLiteral("Xóa"), [this] { _clear_frame5(); }, false));
    row_layout(row)->addSpacing(8);
    compute_on_enter({w1_var, w2_var, L_var}, this, [this] { _calc_frame5(); });
    result5_var = result_holder(card, "result5_var", CARD5_TEXTS.initial);
    ui_kit::_result_box(card, result5_var);
}

void AdvancedWindow::_build_frame6(QWidget* card) {
    auto* stack = new QVBoxLayout(card);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(new BurnCard(card));
}

void AdvancedWindow::set_add_to_grid(const AddToGrid& add_to_grid) {
    add_to_grid_ = add_to_grid;
}

void AdvancedWindow::set_on_records(const std::function<bool()>& on_records) {
    on_records_ = on_records;
}

void AdvancedWindow::sync_records() {
    if (auto* rates = qobject_cast<rate_cards::MeasuredRatesWindow*>(measured_rates_.data()))
        rates->sync_records();
}

QWidget* AdvancedWindow::open_measured_rates() {
    if (measured_rates_) {
        measured_rates_->raise();
        measured_rates_->activateWindow();
        return measured_rates_;
    }
    measured_rates_ = new rate_cards::MeasuredRatesWindow(this, add_to_grid_, {}, on_records_);
    measured_rates_->show();
    return measured_rates_;
}

void AdvancedWindow::_run_calc(QLabel* result, const std::function<QString()>& calculate) {
    try {
        result->setText(calculate());
    } catch (const std::runtime_error& failure) {
        ui_kit::show_error(this, QStringLiteral("Lỗi"), QString::fromUtf8(failure.what()));
    }
}

void AdvancedWindow::_calc_frame1() {
    _run_calc(result1_var, [this] { return calc_frame1(a1_var->text(), b1_var->text()); });
}

void AdvancedWindow::_calc_frame2() {
    _run_calc(result2_var, [this] { return calc_frame2(a2_var->text(), b2_var->text()); });
}

void AdvancedWindow::_calc_frame3() {
    _run_calc(result3_var, [this] { return calc_frame3(a3_var->text(), b3_var->text()); });
}

void AdvancedWindow::_calc_frame4() {
    _run_calc(result4_var, [this] {
        return calc_frame4(a4_var->text(), b4_var->text(), c4_var->text(), d4_var->text(),
                           alpha4_var->text(), gamma4_var->text());
    });
}

void AdvancedWindow::_calc_frame5() {
    _run_calc(result5_var,
              [this] { return calc_frame5(w1_var->text(), w2_var->text(), L_var->text()); });
}

namespace {

void swap_texts(QLineEdit* first, QLineEdit* second) {
    const QString held = first->text();
    first->setText(second->text());
    second->setText(held);
}

void clear_card(std::initializer_list<QLineEdit*> fields, QLabel* result, const CardTexts& texts) {
    for (QLineEdit* field : fields)
        field->clear();
    result->setText(QString::fromUtf8(texts.prompt));
}

} // namespace

void AdvancedWindow::_swap_frame1() {
    swap_texts(a1_var, b1_var);
}

void AdvancedWindow::_swap_frame2() {
    swap_texts(a2_var, b2_var);
}

void AdvancedWindow::_clear_frame1() {
    clear_card({a1_var, b1_var}, result1_var, CARD1_TEXTS);
}

void AdvancedWindow::_clear_frame2() {
    clear_card({a2_var, b2_var}, result2_var, CARD2_TEXTS);
}

void AdvancedWindow::_clear_frame3() {
    clear_card({a3_var, b3_var}, result3_var, CARD3_TEXTS);
}

void AdvancedWindow::_clear_frame4() {
    clear_card({a4_var, b4_var, c4_var, d4_var, alpha4_var, gamma4_var}, result4_var, CARD4_TEXTS);
}

void AdvancedWindow::_clear_frame5() {
    clear_card({w1_var, w2_var, L_var}, result5_var, CARD5_TEXTS);
}

} // namespace formulas
