/*
 * Builds a search window that lists matching items beside a panel for one picked item, whose value
 * can be sent to the caller's grid. Typing leaves a pending query in the model, flush_query runs
 * it and after_run makes the first row current; the panel moves to another item only through pick.
 * pick sets chosen_, which the factor inputs, the preview and the add then read. The window
 * reaches its surroundings through the callbacks in actions_, which may be unset and are tested
 * before each use.
 */
#include "lookup/lookup_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "annex/lookup_logic.h"
#include "annex/results_model.h"
#include "imaging/fonts.h"
#include "files/resource_paths.h"
#include "ui_kit/accessibility.h"
#include "ui_kit/dialogs.h"
#include "ui_kit/theme.h"
#include "ui_kit/window_setup.h"

namespace lookup {

namespace {

constexpr const char* ERROR_FG = ui_kit::theme::LOOKUP_ERROR_FG;
constexpr const char* DONE_FG = ui_kit::theme::LOOKUP_DONE_FG;

QString style_sheet() {
    using namespace ui_kit::theme;
    // The first arg call fills the nine lowest markers, %1 to %9, and the second fills %10 to %12.
    // A new colour has to be added at the same position in the text and in the arguments.
    return QStringLiteral(
        // Every colour is named: a dark desktop palette must not show through. The id rules
        // name their parent too, to outrank the type rules.
        "#lookupWindow { background: %1; }"
        "#lookupWindow QLabel { color: %2; }"
        "#lookupWindow QLineEdit, #lookupWindow QListView, #lookupWindow QPlainTextEdit"
        " { background: white; color: black; }"
        "#lookupDetail { background: white; border: 1px solid %3; }"
        "#lookupDetail QLabel { background: white; color: %2; }"
        "#lookupDetail #lookupTitle { color: %4; }"
        "#lookupDetail #lookupPath { color: %5; }"
        "#lookupDetail #lookupRecords { color: %6; }"
        "#lookupAdd, #lookupCircular { color: white; border: none; padding: 6px 14px; }"
        "#lookupAdd { background: %7; } #lookupAdd:hover { background: %8; }"
        "#lookupAdd:disabled, #lookupCircular:disabled { background: %9; }"
        "#lookupCircular { background: %10; } #lookupCircular:hover { background: %11; }"
        "QPushButton:focus { outline: 2px solid %12; }")
        .arg(QLatin1String(LOOKUP_WINDOW_BG), QLatin1String(LOOKUP_TEXT_FG),
             QLatin1String(LOOKUP_DETAIL_BORDER), QLatin1String(LOOKUP_TITLE_FG),
             QLatin1String(LOOKUP_PATH_FG), QLatin1String(LOOKUP_RECORDS_FG),
             QLatin1String(LOOKUP_ADD_BG), QLatin1String(LOOKUP_ADD_HOVER),
             QLatin1String(LOOKUP_DISABLED_BG))
        .arg(QLatin1String(LOOKUP_CIRCULAR_BG), QLatin1String(LOOKUP_CIRCULAR_HOVER),
             QLatin1String(LOOKUP_FOCUS));
}

// The results list, which keeps its rows' focus to itself: Qt's list view tells screen
// readers that the focus went to the new current row even while the typing goes on in
// the search field.
class ResultsView : public QListView {
public:
    using QListView::QListView;

protected:
    // Going straight to QAbstractItemView skips only the list view's own step, so the base class
    // still does its upkeep for the new current row.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
        if (hasFocus())
            QListView::currentChanged(current, previous);
        else
            QAbstractItemView::currentChanged(current, previous);
    }
};

// The object name is what the id rules in style_sheet match: a title, path or records label under
// another name would lose its colour.
QLabel* wrapping_label(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

} // namespace

// The annex pointer must not be null, as it is dereferenced for the other constructor. It is moved
// into held_ only after that constructor has finished with the reference, and the window then
// shares ownership for as long as it lives. The constructor that takes a reference keeps no such
// share.
LookupWindow::LookupWindow(QWidget* parent, std::shared_ptr<const annex::Annex> annex,
                           LookupActions actions)
    : LookupWindow(parent, *annex, std::move(actions)) {
    held_ = std::move(annex);
}

LookupWindow::LookupWindow(QWidget* parent, const annex::Annex& annex, LookupActions actions)
    : QWidget(parent, Qt::Window)
    , actions_(std::move(actions))
    , model_(new annex::ResultsModel(annex, this))
    , coalesce_(new QTimer(this))
    , count_pause_(new QTimer(this)) {
    // The minimum is the layout's: on a small screen the window shrinks to what its
    // controls need, not below.
    ui_kit::set_up_window(this,
                          {LOOKUP_TITLE, QStringLiteral("lookupWindow"), {1180, 720}, {0, 0}});
    // A QWidget subclass does not paint a style sheet background by itself; without this attribute
    // the window's background rule would have no effect.
    setAttribute(Qt::WA_StyledBackground);
    // Keystrokes that arrive before the event loop turns are searched once, as one query.
    coalesce_->setSingleShot(true);
    coalesce_->setInterval(0);
    connect(coalesce_, &QTimer::timeout, this, [this] { flush_query(); });
    // Each finished search restarts this timer, so the count is read out once results have stood
    // for half a second, not after every keystroke.
    count_pause_->setSingleShot(true);
    count_pause_->setInterval(500);
    connect(count_pause_, &QTimer::timeout, this, [this] { ui_kit::announce(count_); });
    build_ui();
    // Row -1 puts the panel in its state for no chosen item. The call writes to the labels,
    // buttons and factor inputs, so it has to follow build_ui.
    pick(-1);
    // Opened to look something up: the keys go to the search first.
    search_->setFocus();
}

LookupWindow::~LookupWindow() = default;

void LookupWindow::build_ui() {
    setStyleSheet(style_sheet());
    setFont(imaging::ui_font(11));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(10);

    auto* search_row = new QHBoxLayout;
    auto* search_label = new QLabel(QStringLiteral("&Tìm:"), this);
    search_label->setFont(imaging::ui_font(12, true));
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("lookupSearch"));
    search_->setFont(imaging::ui_font(12));
    search_->setPlaceholderText(
        QStringLiteral("Tên thương tích hoặc mã mục, ví dụ: gãy xương đùi, 7 III.1.2"));
    search_->setAccessibleName(QStringLiteral("Tìm mục trong phụ lục"));
    search_->setClearButtonEnabled(true);
    // Qt's clear button has neither name nor tooltip. Named, not given a text: it shows
    // only its icon.
    if (auto* clear = search_->findChild<QAction*>(QStringLiteral("_q_qlineeditclearaction")))
        clear->setToolTip(QStringLiteral("Xoá ô tìm"));
    for (auto* button : search_->findChildren<QToolButton*>())
        button->setAccessibleName(QStringLiteral("Xoá ô tìm"));
    search_label->setBuddy(search_);
    search_->installEventFilter(this);
    connect(search_, &QLineEdit::textChanged, this, &LookupWindow::on_typed);
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("lookupCount"));
    ui_kit::make_announced(count_, QStringLiteral("Số kết quả"));
    search_row->addWidget(search_label);
    search_row->addWidget(search_, 1);
    search_row->addWidget(count_);
    column->addLayout(search_row);

    auto* body = new QHBoxLayout;
    body->setSpacing(12);
    results_ = new ResultsView(this);
    results_->setObjectName(QStringLiteral("lookupResults"));
    results_->setModel(model_);
    results_->setAccessibleName(QStringLiteral("Kết quả tra cứu"));
    // Wrapped rows differ in height, so the view may not measure one row and use its height for
    // the rest.
    results_->setUniformItemSizes(false);
    results_->setWordWrap(true);
    results_->setAlternatingRowColors(false);
    results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    results_->setSelectionMode(QAbstractItemView::SingleSelection);
    results_->setSpacing(2);
    // A broad query lists hundreds of wrapped rows; laying them out in batches keeps the
    // first ones on screen at once and the typing going.
    results_->setLayoutMode(QListView::Batched);
    results_->setBatchSize(40);
    connect(results_, &QListView::activated, this,
            [this](const QModelIndex& index) { pick(index.row()); });
    // Where the style already activates an item on a single click, connecting clicked as well
    // would run pick twice for one click.
    if (results_->style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr,
                                     results_) == 0)
        connect(results_, &QListView::clicked, this,
                [this](const QModelIndex& index) { pick(index.row()); });
    body->addWidget(results_, 3);

    auto* detail = new QFrame(this);
    detail->setObjectName(QStringLiteral("lookupDetail"));
    detail->setAccessibleName(QStringLiteral("Chi tiết mục"));
    detail_ = detail;
    auto* d = new QVBoxLayout(detail);
    d->setContentsMargins(14, 12, 14, 12);
    d->setSpacing(8);
    title_ = wrapping_label("lookupTitle", detail);
    title_->setFont(imaging::ui_font(13, true));
    text_ = wrapping_label("lookupText", detail);
    text_->setFont(imaging::ui_font(12, true));
    text_->setAccessibleDescription(QStringLiteral("Nội dung mục"));
    path_ = wrapping_label("lookupPath", detail);
    path_->setAccessibleDescription(QStringLiteral("Thuộc các mục"));
    auto* notes_label = new QLabel(QStringLiteral("&Ghi chú và nguyên tắc:"), detail);
    notes_ = new QPlainTextEdit(detail);
    notes_->setObjectName(QStringLiteral("lookupNotes"));
    notes_->setReadOnly(true);
    notes_->setAccessibleName(QStringLiteral("Ghi chú và nguyên tắc"));
    notes_->setTabChangesFocus(true);
    notes_label->setBuddy(notes_);
    range_ = wrapping_label("lookupRange", detail);
    range_->setFont(imaging::ui_font(12, true));

    auto* value_row = new QHBoxLayout;
    auto* value_label = new QLabel(QStringLiteral("Tỷ lệ (&%):"), detail);
    value_label->setFont(imaging::ui_font(12, true));
    value_ = new QLineEdit(detail);
    value_->setObjectName(QStringLiteral("lookupValue"));
    value_->setFont(imaging::ui_font(14, true));
    value_->setAlignment(Qt::AlignCenter);
    value_->setFixedWidth(imaging::char_width(value_->font(), 8) + 16);
    value_->setAccessibleName(QStringLiteral("Tỷ lệ chọn cho mục này (%)"));
    value_label->setBuddy(value_);
    // The validator gets its pattern in pick, since the number of decimals depends on the item. As
    // a child of value_ it is deleted with the field.
    value_digits_ = new QRegularExpressionValidator(value_);
    value_->setValidator(value_digits_);
    // returnPressed comes only when the validator accepts the text. The patterns set in pick also
    // accept an empty field, so Enter there still reaches add_to_grid, which checks the value
    // itself.
    connect(value_, &QLineEdit::returnPressed, this, &LookupWindow::add_to_grid);
    add_button_ = new QPushButton(QStringLiteral("Thêm vào bảng"), detail);
    add_button_->setObjectName(QStringLiteral("lookupAdd"));
    add_button_->setFont(imaging::ui_font(12, true));
    // With autoDefault a focused button also answers Enter; outside a dialog it is off by default
    // and only Space would press the button.
    add_button_->setAutoDefault(true);
    connect(add_button_, &QPushButton::clicked, this, &LookupWindow::add_to_grid);
    circular_button_ = new QPushButton(QStringLiteral("Xem trong Thông Tư"), detail);
    circular_button_->setObjectName(QStringLiteral("lookupCircular"));
    circular_button_->setFont(imaging::ui_font(12, true));
    circular_button_->setAutoDefault(true);
    connect(circular_button_, &QPushButton::clicked, this, &LookupWindow::show_in_circular);
    value_row->addWidget(value_label);
    value_row->addWidget(value_);
    value_row->addSpacing(8);
    value_row->addWidget(add_button_);
    value_row->addWidget(circular_button_);
    value_row->addStretch(1);
    message_ = wrapping_label("lookupMessage", detail);
    ui_kit::make_announced(message_, QStringLiteral("Thông báo"));
    records_note_ = wrapping_label("lookupRecords", detail);
    records_note_->setText(ON_RECORDS_NOTE);
    records_note_->setVisible(false);

    d->addWidget(title_);
    d->addWidget(text_);
    d->addWidget(path_);
    d->addWidget(range_);
    d->addWidget(records_note_);
    d->addLayout(value_row);
    // build_factors connects to value_, so it may run only after that field exists. It also makes
    // the inputs that the tab order below needs.
    d->addWidget(build_factors(detail));
    d->addWidget(message_);
    d->addWidget(notes_label);
    d->addWidget(notes_, 1);
    body->addWidget(detail, 2);
    column->addLayout(body, 1);

    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    // Each call places its second widget right after its first, so the pairs must stay in chain
    // order. Factor inputs that are hidden for an item are passed over by Tab.
    setTabOrder(search_, results_);
    setTabOrder(results_, value_);
    setTabOrder(value_, region_);
    setTabOrder(region_, lost_function_);
    setTabOrder(lost_function_, age_);
    setTabOrder(age_, sex_);
    setTabOrder(sex_, add_button_);
    setTabOrder(add_button_, circular_button_);
    setTabOrder(circular_button_, notes_);
}

