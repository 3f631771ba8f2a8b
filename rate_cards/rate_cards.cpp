/*
 * Builds four linked cards for rating injuries: scars, body regions ticked on a burn picture, skin
 * or burn area, and one annex item with its multipliers. Each rating card follows one path: "TÍNH"
 * reads the fields, has the rules work out a cited value, writes it to the result box and keeps
 * matching notes. Adding runs that calculation again first, so the grid gets what the fields hold
 * at that moment, and a failed calculation adds nothing. The tick panel has no rate of its own;
 * its total is one of the area sources of the skin card. Helpers at the top build the shared
 * widgets and turn unusable input into an error box and an empty optional, which callers must
 * check before they go on.
 */
#include "rate_cards/rate_cards.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>

#include "annex/annex_data.h"
#include "imaging/fonts.h"
#include "rate_cards/burn_tick_chart.h"
#include "rate_cards/sized_combo.h"
#include "rules/burn_rates.h"
#include "rules/measurements.h"
#include "rules/multipliers.h"
#include "rules/scar.h"
#include "ui_kit/accessibility.h"
#include "ui_kit/card_kit.h"
#include "ui_kit/card_style.h"
#include "ui_kit/dialogs.h"
#include "ui_kit/theme.h"
#include "ui_kit/wrap_label.h"