// Makes the inputs for the rules that can change a rate, and the label that previews the result.
// The rows are kept in region_row_ and age_rows_, label and field together, so that offer_factors
// can hide a whole row at once.
QWidget* LookupWindow::build_factors(QWidget* detail) {
    factors_ = new QWidget(detail);
    factors_->setObjectName(QStringLiteral("lookupFactors"));
    auto* stack = new QVBoxLayout(factors_);
    stack->setContentsMargins(0, 0, 0, 0);
    auto* form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    stack->addLayout(form);
    const auto label = [&](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, factors_);
        l->setBuddy(buddy);
        return l;
    };
    region_ = new QComboBox(factors_);
    region_->setObjectName(QStringLiteral("lookupRegion"));
    region_->setAccessibleName(QStringLiteral("Vùng của sẹo (Chương 8, Nguyên tắc 2)"));
    // The enumerator is stored as the entry's data, and the other methods find and read entries by
    // it. The entries can therefore be reordered without changing what a choice means.
    region_->addItem(QStringLiteral("Vùng khác (× 1)"),
                     static_cast<int>(rules::ScarRegion::Elsewhere));
    region_->addItem(QStringLiteral("Vùng mặt (× 3)"), static_cast<int>(rules::ScarRegion::Face));
    region_->addItem(QStringLiteral("Vùng cổ (× 2)"), static_cast<int>(rules::ScarRegion::Neck));
    QLabel* region_label = label(QStringLiteral("&Vùng sẹo:"), region_);
    form->addRow(region_label, region_);
    region_row_ = {region_label, region_};
    age_ = new QSpinBox(factors_);
    age_->setObjectName(QStringLiteral("lookupAge"));
    // A spin box shows its special text at its minimum, so -1 reads as not entered while 0 remains
    // a real age. factor_options leaves out an age below 0.
    age_->setRange(-1, 130);
    age_->setValue(-1);
    age_->setSpecialValueText(QStringLiteral("không nhập"));
    age_->setSuffix(QStringLiteral(" tuổi"));
    age_->setAccessibleName(QStringLiteral("Tuổi (ghi chú tuổi của Chương 5)"));
    QLabel* age_label = label(QStringLiteral("T&uổi:"), age_);
    form->addRow(age_label, age_);
    sex_ = new QComboBox(factors_);
    sex_->setObjectName(QStringLiteral("lookupSex"));
    sex_->setAccessibleName(QStringLiteral("Giới tính (ghi chú tuổi của Chương 5)"));
    sex_->addItem(QStringLiteral("Chưa rõ"), static_cast<int>(rules::Sex::Unknown));
    sex_->addItem(QStringLiteral("Nữ"), static_cast<int>(rules::Sex::Female));
    sex_->addItem(QStringLiteral("Nam"), static_cast<int>(rules::Sex::Male));
    QLabel* sex_label = label(QStringLiteral("Giới tín&h:"), sex_);
    form->addRow(sex_label, sex_);
    age_rows_ = {age_label, age_, sex_label, sex_};
    lost_function_ =
        new QCheckBox(QStringLiteral("Bộ phận đã mất &chức năng (× 30%, Điều 3.7)"), factors_);
    lost_function_->setObjectName(QStringLiteral("lookupLostFunction"));
    // The ampersand only marks the shortcut letter, so it is taken out of the name given to screen
    // readers. text() returns a copy, and the box keeps its mnemonic.
    lost_function_->setAccessibleName(lost_function_->text().remove(QLatin1Char('&')));
    stack->addWidget(lost_function_);
    // Outside the form, so that a long note wraps to the panel's width.
    factored_ = wrapping_label("lookupFactored", factors_);
    factored_->setAccessibleDescription(QStringLiteral("Giá trị thêm vào bảng"));
    stack->addWidget(factored_);

    // Connected last because filling a combo box already changes its index: show_factored would
    // otherwise run before factored_ exists.
    connect(value_, &QLineEdit::textChanged, this, &LookupWindow::show_factored);
    connect(region_, &QComboBox::currentIndexChanged, this, &LookupWindow::show_factored);
    connect(age_, &QSpinBox::valueChanged, this, &LookupWindow::show_factored);
    connect(sex_, &QComboBox::currentIndexChanged, this, &LookupWindow::show_factored);
    connect(lost_function_, &QCheckBox::toggled, this, &LookupWindow::show_factored);
    return factors_;
}

// Sets the factor inputs up for the item in chosen_, and hides them when it has no rate. pick
// calls this on each of its paths, so the inputs match the item shown.
void LookupWindow::offer_factors() {
    const bool rated = chosen_ != nullptr && chosen_->has_rate();
    factors_->setVisible(rated);
    // Both are reset for every pick, shown or not, so that a factor chosen for one injury does not
    // carry over to the next.
    lost_function_->setChecked(false);
    region_->setCurrentIndex(region_->findData(static_cast<int>(rules::ScarRegion::Elsewhere)));
    if (!rated)
        return;
    const annex::Citation item = annex::citation_of(*chosen_);
    const bool regional = rules::region_factor_applies(item);
    for (QWidget* w : region_row_)
        w->setVisible(regional);
    const bool aged = rules::age_rule_applies(item);
    for (QWidget* w : age_rows_)
        w->setVisible(aged);
    if (aged) {
        // The case's age and sex when it has them; the assessor may change them here.
        const rules::Person person = actions_.person ? actions_.person() : rules::Person{};
        // A missing age becomes -1, the spin box's not entered state. This runs at each pick of an
        // item under the age rule, so an age changed by hand lasts only until the next such pick.
        age_->setValue(person.age_years.value_or(-1));
        sex_->setCurrentIndex(sex_->findData(static_cast<int>(person.sex)));
    }
    // Showing or hiding a row sends no change signal, and neither does setting an input to the
    // value it already has, so the preview is refreshed explicitly.
    show_factored();
}