namespace rate_cards {

namespace {

// The rows of the body-area list as screen readers use them: Qt's toggle action on a row
// selects it or not, and no more. In this list a row's tick is all there is to toggle, so
// no row is ever selected (the current row shows where the keyboard is). The plain select
// the action sends (the view's own commands carry other flags) ticks or unticks the row;
// the table interface's adding and removing of a row's selection tick and untick it.
class TickingSelection : public QItemSelectionModel {
public:
    using QItemSelectionModel::QItemSelectionModel;
    // Handles the exact flag combinations that stand for a tick. The comparisons use equality, not
    // a bit test, because a mouse or keyboard command from the view also contains Select, among
    // other flags, and must not change a tick.
    void select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override {
        using Flag = QItemSelectionModel::SelectionFlag;
        if (index.isValid()) {
            const bool ticked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            // A bare Select acts as a toggle: an unticked row becomes ticked, and the same command
            // sent again unticks it.
            if (command == Flag::Select)
                return tick(index, !ticked);
            // With Rows added the command states the wanted result, so a repeat leaves the row
            // ticked where the bare Select would flip it.
            if (command == (Flag::Select | Flag::Rows))
                return tick(index, true);
            if (command == (Flag::Deselect | Flag::Rows))
                return tick(index, false);
        }
        // The base function wraps the index in a selection and calls the virtual overload below,
        // so commands passed on from here still lose their Select and Toggle flags there.
        QItemSelectionModel::select(index, command);
    }
    // Serves ranges and whatever the index overload passes on. Only a deselection of rows changes
    // ticks here; other commands keep flags such as Clear, but can no longer select anything.
    void select(const QItemSelection& selection,
                QItemSelectionModel::SelectionFlags command) override {
        using Flag = QItemSelectionModel::SelectionFlag;
        if (command == (Flag::Deselect | Flag::Rows)) {
            for (const QModelIndex& index : selection.indexes())
                tick(index, false);
            // Unticking is all this command does: no row is ever selected, so the base class has
            // nothing to deselect.
            return;
        }
        QItemSelectionModel::select(
            selection, command & ~QItemSelectionModel::SelectionFlags(QItemSelectionModel::Select |
                                                                      QItemSelectionModel::Toggle));
    }

private:
    // Writes the check state through the model, not the item, so the list reports itemChanged as
    // it does for a mouse click. The tick panel listens to that signal and passes the tick on to
    // the chart.
    void tick(const QModelIndex& index, bool ticked) {
        model()->setData(index, ticked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
};

const QString ERROR_TITLE = QStringLiteral("Lỗi");
// The skin card's item of Chương 9 mục III.1, beside the BurnItem values.
constexpr int FACE_NECK_ITEM = -1;

// Builds the frame, title and subtitle that the cards share, and returns the layout so that the
// caller can append its own rows in order. The layout belongs to the card, so the caller must not
// delete it.
QVBoxLayout* card_stack(QFrame* card, const QString& name, const QString& title,
                        const QString& subtitle) {
    card->setObjectName(name);
    ui_kit::set_card_role(card, "card");
    auto* stack = new QVBoxLayout(card);
    stack->setContentsMargins(16, 12, 16, 14);
    stack->setSpacing(8);
    auto* heading = new QLabel(title, card);
    ui_kit::set_card_role(heading, "title");
    stack->addWidget(heading);
    auto* sub = new ui_kit::WrapLabel(subtitle, ui_kit::WRAP_WIDTH, card);
    ui_kit::set_card_role(sub, "subtitle");
    stack->addWidget(sub);
    return stack;
}

// The entry is made as a child of the card; add_action_row later finds it by searching the card's
// children, so it needs no registration. The label is only the accessible name, and the visible
// one comes from form_label.
QLineEdit* field(QWidget* owner, const char* name, const QString& initial, const QString& label) {
    auto* entry = new QLineEdit(initial, owner);
    entry->setObjectName(QLatin1String(name));
    ui_kit::set_card_role(entry, "field");
    entry->setAccessibleName(label);
    return entry;
}

// "label" in front, the unit after the entry.
QWidget* with_unit(QWidget* owner, QWidget* input, const QString& unit) {
    auto* row = new QWidget(owner);
    auto* lay = new QHBoxLayout(row);
    lay->setContentsMargins(0, 0, 0, 0);
    // Adding the entry to this layout moves it under the row widget. It is still a descendant of
    // the card, and hiding the row hides the entry and its unit together.
    lay->addWidget(input, 1);
    auto* unit_label = new QLabel(unit, row);
    ui_kit::set_card_role(unit_label, "text");
    lay->addWidget(unit_label);
    return row;
}

// The text may hold an "&" before a letter; with the buddy set, Alt and that letter move the focus
// to the input. Letters must therefore differ within one card.
QLabel* form_label(QWidget* owner, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, owner);
    ui_kit::set_card_role(label, "text");
    label->setBuddy(buddy);
    return label;
}

QLabel* result_label(QFrame* card, QVBoxLayout* stack, const char* name, const QString& initial) {
    // The combination of a large area has many steps: the box scrolls.
    auto* scroll = new QScrollArea(card);
    // Lets the box follow the width of the scroll area, so the text wraps to the card and normally
    // needs only vertical scrolling.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* box = new QFrame(scroll);
    ui_kit::set_card_role(box, "box");
    auto* lay = new QVBoxLayout(box);
    lay->setContentsMargins(12, 10, 12, 10);
    auto* result = new ui_kit::WrapLabel(initial, ui_kit::WRAP_WIDTH, box);
    result->setObjectName(QLatin1String(name));
    ui_kit::set_card_role(result, "result");
    result->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Must come after the text interaction flags: setting them on a QLabel changes its focus
    // policy to click only, and the Tab key would then skip the result.
    result->setFocusPolicy(Qt::StrongFocus);
    ui_kit::make_announced(result, QStringLiteral("Kết quả"));
    lay->addWidget(result);
    // Takes up the spare height, so a short result stays at the top of the box.
    lay->addStretch(1);
    scroll->setWidget(box);
    stack->addWidget(scroll, 1);
    return result;
}

QPushButton* push_button(QWidget* owner, const QString& text, std::function<void()> command,
                         bool primary = true) {
    auto* button = new QPushButton(text, owner);
    button->setStyleSheet(rate_button_style(primary));
    button->setAccessibleName(text);
    // In a dialog, an auto-default button is clicked by Enter. Here Enter belongs to the fields,
    // which have their own handlers.
    button->setAutoDefault(false);
    // The owner is the context object, so the connection ends with it and the command cannot run
    // on a destroyed card whose pointer it captured.
    QObject::connect(button, &QPushButton::clicked, owner,
                     [command = std::move(command)] { command(); });
    return button;
}

// A field whose Enter does something of its own, not the card's "TÍNH".
constexpr const char* OWN_ENTER = "own_enter";

// A card's "TÍNH" and "Thêm vào bảng" row; adding stays off without a grid to add to.
void add_action_row(QWidget* card, QVBoxLayout* stack, std::function<void()> calculate,
                    std::function<void()> add, bool can_add) {
    // Enter in any field of the card computes it, as "TÍNH" does; a spin box's own field too.
    for (QLineEdit* entry : card->findChildren<QLineEdit*>())
        if (!entry->property(OWN_ENTER).toBool())
            QObject::connect(entry, &QLineEdit::returnPressed, card, calculate);
    auto* buttons = new QHBoxLayout;
    // The function may be moved only here: the loop above has already given each field its own
    // copy.
    buttons->addWidget(push_button(card, QStringLiteral("TÍNH"), std::move(calculate)));
    auto* add_button = push_button(card, QStringLiteral("Thêm vào bảng"), std::move(add));
    add_button->setEnabled(can_add);
    buttons->addWidget(add_button);
    buttons->addStretch(1);
    stack->addLayout(buttons);
}

// Whether `check` passed; its reason goes to the "Lỗi" box when not.
bool passes(QWidget* owner, const files::Status& check) {
    // The status counts as false on failure, and the box is shown before returning, so callers
    // just stop and must not report the same reason again.
    if (!check)
        ui_kit::show_error(owner, ERROR_TITLE, check.reason());
    return check.ok();
}

// A positive finite number typed into `entry`, or nothing after the "Lỗi" box.
std::optional<double> read_positive(QWidget* owner, QLineEdit* entry, const QString& what) {
    // Two separate checks follow: first whether the text can be read as a number, then whether the
    // number is positive. The name of the quantity goes only to the second one, for its message.
    const files::Result<double> value = ui_kit::read_card_number(entry->text());
    if (!value) {
        ui_kit::show_error(owner, ERROR_TITLE, value.reason());
        return std::nullopt;
    }
    if (!passes(owner, rules::check_positive(*value, what)))
        return std::nullopt;
    return *value;
}

// A finite rate typed into `entry`, or nothing after the "Lỗi" box.
std::optional<engine::Decimal> read_rate(QWidget* owner, QLineEdit* entry) {
    // Unlike read_positive, this makes no check on the sign or size of the rate; limits such as
    // the range of the item are left to the rules that receive it.
    const files::Result<double> typed = ui_kit::read_finite_card_number(entry->text());
    if (!typed) {
        ui_kit::show_error(owner, ERROR_TITLE, typed.reason());
        return std::nullopt;
    }
    return engine::Decimal::from_double(*typed);
}

QString cm_text(double value) {
    return QString::number(value, 'g', 6).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Passes a finished value to the grid's callback. Without a callback it does nothing; a negative
// return means that no free cell was left, and the user is told which value was not added.
void put_into_grid(QWidget* owner, const AddToGrid& add, const rules::CitedValue& cited,
                   const case_model::InjuryNotes& notes) {
    if (!add)
        return;
    if (add(cited.value_text(), cited.citation, notes) < 0)
        ui_kit::show_warning(
            owner, QStringLiteral("Bảng đã đầy"),
            QStringLiteral("Không còn ô trống trong bảng để thêm %1 %.").arg(cited.value_text()));
}

// Makes the result text that the cards share: the rate with its citation, then the working on a
// line of its own when there is one. The comma is put into a temporary copy, so the cited value
// keeps its point.
QString rate_lines(const rules::CitedValue& cited) {
    // A card writes its decimals with a comma, as its fields take them ("0,4"); the grid
    // gets the value itself.
    QString text = QStringLiteral("Tỷ lệ: %1 % — %2")
                       .arg(cited.value_text().replace(QLatin1Char('.'), QLatin1Char(',')),
                            annex::citation_line(cited.citation));
    if (!cited.working.isEmpty())
        text += QStringLiteral("\nCách tính: ") + cited.working;
    return text;
}

} // namespace

// Collects the texts that go into the grid beside a value. Measurements and the factor are joined
// by "; " only when both exist, so either one alone has no stray separator, and with neither the
// field stays empty.
case_model::InjuryNotes injury_notes(const rules::CitedValue& cited, const QString& description,
                                     const QString& measurements) {
    case_model::InjuryNotes notes;
    notes.description = description;
    QStringList measured;
    if (!measurements.isEmpty())
        measured << measurements;
    if (!cited.citation.factor_text.isEmpty())
        measured << QStringLiteral("hệ số: ") + cited.citation.factor_text;
    notes.measurements = measured.join(QStringLiteral("; "));
    return notes;
}

QString rate_button_style(bool primary) {
    using namespace ui_kit::theme;
    // The two looks differ only in these three colours; font, focus and disabled colours are
    // common to both.
    const char* background = primary ? COL_BLUE : COL_BLUE_LIGHT;
    const char* hover = primary ? COL_BUTTON_HOVER : COL_BUTTON_LIGHT_HOVER;
    const char* foreground = primary ? COL_WHITE : COL_BLUE_DARK;
    // Markers are filled by number, so the order of the arguments counts: %1 background, %2 text,
    // %3 hover, %4 font, %5 focus border, %6 and %7 disabled. The border is always 2px wide and
    // normally has the background's colour, so focus changes its colour without moving the layout.
    return QStringLiteral("QPushButton { background: %1; color: %2; border: 2px solid %1; "
                          "padding: 5px 12px; %4 }"
                          "QPushButton:hover { background: %3; border-color: %3; }"
                          "QPushButton:focus { border-color: %5; }"
                          "QPushButton:disabled { background: %6; color: %7; border-color: %6; }")
        .arg(QLatin1String(background), QLatin1String(foreground), QLatin1String(hover),
             imaging::css_font(10, true), QLatin1String(COL_TEXT), QLatin1String(COL_BORDER),
             QLatin1String(COL_MUTED));
}

// ---------------------------------------------------------------------------------------

ScarCard::ScarCard(QWidget* parent, AddToGrid add_value)
    : QFrame(parent)
    , add_to_grid_(std::move(add_value)) {
    QVBoxLayout* stack =
        card_stack(this, QStringLiteral("scar_card"), QStringLiteral("Sẹo"),
                   QStringLiteral("Chương 8: loại sẹo theo chiều dài, chiều rộng (số đo lớn hơn "
                                  "được lấy làm chiều dài); hệ số vùng mặt × 3, vùng cổ × 2."));
    auto* form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    length_ = field(this, "scar_length", QStringLiteral("4"), QStringLiteral("Chiều dài sẹo (cm)"));
    width_ =
        field(this, "scar_width", QStringLiteral("0,4"), QStringLiteral("Chiều rộng sẹo (cm)"));
    form->addRow(form_label(this, QStringLiteral("Chiều &dài:"), length_),
                 with_unit(this, length_, QStringLiteral("cm")));
    form->addRow(form_label(this, QStringLiteral("Chiều &rộng:"), width_),
                 with_unit(this, width_, QStringLiteral("cm")));
    region_ = new SizedCombo(this);
    region_->setObjectName(QStringLiteral("scar_region"));
    region_->setAccessibleName(QStringLiteral("Vùng cơ thể của sẹo"));
    // Each entry carries its enum value as data and calculate reads that, not the row number, so
    // entries can be reordered or reworded without changing the factor.
    region_->addItem(QStringLiteral("Vùng khác (× 1)"),
                     static_cast<int>(rules::ScarRegion::Elsewhere));
    region_->addItem(QStringLiteral("Vùng mặt (× 3)"), static_cast<int>(rules::ScarRegion::Face));
    region_->addItem(QStringLiteral("Vùng cổ (× 2)"), static_cast<int>(rules::ScarRegion::Neck));
    form->addRow(form_label(this, QStringLiteral("&Vùng:"), region_), region_);
    count_ = new QSpinBox(this);
    count_->setObjectName(QStringLiteral("scar_count"));
    // The minimum of 1 means calculate never passes a count of zero to the rules.
    count_->setRange(1, 9999);
    count_->setSuffix(QStringLiteral(" sẹo"));
    count_->setAccessibleName(QStringLiteral("Số sẹo tương tự cùng nguyên nhân"));
    form->addRow(form_label(this, QStringLiteral("&Số sẹo tương tự:"), count_), count_);
    stack->addLayout(form);
    overlap_ = new QCheckBox(QStringLiteral("Sẹo vết thương và sẹo phẫu thuật &trùng nhau"), this);
    overlap_->setObjectName(QStringLiteral("scar_overlap"));
    stack->addWidget(overlap_);
    // Whether the overlap question makes sense depends on the count, and the rules decide that, so
    // the limit is not repeated here.
    connect(count_, &QSpinBox::valueChanged, this,
            [this](int count) { overlap_->setEnabled(rules::overlap_applies(count)); });

    // Has to come after the fields and the spin box are made: it connects Enter by searching the
    // children that exist now, and a field added later would not react. The lambdas use result_,
    // set just below, but run only on a user's action.
    add_action_row(
        this, stack, [this] { calculate(); }, [this] { add_to_grid(); },
        static_cast<bool>(add_to_grid_));
    result_ = result_label(this, stack, "scar_result",
                           QStringLiteral("Nhập chiều dài, chiều rộng (cm) rồi bấm TÍNH."));
}

// Works through the fields in order and stops at the first bad one, so the user sees one error at
// a time. On success it also stores notes_, which add_to_grid reads straight afterwards.
std::optional<rules::CitedValue> ScarCard::calculate() {
    const std::optional<double> length =
        read_positive(this, length_, QStringLiteral("Chiều dài sẹo (cm)"));
    if (!length)
        return std::nullopt;
    const std::optional<double> width =
        read_positive(this, width_, QStringLiteral("Chiều rộng sẹo (cm)"));
    if (!width)
        return std::nullopt;
    // The user may type the two measures in either order. With 0,4 as length and 4 as width, the
    // size comes back as length 4 and width 0,4 with swapped set. From here on only the values in
    // size may be used, not the typed ones.
    const rules::ScarSize size = rules::scar_size(*length, *width);
    const rules::ScarClass scar = rules::scar_class(size.length_cm, size.width_cm);
    const int count = count_->value();
    const auto region = static_cast<rules::ScarRegion>(region_->currentData().toInt());
    QString shown =
        QStringLiteral("%1 (dài %2 cm × rộng %3 cm)")
            .arg(rules::scar_class_name(scar), cm_text(size.length_cm), cm_text(size.width_cm));
    if (size.swapped)
        shown += QStringLiteral("\nSố đo lớn hơn (%1 cm) được lấy làm chiều dài.")
                     .arg(cm_text(size.length_cm));
    const files::Result<rules::CitedValue> cited =
        rules::scars_value(scar, region, overlap_->isChecked(), count);
    // The scar class was found even though no rate could be given, so it stays visible behind the
    // error. notes_ keeps its earlier content, which does no harm because the empty return stops
    // any adding.
    if (!cited) {
        result_->setText(shown);
        ui_kit::show_error(this, ERROR_TITLE, cited.reason());
        return std::nullopt;
    }
    ui_kit::say(result_, shown + QLatin1Char('\n') + rate_lines(*cited));
    // For several scars the count is filled in first and takes %1, and the next call then fills %2
    // and %3. The class name is put in lower case there because it follows a number; for a single
    // scar it opens the text and keeps its capital.
    QString description = count > 1 ? QStringLiteral("%1 %2 tương tự, %3")
                                          .arg(count)
                                          .arg(rules::scar_class_name(scar).toLower(),
                                               rules::scar_region_name(region))
                                    : QStringLiteral("%1 %2").arg(rules::scar_class_name(scar),
                                                                  rules::scar_region_name(region));
    notes_ = injury_notes(
        *cited, description,
        QStringLiteral("dài %1 cm, rộng %2 cm, %3")
            .arg(cm_text(size.length_cm), cm_text(size.width_cm), rules::scar_region_name(region)));
    return *cited;
}

// The optional guards the notes as well: notes_ belongs to this value only when calculate has
// returned one.
void ScarCard::add_to_grid() {
    if (const std::optional<rules::CitedValue> cited = calculate())
        put_into_grid(this, add_to_grid_, *cited, notes_);
}

// ---------------------------------------------------------------------------------------

BurnTickPanel::BurnTickPanel(QWidget* parent, const QString& image_path)
    : QFrame(parent) {
    QVBoxLayout* stack = card_stack(
        this, QStringLiteral("tick_panel"), QStringLiteral("Đánh dấu vùng bỏng trên hình"),
        QStringLiteral("Bấm vào vùng trên hình, hoặc dùng phím mũi tên và phím cách; tổng tính "
                       "theo thang đã chọn."));
    auto* scale_row = new QHBoxLayout;
    scale_ = new SizedCombo(this);
    scale_->setObjectName(QStringLiteral("tick_scale"));
    scale_->setAccessibleName(QStringLiteral("Thang tính theo tuổi"));
    // Stores the scale's number as item data, which scale() casts back to the enum. This relies on
    // the scales being numbered from 0 without gaps.
    for (int s = 0; s < rules::AGE_SCALE_COUNT; ++s)
        scale_->addItem(rules::age_scale_name(static_cast<rules::AgeScale>(s)), s);
    scale_row->addWidget(form_label(this, QStringLiteral("&Thang theo tuổi:"), scale_));
    scale_row->addWidget(scale_, 1);
    stack->addLayout(scale_row);

    chart_ = new BurnTickChart(this, image_path);
    // The stretch of 3 here against 1 for the list gives the picture about three quarters of the
    // spare height.
    stack->addWidget(chart_, 3);
    list_ = new QListWidget(this);
    // Two columns of regions under the picture.
    list_->setFlow(QListView::LeftToRight);
    list_->setWrapping(true);
    list_->setResizeMode(QListView::Adjust);
    // Each row as wide as its own text: one size for all cut the longer names.
    list_->setUniformItemSizes(false);
    list_->setTextElideMode(Qt::ElideNone);
    list_->setObjectName(QStringLiteral("tick_list"));
    list_->setAccessibleName(QStringLiteral("Các vùng cơ thể"));
    // Row i of the list stands for region i of the chart, and later code relies on that, so the
    // list must not be sorted. The rows start without text, which refresh fills in because it
    // depends on the scale.
    for (int i = 0; i < rules::CHART_REGION_COUNT; ++i) {
        auto* item = new QListWidgetItem(list_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Has to be built on the list's own model, as a view refuses a selection model made for
    // another one. The list is its parent and deletes it.
    list_->setSelectionModel(new TickingSelection(list_->model(), list_));
    stack->addWidget(list_, 1);

    auto* total_row = new QHBoxLayout;
    total_ = new QLabel(this);
    total_->setObjectName(QStringLiteral("tick_total"));
    ui_kit::set_card_role(total_, "title");
    total_->setFocusPolicy(Qt::StrongFocus);
    total_row->addWidget(total_, 1);
    total_row->addWidget(push_button(
        this, QStringLiteral("Bỏ đánh dấu"), [this] { chart_->clear_ticks(); }, false));
    stack->addLayout(total_row);

    // Connected only after the combo and the list are filled; otherwise building them would
    // already call the handlers. Ticks are held by the chart: the list sends changes to it, and
    // its ticks_changed signal brings the new state back through refresh.
    connect(chart_, &BurnTickChart::ticks_changed, this, &BurnTickPanel::refresh);
    connect(scale_, &QComboBox::currentIndexChanged, this, &BurnTickPanel::refresh);
    connect(list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // Ignores changes made by refresh itself, so only a tick made by the user or a screen
        // reader reaches the chart.
        if (!syncing_)
            chart_->set_ticked(list_->row(item), item->checkState() == Qt::Checked);
    });
    // None of the signals has fired yet, so this first call gives the rows and the total their
    // text.
    refresh();
}

rules::AgeScale BurnTickPanel::scale() const {
    return static_cast<rules::AgeScale>(scale_->currentData().toInt());
}

// Adds whole quarters as integers, so no rounding creeps in however many regions are ticked;
// total_percent converts the sum once. The scale is read again for each region, so the same ticks
// give another total after a change of age scale.
int BurnTickPanel::total_quarters() const {
    int total = 0;
    for (int i = 0; i < rules::CHART_REGION_COUNT; ++i) {
        if (chart_->is_ticked(i))
            total += rules::region_quarters(rules::chart_regions()[static_cast<std::size_t>(i)],
                                            scale());
    }
    return total;
}

engine::Decimal BurnTickPanel::total_percent() const {
    return rules::quarters_percent(total_quarters());
}

// Redraws the rows and the total from the chart's ticks and the chosen scale. It runs after a tick
// and after a change of scale, since both change the numbers.
void BurnTickPanel::refresh() {
    // Changing either the text or the tick of a row raises itemChanged. The text is set first,
    // while the row still has its old tick; without this flag that old tick would be sent to the
    // chart and undo the change being shown.
    syncing_ = true;
    for (int i = 0; i < rules::CHART_REGION_COUNT; ++i) {
        const rules::ChartRegion region = rules::chart_regions()[static_cast<std::size_t>(i)];
        QListWidgetItem* item = list_->item(i);
        item->setText(QStringLiteral("%1: %2").arg(
            rules::chart_region_name(region),
            rules::percent_text(rules::quarters_percent(rules::region_quarters(region, scale())))));
        item->setCheckState(chart_->is_ticked(i) ? Qt::Checked : Qt::Unchecked);
    }
    syncing_ = false;
    total_->setText(
        QStringLiteral("Tổng: %1 diện tích cơ thể").arg(rules::percent_text(total_percent())));
    // The accessible name is set explicitly, so it has to be renewed with the text or a screen
    // reader would read out an old total.
    total_->setAccessibleName(total_->text());
    // Sent last, when the rows and the total already agree, so a listener that reads the panel
    // gets the new state.
    Q_EMIT total_changed();
}

// ---------------------------------------------------------------------------------------

SkinAreaCard::SkinAreaCard(QWidget* parent, AddToGrid add_value)
    : QFrame(parent)
    , add_to_grid_(std::move(add_value)) {
    QVBoxLayout* stack = card_stack(
        this, QStringLiteral("skin_card"), QStringLiteral("Diện tích da / bỏng"),
        QStringLiteral(
            "Chương 9, mục I và II: tỷ lệ theo % diện tích cơ thể, cứ thêm 1% "
            "diện tích thì cộng thêm (cộng lùi, Điều 4); mục III.1 (mặt, cổ): khung tỷ lệ "
            "theo diện tích."));
    auto* form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    method_ = new SizedCombo(this);
    method_->setObjectName(QStringLiteral("skin_method"));
    method_->setAccessibleName(QStringLiteral("Cách đo diện tích"));
    method_->addItem(QStringLiteral("Vùng đánh dấu trên hình"), static_cast<int>(Method::Chart));
    method_->addItem(QStringLiteral("Số lòng bàn tay (mỗi lòng bàn tay kể cả ngón = 1 %)"),
                     static_cast<int>(Method::Palms));
    method_->addItem(QStringLiteral("Diện tích đo (cm²) và chiều cao, cân nặng"),
                     static_cast<int>(Method::Measured));
    form->addRow(form_label(this, QStringLiteral("&Đo bằng:"), method_), method_);
    palms_ = field(this, "skin_palms", QStringLiteral("3"), QStringLiteral("Số lòng bàn tay"));
    area_ = field(this, "skin_area", QStringLiteral("500"), QStringLiteral("Diện tích đo (cm²)"));
    height_ = field(this, "skin_height", QStringLiteral("170"), QStringLiteral("Chiều cao (cm)"));
    weight_ = field(this, "skin_weight", QStringLiteral("60"), QStringLiteral("Cân nặng (kg)"));
    // Adds one form row and remembers its label and input in a group, so that show_method can hide
    // the whole row. The group is passed by reference because the lists are members that live on
    // after the constructor.
    const auto add_row = [&](const QString& text, QLineEdit* entry, const QString& unit,
                             QList<QWidget*>& group) {
        QLabel* label = form_label(this, text, entry);
        // The wrapper with the unit goes into the group, not the bare entry; otherwise the unit
        // would stay visible alone.
        QWidget* input = with_unit(this, entry, unit);
        form->addRow(label, input);
        group << label << input;
    };
    add_row(QStringLiteral("Số &lòng bàn tay:"), palms_, QStringLiteral("lòng bàn tay"),
            palms_row_);
    add_row(QStringLiteral("Diện tích đ&o:"), area_, QStringLiteral("cm²"), measured_row_);
    add_row(QStringLiteral("Chiều &cao:"), height_, QStringLiteral("cm"), measured_row_);
    add_row(QStringLiteral("Cân &nặng:"), weight_, QStringLiteral("kg"), measured_row_);
    item_ = new SizedCombo(this);
    item_->setObjectName(QStringLiteral("skin_item"));
    item_->setAccessibleName(QStringLiteral("Mục của Chương 9"));
    item_->addItem(QStringLiteral("I. ") + rules::burn_item_name(rules::BurnItem::Unaffected),
                   static_cast<int>(rules::BurnItem::Unaffected));
    item_->addItem(QStringLiteral("II. ") + rules::burn_item_name(rules::BurnItem::Pigmented),
                   static_cast<int>(rules::BurnItem::Pigmented));
    item_->addItem(QStringLiteral("Chương 8, IV. ") +
                       rules::burn_item_name(rules::BurnItem::GraftDonor),
                   static_cast<int>(rules::BurnItem::GraftDonor));
    // This entry is no BurnItem, so its data is the special number, and face_neck() must be asked
    // before the data is cast to that enum.
    item_->addItem(QStringLiteral("III.1. ") + rules::FACE_NECK_BURN_NAME, FACE_NECK_ITEM);
    form->addRow(form_label(this, QStringLiteral("&Mục:"), item_), item_);
    rate_ = field(this, "skin_rate", QString(), QStringLiteral("Tỷ lệ chọn trong khung (%)"));
    add_row(QStringLiteral("Tỷ lệ chọn trong &khung:"), rate_, QStringLiteral("%"), rate_row_);
    part_rule_ = new SizedCombo(this);
    part_rule_->setObjectName(QStringLiteral("skin_part_rule"));
    part_rule_->setAccessibleName(QStringLiteral("Cách tính phần lẻ dưới 1% diện tích"));
    for (const auto rule : {rules::PartOfPercent::Ignored, rules::PartOfPercent::CountsWhole,
                            rules::PartOfPercent::Proportional})
        part_rule_->addItem(rules::part_of_percent_name(rule), static_cast<int>(rule));
    form->addRow(form_label(this, QStringLiteral("&Phần lẻ:"), part_rule_), part_rule_);
    stack->addLayout(form);
    part_confirmed_ = new QCheckBox(
        QStringLiteral("Giám định viên &xác nhận cách tính phần lẻ (văn bản không quy định)"),
        this);
    part_confirmed_->setObjectName(QStringLiteral("skin_part_confirmed"));
    stack->addWidget(part_confirmed_);
    // A confirmation counts for one way of counting only. Choosing another clears it, so the
    // assessor has to confirm the new choice.
    connect(part_rule_, &QComboBox::currentIndexChanged, part_confirmed_,
            [this] { part_confirmed_->setChecked(false); });
    // Connected after the combos are filled: the first item added to an empty combo already
    // changes its index, and show_method would then run before all its widgets exist.
    connect(method_, &QComboBox::currentIndexChanged, this, &SkinAreaCard::show_method);
    connect(item_, &QComboBox::currentIndexChanged, this, &SkinAreaCard::show_method);

    add_action_row(
        this, stack, [this] { calculate(); }, [this] { add_to_grid(); },
        static_cast<bool>(add_to_grid_));
    result_ = result_label(this, stack, "skin_result",
                           QStringLiteral("Chọn cách đo, nhập số đo rồi bấm TÍNH."));
    // Comes last because it touches the rate row, the part rule and the confirmation; it hides the
    // rows that do not belong to the first method.
    show_method();
}

SkinAreaCard::Method SkinAreaCard::method() const {
    return static_cast<Method>(method_->currentData().toInt());
}

// Shows just the rows that the chosen method and item use. Hidden entries keep their text, so
// switching away and back loses nothing, and calculate reads only those of the current method.
void SkinAreaCard::show_method() {
    const Method method = this->method();
    for (QWidget* w : palms_row_)
        w->setVisible(method == Method::Palms);
    for (QWidget* w : measured_row_)
        w->setVisible(method == Method::Measured);
    // Mục III.1 is a range by area: a rate to choose, no part of a percent to settle.
    for (QWidget* w : rate_row_)
        w->setVisible(face_neck());
    // The part rule is disabled, not hidden, so its choice stays in view while it has no effect.
    part_rule_->setEnabled(!face_neck());
    part_confirmed_->setEnabled(!face_neck());
}

bool SkinAreaCard::face_neck() const {
    return item_->currentData().toInt() == FACE_NECK_ITEM;
}

// Runs in two stages. First the chosen method gives the share of the body area and a phrase on how
// it was measured; then the item turns that share into a rate, with its own branch for face and
// neck. last_share_ and notes_ are kept for add_to_grid.
std::optional<rules::CitedValue> SkinAreaCard::calculate() {
    engine::Decimal share;
    QString how;
    switch (method()) {
    case Method::Chart:
        // Without a tick panel there is nothing to measure, and the method ends without a message.
        if (!chart_)
            return std::nullopt;
        share = chart_->total_percent();
        // The scale goes into the phrase because the same ticked regions can give another share
        // under another age scale.
        how = QStringLiteral("vùng đánh dấu, ") + rules::age_scale_name(chart_->scale());
        break;
    case Method::Palms: {
        const std::optional<double> palms =
            read_positive(this, palms_, QStringLiteral("Số lòng bàn tay"));
        if (!palms)
            return std::nullopt;
        // A positive number is not enough for a count of palms; the rules have a check of their
        // own before it is turned into a share.
        if (!passes(this, rules::check_palms(*palms)))
            return std::nullopt;
        share = rules::palms_share(*palms);
        how = QStringLiteral("%1 lòng bàn tay × 1 %").arg(cm_text(*palms));
        break;
    }
    case Method::Measured: {
        const std::optional<double> area =
            read_positive(this, area_, QStringLiteral("Diện tích đo (cm²)"));
        if (!area)
            return std::nullopt;
        const std::optional<double> height =
            read_positive(this, height_, QStringLiteral("Chiều cao (cm)"));
        if (!height)
            return std::nullopt;
        const std::optional<double> weight =
            read_positive(this, weight_, QStringLiteral("Cân nặng (kg)"));
        if (!weight)
            return std::nullopt;
        // The three numbers are checked together, after each is known to be positive, because the
        // measured area has to be judged against the body it belongs to.
        if (!passes(this, rules::check_measured_area(*area, *height, *weight)))
            return std::nullopt;
        // Used only in the text, rounded to two decimals; the share is worked out separately from
        // the unrounded inputs. With the starting values, √(170 × 60 / 3600) is about 1.683, shown
        // as "1,68 m²", and 500 cm² of that is about 2.97 % of the body.
        const double bsa = rules::mosteller_bsa_m2(*height, *weight);
        share = rules::area_share(*area, *height, *weight);
        how = QStringLiteral("%1 cm² trên diện tích cơ thể √(%2 cm × %3 kg / 3600) = %4 m²")
                  .arg(cm_text(*area), cm_text(*height), cm_text(*weight),
                       QString::number(bsa, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
        break;
    }
    }
    QString text =
        QStringLiteral("Diện tích: %1 diện tích cơ thể (%2)").arg(rules::percent_text(share), how);
    // Guards both branches below, so no rate is worked out from a share the rules refuse. The text
    // still shows what was measured, and last_share_ is left unchanged.
    if (const files::Status usable = rules::check_share(share); !usable) {
        result_->setText(text + QStringLiteral("\nChưa có diện tích để tính tỷ lệ."));
        ui_kit::show_error(this, ERROR_TITLE, usable.reason());
        return std::nullopt;
    }
    // The returned value does not carry the share, and add_to_grid needs it to see whether a part
    // of a percent has to be confirmed.
    last_share_ = share;
    const QString measured = QStringLiteral("diện tích %1 diện tích cơ thể, đo bằng %2")
                                 .arg(rules::percent_text(share), how);
    if (face_neck()) {
        // Asked on each calculation, so a switch changed since the last one counts. Without a
        // callback the answer is no.
        const bool on_records = on_records_ && on_records_();
        std::optional<engine::Decimal> chosen;
        // An assessment on records does not use the typed rate, so a bad entry cannot block it. An
        // empty field is no error yet: chosen stays empty and the rules decide. Text that cannot
        // be read stops here with its own message.
        if (!on_records && !rate_->text().trimmed().isEmpty()) {
            chosen = read_rate(this, rate_);
            if (!chosen)
                return std::nullopt;
        }
        const annex::Citation row = rules::face_neck_burn_item(share);
        std::optional<rules::CitedValue> cited =
            rules::face_neck_burn_value(share, chosen, on_records);
        // With no value, the result box shows the matching row of the annex, so the user can see
        // the range from which the error box asks for a rate.
        if (!cited) {
            result_->setText(text + QLatin1Char('\n') + annex::citation_full(row));
            ui_kit::show_error(this, ERROR_TITLE,
                               QStringLiteral("Hãy nhập tỷ lệ chọn trong khung %1% của mục %2.")
                                   .arg(row.rate_text, row.code));
            return std::nullopt;
        }
        ui_kit::say(result_, text + QLatin1Char('\n') + rate_lines(*cited));
        notes_ = injury_notes(*cited, rules::FACE_NECK_BURN_NAME, measured);
        return cited;
    }
    // The cast is valid only below the face and neck branch, which has already returned for the
    // one entry that is no BurnItem.
    const auto item = static_cast<rules::BurnItem>(item_->currentData().toInt());
    const auto rule = static_cast<rules::PartOfPercent>(part_rule_->currentData().toInt());
    const rules::BurnAreaRate rate = rules::burn_area_rate(item, share, rule);
    text += QLatin1Char('\n') + rate_lines(rate.cited);
    // The steps of the combination are listed only when more than one value was combined and the
    // result is not a plain sum; otherwise there are no steps worth showing.
    if (!rate.plain_sum && rate.values.size() > 1)
        text +=
            QLatin1Char('\n') + rules::combination_lines(rate.combination).join(QLatin1Char('\n'));
    ui_kit::say(result_, text);
    notes_ = injury_notes(rate.cited, rules::burn_item_name(item), measured);
    return rate.cited;
}

// Has one more condition than the other cards: the way of counting a part of a percent may need
// the assessor's confirmation before the value may enter the grid.
void SkinAreaCard::add_to_grid() {
    const std::optional<rules::CitedValue> cited = calculate();
    if (!cited)
        return;
    // Asked only when adding, so "TÍNH" can be used freely to compare the ways of counting.
    // Calculation comes first because it sets last_share_: with the measured starting values,
    // about 2.97 % has a part below one percent.
    if (rules::part_of_percent_must_be_confirmed(last_share_, face_neck()) &&
        !part_confirmed_->isChecked()) {
        ui_kit::show_warning(this, QStringLiteral("Xác nhận cách tính phần lẻ"),
                             QStringLiteral("Diện tích %1 có phần lẻ dưới 1%: văn bản không quy "
                                            "định cách tính. Hãy chọn cách tính phần lẻ và đánh "
                                            "dấu xác nhận trước khi thêm vào bảng.")
                                 .arg(rules::percent_text(last_share_)));
        return;
    }
    put_into_grid(this, add_to_grid_, *cited, notes_);
}

// ---------------------------------------------------------------------------------------

ItemFactorCard::ItemFactorCard(QWidget* parent, AddToGrid add_value)
    : QFrame(parent)
    , add_to_grid_(std::move(add_value)) {
    QVBoxLayout* stack = card_stack(
        this, QStringLiteral("item_factor_card"), QStringLiteral("Hệ số cho một mục"),
        QStringLiteral("Mục của phụ lục, tỷ lệ chọn trong khung và các hệ số Thông tư quy định."));
    auto* form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    id_ = field(this, "item_id", QStringLiteral("7.III.1.2"),
                QStringLiteral("Mã mục: chương và mục, ví dụ 7.III.1.2"));
    auto* find = push_button(
        this, QStringLiteral("Tìm mục"), [this] { find_item(); }, false);
    // Must be set before add_action_row, which reads it while connecting. Otherwise Enter in this
    // field would look up the item and also compute it.
    id_->setProperty(OWN_ENTER, true);
    connect(id_, &QLineEdit::returnPressed, this, [this] { find_item(); });
    auto* id_row = new QWidget(this);
    auto* id_lay = new QHBoxLayout(id_row);
    id_lay->setContentsMargins(0, 0, 0, 0);
    id_lay->addWidget(id_, 1);
    id_lay->addWidget(find);
    form->addRow(form_label(this, QStringLiteral("Mã &mục:"), id_), id_row);
    rate_ = field(this, "item_rate", QString(), QStringLiteral("Tỷ lệ chọn trong khung (%)"));
    form->addRow(form_label(this, QStringLiteral("Tỷ &lệ chọn:"), rate_),
                 with_unit(this, rate_, QStringLiteral("%")));
    region_ = new SizedCombo(this);
    region_->setObjectName(QStringLiteral("item_region"));
    region_->setAccessibleName(QStringLiteral("Vùng của sẹo (Chương 8 mục I)"));
    region_->addItem(QStringLiteral("Vùng khác (× 1)"),
                     static_cast<int>(rules::ScarRegion::Elsewhere));
    region_->addItem(QStringLiteral("Vùng mặt (× 3)"), static_cast<int>(rules::ScarRegion::Face));
    region_->addItem(QStringLiteral("Vùng cổ (× 2)"), static_cast<int>(rules::ScarRegion::Neck));
    // The region, and the age and sex below, start disabled because no item is known yet.
    // find_item enables those that apply to the item, and calculate takes the enabled state as the
    // sign that a field counts.
    region_->setEnabled(false);
    form->addRow(form_label(this, QStringLiteral("Vùn&g sẹo:"), region_), region_);
    age_ = new QSpinBox(this);
    age_->setObjectName(QStringLiteral("item_age"));
    // The value -1 means "not entered": a spin box shows its special text at its minimum. Zero
    // thus remains a real age, for a child under one year.
    age_->setRange(-1, 130);
    // Needed because a spin box starts at 0, which is within the range and would count as an
    // entered age.
    age_->setValue(-1);
    age_->setSpecialValueText(QStringLiteral("không nhập"));
    age_->setSuffix(QStringLiteral(" tuổi"));
    age_->setAccessibleName(QStringLiteral("Tuổi (ghi chú tuổi của Chương 5)"));
    age_->setEnabled(false);
    form->addRow(form_label(this, QStringLiteral("T&uổi:"), age_), age_);
    sex_ = new SizedCombo(this);
    sex_->setObjectName(QStringLiteral("item_sex"));
    sex_->setAccessibleName(QStringLiteral("Giới tính (ghi chú tuổi của Chương 5)"));
    sex_->addItem(QStringLiteral("Chưa rõ"), static_cast<int>(rules::Sex::Unknown));
    sex_->addItem(QStringLiteral("Nữ"), static_cast<int>(rules::Sex::Female));
    sex_->addItem(QStringLiteral("Nam"), static_cast<int>(rules::Sex::Male));
    sex_->setEnabled(false);
    form->addRow(form_label(this, QStringLiteral("Giới tín&h:"), sex_), sex_);
    stack->addLayout(form);
    lost_function_ =
        new QCheckBox(QStringLiteral("Bộ phận đã mất &chức năng (× 30%, Điều 3.7)"), this);
    lost_function_->setObjectName(QStringLiteral("item_lost_function"));
    stack->addWidget(lost_function_);
    // The case decides, in the main window's "Vụ việc" menu; the box only shows it.
    on_records_ = new QCheckBox(
        QStringLiteral("Giám định trên hồ sơ (mức thấp nhất của khung, Điều 2.2) — đặt trong "
                       "menu Vụ việc của cửa sổ chính"),
        this);
    on_records_->setObjectName(QStringLiteral("item_on_records"));
    on_records_->setEnabled(false);
    stack->addWidget(on_records_);
    // While the case is assessed on records the rate field is locked, as its content is not used;
    // its text stays and counts again when the switch goes off.
    connect(on_records_, &QCheckBox::toggled, rate_, [this](bool on) { rate_->setEnabled(!on); });

    // Comes after the fields are made and the item field is marked, as the search for fields to
    // connect runs once, here.
    add_action_row(
        this, stack, [this] { calculate(); }, [this] { add_to_grid(); },
        static_cast<bool>(add_to_grid_));
    result_ =
        result_label(this, stack, "item_result", QStringLiteral("Nhập mã mục rồi bấm Tìm mục."));
}

// Shows the state at once, so the box is right even before the first calculation or change of the
// switch.
void ItemFactorCard::set_on_records(OnRecords on_records) {
    on_records_source_ = std::move(on_records);
    sync_records();
}

void ItemFactorCard::sync_records() {
    // No callback means not on records. Setting the box also locks or frees the rate field through
    // the toggled signal, but only when the state really changes.
    on_records_->setChecked(on_records_source_ && on_records_source_());
}

// Looks up the typed item, prepares the fields that depend on it and shows its citation. False
// means that the error was already shown and no item is held.
bool ItemFactorCard::find_item() {
    // Removes all spaces, inside as well as around, so "7. III.1.2 " is looked up as "7.III.1.2".
    // calculate cleans the text in the same way, and the two must stay alike because it compares
    // the result with the held item.
    const QString id = id_->text().simplified().remove(QLatin1Char(' '));
    // The shared pointer is held for the whole method, since the item found below points into the
    // annex.
    const std::shared_ptr<const annex::Annex> annex = annex::Annex::shared();
    const annex::Item* found = annex->find(id);
    if (!found || !found->has_rate()) {
        // Drops the earlier item and locks its fields, so a failed search cannot leave a
        // calculation running on an item that no longer matches the text.
        item_.reset();
        age_->setEnabled(false);
        sex_->setEnabled(false);
        region_->setEnabled(false);
        ui_kit::show_error(this, ERROR_TITLE,
                           found ? QStringLiteral("Mục %1 không có tỷ lệ để chọn.").arg(id)
                                 : QStringLiteral("Không tìm thấy mục %1 trong phụ lục.").arg(id));
        return false;
    }
    item_ = annex::citation_of(*found);
    const std::optional<rules::RateRange> range = rules::parse_rate_range(item_->rate_text);
    // Offers the lowest rate of the range, but only in an empty field: a rate already typed is
    // kept, even one typed for an earlier item.
    if (range && rate_->text().trimmed().isEmpty())
        rate_->setText(rules::number_text(range->min));
    const bool aged = rules::age_rule_applies(*item_);
    age_->setEnabled(aged);
    sex_->setEnabled(aged);
    region_->setEnabled(rules::region_factor_applies(*item_));
    QString shown = annex::citation_full(*item_);
    if (aged) {
        // The case's age and sex, when it has them; the assessor may still change them.
        const rules::Person person = person_ ? person_() : rules::Person{};
        // Only details the case really has are filled in; an unknown one leaves the field as it is
        // and so does not wipe out an earlier entry.
        if (person.age_years)
            age_->setValue(*person.age_years);
        if (person.sex != rules::Sex::Unknown)
            sex_->setCurrentIndex(sex_->findData(static_cast<int>(person.sex)));
        // Read without a check because this branch runs only for items to which the age rule
        // applies; age_rule_applies and age_note must agree on which these are.
        const std::optional<rules::AgeNote> note = rules::age_note(*item_);
        shown += QStringLiteral("\nGhi chú mục %1: %2 %3")
                     .arg(note->section, note->plus_text, note->minus_text);
        if (person.age_years)
            shown += QStringLiteral("\nTuổi lấy từ vụ việc: %1 tuổi.").arg(*person.age_years);
    }
    ui_kit::say(result_, shown);
    return true;
}

// Gathers the options, reads the rate if it is needed and has the rules check and multiply it.
// Leaves item_ in place, so repeated calculations need no new search.
std::optional<rules::CitedValue> ItemFactorCard::calculate() {
    const QString id = id_->text().simplified().remove(QLatin1Char(' '));
    // Searches again only when no item is held or the text has changed since. This saves the user
    // "Tìm mục" after typing another item, and it keeps an age or sex changed by hand, which a new
    // search would overwrite with the case's.
    if ((!item_ || item_->item_id != id) && !find_item())
        return std::nullopt;
    // Must run before the box is read below, as the case's switch may have changed since the card
    // last showed it.
    sync_records();
    rules::ItemOptions options;
    options.on_records = on_records_->isChecked();
    options.lost_function = lost_function_->isChecked();
    // Two conditions: the item must have an age rule and an age must be entered. An age left over
    // from an earlier item stays in the locked field but is not passed on.
    if (age_->isEnabled() && age_->value() >= 0)
        options.age_years = age_->value();
    if (sex_->isEnabled())
        options.sex = static_cast<rules::Sex>(sex_->currentData().toInt());
    if (region_->isEnabled())
        options.region = static_cast<rules::ScarRegion>(region_->currentData().toInt());
    engine::Decimal rate;
    // On records the field is not read at all, so it may be empty or hold nonsense; rate keeps its
    // starting value and the option tells the rules how to choose.
    if (!options.on_records) {
        const std::optional<engine::Decimal> typed = read_rate(this, rate_);
        if (!typed)
            return std::nullopt;
        rate = *typed;
    }
    const files::Result<rules::CitedValue> cited = rules::chosen_item_value(*item_, rate, options);
    if (!cited) {
        ui_kit::show_error(this, ERROR_TITLE, cited.reason());
        return std::nullopt;
    }
    ui_kit::say(result_, annex::citation_full(*item_) + QLatin1Char('\n') + rate_lines(*cited));
    // There are no measurements on this card, so the empty argument leaves only the factor, if
    // there is one, in that note.
    notes_ = injury_notes(*cited, item_->text.simplified(), {});
    return *cited;
}

// Goes through calculate, so an item typed but not yet looked up is searched for before anything
// is added.
void ItemFactorCard::add_to_grid() {
    if (const std::optional<rules::CitedValue> cited = calculate())
        put_into_grid(this, add_to_grid_, *cited, notes_);
}

} // namespace rate_cards