rules::ItemOptions LookupWindow::factor_options() const {
    rules::ItemOptions options;
    if (chosen_ == nullptr)
        return options;
    options.lost_function = lost_function_->isChecked();
    // isVisibleTo asks whether the row itself is hidden, whatever the state of the window;
    // isVisible would be false for every row while the window is not shown. A hidden row may still
    // hold a value, which must not count.
    if (region_->isVisibleTo(factors_))
        options.region = static_cast<rules::ScarRegion>(region_->currentData().toInt());
    // The sex is passed on only along with an age: at -1 both stay at their defaults, while an age
    // of 0 is passed.
    if (age_->isVisibleTo(factors_) && age_->value() >= 0) {
        options.age_years = age_->value();
        options.sex = static_cast<rules::Sex>(sex_->currentData().toInt());
    }
    return options;
}

// Previews what an add would write, by the same check_value and chosen_item_value steps as
// add_to_grid. A change to how the value is worked out has to be made in both.
void LookupWindow::show_factored() {
    factored_->clear();
    if (chosen_ == nullptr || !chosen_->has_rate())
        return;
    const annex::ValueCheck check = check_value(*chosen_, value_->text());
    // The value may be half typed here, so a failed check just leaves the preview empty;
    // add_to_grid gives the message.
    if (!check.ok)
        return;
    const files::Result<rules::CitedValue> cited = rules::chosen_item_value(
        annex::citation_of(*chosen_), engine::Decimal::from_string(check.grid_text.toStdString()),
        factor_options());
    if (!cited) {
        factored_->setText(cited.reason());
        return;
    }
    if (cited->citation.factor_text.isEmpty())
        return;
    factored_->setText(QStringLiteral("Giá trị thêm vào bảng: %1 %\nHệ số: %2\nCách tính: %3")
                           .arg(cited->value_text(), cited->citation.factor_text,
                                rules::factor_working(cited->citation, cited->value)));
}

// Starting a running timer restarts it, so several changes in a row end in one search. The text
// itself waits in the model until flush_query.
void LookupWindow::on_typed(const QString& text) {
    if (model_->set_pending(text))
        coalesce_->start();
}

// Runs the pending query now, whether called by the timer or by a key that needs current rows.
// Stopping the timer first prevents a second call for the same text.
void LookupWindow::flush_query() {
    coalesce_->stop();
    // Starts false, so if the search is not carried out, the count and the current row stay as
    // they were.
    bool ran = false;
    ui_kit::within_memory(this, files::HeavyWork::Search, [&] { ran = model_->run(); });
    if (ran)
        after_run();
}

void LookupWindow::after_run() {
    const int n = model_->rowCount();
    if (model_->query().isEmpty())
        count_->clear();
    else
        count_->setText(n == 0 ? QStringLiteral("Không có mục nào")
                               : QStringLiteral("%1 mục").arg(n));
    // With the first row current, Enter in the search field picks the top match without an arrow
    // key.
    if (n > 0)
        results_->setCurrentIndex(model_->index(0));
    // The description may still name a row of the previous results, set by move_current.
    if (!search_->accessibleDescription().isEmpty())
        search_->setAccessibleDescription(QString());
    count_pause_->start();
}

// Moves the current row without picking it, so the panel keeps showing the item chosen before.
void LookupWindow::move_current(int step) {
    const int n = model_->rowCount();
    if (n == 0)
        return;
    // The step stops at the ends: from row 35 of 40, Page Down aims at 45 and lands on 39. With no
    // current row the index is -1, so Down gives 0. The early return for an empty list also keeps
    // the upper bound from being -1, below the lower one.
    const int row = std::clamp(results_->currentIndex().row() + step, 0, n - 1);
    const QModelIndex index = model_->index(row);
    results_->setCurrentIndex(index);
    results_->scrollTo(index);
    // The focus stays in the search field: the row chosen is read out from there.
    if (const annex::Item* item = model_->item_at(row); item != nullptr && search_->hasFocus())
        search_->setAccessibleDescription(annex::result_line(*item));
}

// Lets the search field steer the list while it keeps the focus. The pending query is run before
// the key acts, so a quick Down after typing works on the new results: after_run makes row 0
// current and the step goes to row 1, as it would after a pause. Returning true keeps these keys
// from the line edit.
bool LookupWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == search_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Down:
        case Qt::Key_Up:
            flush_query();
            move_current(key->key() == Qt::Key_Down ? +1 : -1);
            return true;
        case Qt::Key_PageDown:
        case Qt::Key_PageUp:
            flush_query();
            move_current(key->key() == Qt::Key_PageDown ? +10 : -10);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            flush_query();
            pick(results_->currentIndex().row());
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Shows the item of a row in the panel. chosen_ stays on that item through later searches and
// arrow keys, until pick runs again.
void LookupWindow::pick(int row) {
    // Set before the field is cleared: clearing can send textChanged, which runs show_factored,
    // and that must already see the new item.
    chosen_ = model_->item_at(row);
    value_->clear();
    message_->clear();
    if (chosen_ == nullptr) {
        title_->setText(QStringLiteral("Chưa chọn mục nào"));
        text_->setText(QStringLiteral(
            "Gõ tên thương tích hoặc mã mục vào ô Tìm, dùng ↑ ↓ để chọn và Enter để xem mục."));
        path_->clear();
        range_->clear();
        notes_->clear();
        value_->setEnabled(false);
        add_button_->setEnabled(false);
        circular_button_->setEnabled(false);
        offer_factors();
        return;
    }
    const annex::Item& item = *chosen_;
    title_->setText(chapter_text(item) + QStringLiteral(", mục ") + item.code);
    text_->setText(item.text);
    const QString path = path_text(item);
    path_->setText(path.isEmpty() ? QString() : QStringLiteral("Thuộc: ") + path);
    notes_->setPlainText(item.notes.join(QStringLiteral("\n\n")));
    // Placed ahead of the test for a rate, because an item without one can still be looked up in
    // the circular.
    circular_button_->setEnabled(static_cast<bool>(actions_.show_in_circular));
    if (!item.has_rate()) {
        range_->setText(QStringLiteral("Mục này không có tỷ lệ riêng: chọn một mục con của nó."));
        value_->setEnabled(false);
        add_button_->setEnabled(false);
        offer_factors();
        return;
    }
    range_->setText(QStringLiteral("Khoảng tỷ lệ: ") + range_text(item));
    // Digits and as many decimals as the range has; the range itself is checked on adding,
    // so that a value outside it is refused with a message rather than silently not typed.
    const int decimals = range_decimals(item);
    // With one decimal the pattern takes 12, 12,5 and 12.5 but not 12,55. It also takes the
    // unfinished 12, so the separator can be typed, and with no decimals only up to three digits.
    const QString pattern = decimals == 0
                                ? QStringLiteral("\\d{0,3}")
                                : QStringLiteral("\\d{0,3}([.,]\\d{0,%1})?").arg(decimals);
    value_digits_->setRegularExpression(QRegularExpression(pattern));
    value_->setEnabled(true);
    add_button_->setEnabled(true);
    value_->setPlaceholderText(range_text(item));
    // A range of one value, such as 5 to 5, leaves nothing to choose, so the field is filled in.
    // Both ends may be read here because items without a rate have returned above.
    if (item.rate_min == item.rate_max)
        value_->setText(QString::number(*item.rate_min));
    // The order matters: apply_records may replace the text with the lowest rate, and
    // offer_factors then previews the final text. The focus goes to the field last, so a rate can
    // be typed right after Enter in the search.
    apply_records();
    offer_factors();
    value_->setFocus();
}

// While on_records is set, holds the field at the low end of the range and makes it read-only: a
// range of 11 to 15 gives 11. Clearing the flag unlocks the field but leaves that value in it.
void LookupWindow::apply_records() {
    const bool on_records = actions_.on_records;
    const bool rated = chosen_ != nullptr && chosen_->has_rate();
    records_note_->setVisible(on_records);
    value_->setReadOnly(on_records && rated);
    if (on_records && rated)
        value_->setText(QString::number(*chosen_->rate_min));
}

void LookupWindow::set_on_records(bool on) {
    actions_.on_records = on;
    apply_records();
}

void LookupWindow::say(const QString& text, bool error) {
    // A widget's own style sheet wins over an inherited one, so this colour overrides the panel's
    // general label rule.
    message_->setStyleSheet(
        QStringLiteral("color: %1;").arg(QLatin1String(error ? ERROR_FG : DONE_FG)));
    ui_kit::say(message_, text, error);
}

// Returns true when the add may go on: the item is not in the grid yet, the caller gave no way to
// tell, or the user agreed to a repeat. It reads chosen_ unchecked, so an item must be chosen.
bool LookupWindow::confirm_repeat() {
    const int field = actions_.field_of ? actions_.field_of(chosen_->id) : -1;
    if (field < 0)
        return true;
    const QString place = chapter_text(*chosen_) + QStringLiteral(", mục ") + chosen_->code;
    // Fields count from 0 but are shown from 1, so field 4 is named as number 5.
    const QString where = QStringLiteral("ô số %1 (hàng %2, cột %3)")
                              .arg(field + 1)
                              .arg(annex::field_row(field))
                              .arg(annex::field_column(field));
    if (ui_kit::ask_yes_no(
            this, REPEAT_TITLE,
            QStringLiteral("%1 đã có trong bảng, ở %2.\n\nCùng một thương tích chỉ được tính "
                           "một lần. Nếu đây là một thương tích khác (ví dụ ở bên kia cơ thể), "
                           "hãy chọn Có.\n\nVẫn thêm mục này vào bảng?")
                .arg(place, where)))
        return true;
    // Both texts go in with one arg call, so a percent sign followed by a digit inside the first
    // cannot be taken for a marker. Declining is the user's choice and is not reported as an
    // error.
    say(QStringLiteral("Chưa thêm: %1 đã có ở %2.").arg(place, where), false);
    return false;
}

void LookupWindow::add_to_grid() {
    if (chosen_ == nullptr)
        return;
    // Applied again just before the field is read, so that the value added follows the flag as it
    // stands now.
    apply_records();
    const annex::Citation item = annex::citation_of(*chosen_);
    // The range check applies to the rate before any factor. Where a region or age factor can
    // apply, the hint for a refused value tells the user to enter the unmultiplied rate.
    const bool has_factors = rules::region_factor_applies(item) || rules::age_rule_applies(item);
    const annex::ValueCheck check = check_value(
        *chosen_, value_->text(),
        has_factors ? QStringLiteral("Hãy nhập tỷ lệ của mục (trước hệ số) và chọn hệ số bên "
                                     "dưới: giá trị đã nhân hệ số sẽ được thêm vào bảng.")
                    : QString());
    if (!check.ok) {
        say(check.message, true);
        value_->setFocus();
        // With the refused text selected, the next keystroke replaces it.
        value_->selectAll();
        return;
    }
    // The question comes after the value check, so a value that would be refused anyway does not
    // raise it. Without a callback for the grid it is not asked either.
    if (!actions_.add_to_grid || !confirm_repeat())
        return;
    const files::Result<rules::CitedValue> cited = rules::chosen_item_value(
        item, engine::Decimal::from_string(check.grid_text.toStdString()), factor_options());
    // A value within the range can still be refused once the factors are applied; the reason is
    // shown and the grid is left alone.
    if (!cited) {
        say(cited.reason(), true);
        return;
    }
    case_model::InjuryNotes notes;
    notes.description = annex::one_line(chosen_->text);
    if (!cited->citation.factor_text.isEmpty())
        notes.measurements = QStringLiteral("hệ số: ") + cited->citation.factor_text;
    // The grid receives the value after factors, not the text typed. A negative field number means
    // the callback did not place it, and the report is then shown as an error.
    const int field = actions_.add_to_grid(cited->value_text(), cited->citation, notes);
    say(annex::add_report(cited->value_text(), field), field < 0);
}

void LookupWindow::show_in_circular() {
    if (chosen_ == nullptr || !actions_.show_in_circular)
        return;
    // The page is turned from a count starting at 1 into an index starting at 0: page 12 gives 11.
    // A page of 0 also gives 0, not -1.
    actions_.show_in_circular(chosen_->chapter, std::max(0, chosen_->page - 1), chosen_->text,
                              chosen_->code);
}

} // namespace lookup
