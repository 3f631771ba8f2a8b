/*
 * Builds the main window, with its grid of fields, result labels and row of buttons, and keeps it
 * in step with one CaseModel. A typed text goes from textChanged to the model; a change in the
 * model comes back through injury_changed to show_injury(), and showing_model_ stops that from
 * being taken for typing. The total is not stored: it is combined afresh from the model's values
 * when a result or the steps are asked for. Other windows are created on first use and brought
 * back while they exist. Leaving passes through confirm_quit(), then closeEvent() deletes windows
 * that depend on this one.
 */
#include "main_window/main_window.h"

#include <QCloseEvent>
#include <QDate>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

#include "annex/annex_data.h"
#include "engine/backward_addition.h"
#include "main_window/field_guard.h"
#include "main_window/grid_navigation.h"
#include "main_window/injury_notes_dialog.h"
#include "main_window/injury_table_window.h"
#include "main_window/step_detail_window.h"
#include "rules/multipliers.h"
#include "main_window/step_rows.h"
#include "ui_kit/accessibility.h"
#include "ui_kit/app_style.h"
#include "ui_kit/dialogs.h"
#include "ui_kit/plain_text.h"
#include "imaging/fonts.h"
#include "files/resource_paths.h"
#include "ui_kit/settings.h"
#include "ui_kit/theme.h"
#include "ui_kit/window_setup.h"

namespace main_window {

namespace {

using namespace ui_kit::theme;

// The age and sex the Circular's age notes read, from the case's details.
rules::Person case_person(const case_model::CaseDetails& details) {
    // The callers wrap this in lambdas, so the details are read when a window asks and not when it
    // was opened.
    return rules::person_from(details.birth_year, details.sex, details.assessment_date,
                              QDate::currentDate());
}
// build_grid() stores each field's place under these names and move_focus() reads it back.
constexpr const char* ROW_PROPERTY = "grid_row";
constexpr const char* COL_PROPERTY = "grid_col";

struct ButtonDef {
    // Serves both as the button's object name and as the id in its style rules, so the two cannot
    // drift apart.
    const char* object_name;
    const char* text;  // with its mnemonic: none shared with the menu bar's "Tệp", "Vụ việc"
    const char* tip;   // the mnemonic's keys follow it
    // The shades for hover and pressed are worked out from this colour.
    const char* background;
};

// The order must be that of MainButton: buttons_ is filled in this order and button() uses the
// enum value as its index.
constexpr std::array<ButtonDef, 6> BUTTONS{{
    {"btnTinhTong", "Tí&nh Tổng", "Tính tổng tỷ lệ % TTCT; Enter trong một ô cũng tính",
     MAIN_TOTAL_BUTTON},
    {"btnXoaHet", "&Xóa Hết", "Xóa mọi ô của bảng", MAIN_CLEAR_BUTTON},
    {"btnChiTiet", "&Chi Tiết", "Xem từng bước tính", MAIN_STEPS_BUTTON},
    {"btnNangCao", "Nâng C&ao", "Công thức và thẻ tính sẹo, diện tích da, bỏng",
     MAIN_ADVANCED_BUTTON},
    {"btnThongTu22", "Thông Tư &22", "Xem 12 chương phụ lục của Thông tư", MAIN_CIRCULAR_BUTTON},
    {"btnTraCuu", "T&ra Cứu", "Tra cứu mục trong phụ lục", MAIN_LOOKUP_BUTTON},
}};

// The first arg() call fills %1 to %9 in one pass, and the second takes the lowest places left,
// %10 to %12. The rule for a skipped field comes after the one for focus, with equal weight, so
// its border also shows while the field has the focus.
QString window_style_sheet() {
    QString sheet =
        QStringLiteral("#panel { background: white; border: 2px ridge %6; }"
                       // Every colour is named: a dark desktop palette must not show through.
                       // The id rules below name #panel too, to outrank this one.
                       "#panel QLabel { background: white; color: black; }"
                       "#panel #heading, #panel #hint { color: %2; }"
                       "#gridField { background: white; color: black; border: 1px solid black; }"
                       "#gridField:focus { border: 1px solid %7; }"
                       "#gridField[cited=\"true\"] { background: %8; }"
                       "#panel #finalResultLabel, #panel #resultLabel { background: %3;"
                       " color: %4; border: 2px solid black; padding: 5px 15px; }"
                       "#panel #conflictLabel { color: %10; }"
                       "#footerLabel { color: %5; background: transparent; }"
                       "#mainWindow > QMenuBar { background: %1; color: black; }"
                       "#mainWindow > QMenuBar::item { background: transparent; color: black; }"
                       "#mainWindow > QMenuBar::item:selected { background: %9; }"
                       "#gridField[skipped=\"true\"] { border: 2px solid %11; }"
                       "#skippedLabel { color: %12; }")
            .arg(QLatin1String(MAIN_WINDOW_BG), QLatin1String(MAIN_HEADING_FG),
                 QLatin1String(MAIN_RESULT_BG), QLatin1String(MAIN_RESULT_FG),
                 QLatin1String(MAIN_FOOTER_FG), QLatin1String(MAIN_PANEL_BORDER),
                 QLatin1String(MAIN_FIELD_FOCUS), QLatin1String(MAIN_FIELD_CITED),
                 QLatin1String(MAIN_MENU_SELECTED))
            .arg(QLatin1String(STEP_CONFLICT_FG), QLatin1String(MAIN_FIELD_SKIPPED),
                 QLatin1String(MAIN_SKIPPED_FG));
    // White text in every state; the hover and pressed shades only darken the colour, so
    // the text stays readable. The keyboard's focus is a dotted frame inside the padding.
    for (const ButtonDef& b : BUTTONS) {
        // darker(112) divides the brightness by 1.12: a value of 224 becomes 200 under the mouse
        // and, with darker(130), 172 when pressed.
        const QColor bg(QLatin1String(b.background));
        // Focus adds a border of 1 pixel and takes one from the padding (4 + 1 = 5, 12 + 1 = 13),
        // so the button keeps its size and the row does not shift.
        sheet +=
            QStringLiteral("#%1 { background: %2; color: white; border: none; padding: 5px 13px; }"
                           "#%1:hover { background: %3; color: white; }"
                           "#%1:pressed { background: %4; color: white; }"
                           "#%1:focus { border: 1px dotted white; padding: 4px 12px;"
                           " outline: none; }")
                .arg(QLatin1String(b.object_name), bg.name(), bg.darker(112).name(),
                     bg.darker(130).name());
    }
    return sheet;
}

// The object name ties the label to its rule in the style sheet, so a renamed label loses its
// colours without any error.
QLabel* make_label(const QString& text, int point_size, QWidget* parent, const char* name) {
    auto* label = new QLabel(text, parent);
    label->setFont(imaging::ui_font(point_size, true));
    label->setAlignment(Qt::AlignCenter);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent)
    , model_(new case_model::CaseModel(this)) {
    // Quitting destroys the window; main ends the event loop when it is gone.
    ui_kit::set_up_window(
        this, {QStringLiteral("Cộng Thương Tích"), QStringLiteral("mainWindow"), {860, 470}, {0, 0}});
    // The background in the palette and the sheet on the children: the windows this one
    // opens are its children too, and a sheet of its own would reach all of them.
    QPalette pal;
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        pal.setColor(role, QColor(QLatin1String(MAIN_WINDOW_BG)));
    setPalette(pal);
    setAutoFillBackground(true);

    panel_ = new QFrame(this);
    panel_->setObjectName(QStringLiteral("panel"));
    // place_children() centres the panel with the same two constants.
    panel_->setFixedSize(PANEL_W, PANEL_H);

    auto* column = new QVBoxLayout(panel_);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(0);
    column->addSpacing(10);
    column->addWidget(make_label(QStringLiteral("KORVESSA"), 16, panel_, "heading"));
    column->addSpacing(2);
    column->addWidget(
        make_label(QStringLiteral("Nhập Tỷ Lệ Các Thương Tích (%)"), 16, panel_, "heading"));
    column->addWidget(
        make_label(QStringLiteral("Chú ý: dùng dấu . cho số thập phân"), 12, panel_, "hint"));
    column->addSpacing(2 + 10);

    auto* grid_holder = new QWidget(panel_);
    build_grid(grid_holder);
    column->addWidget(grid_holder, 0, Qt::AlignHCenter);
    column->addSpacing(10 + 10);

    auto* result_row = new QHBoxLayout;
    result_row->setSpacing(5);
    result_row->addWidget(make_label(QStringLiteral(" KẾT QUẢ: "), 16, panel_, "resultCaption"));
    // The starting texts of the two result labels are those show_no_result() puts back; change
    // them together.
    final_label_ = make_label(QStringLiteral("0 %"), 18, panel_, "finalResultLabel");
    // Screen readers read a label by its text, and hear it when "Tính Tổng" changes it; the
    // description says which figure it is.
    ui_kit::make_announced(final_label_, QStringLiteral("Kết quả cuối cùng"));
    result_row->addWidget(final_label_);
    result_row->addSpacing(8);
    // The two-decimal total is the working's, not the result: smaller, and said so.
    result_row->addWidget(
        make_label(QStringLiteral("trước khi làm tròn:"), 11, panel_, "resultExactCaption"));
    result_label_ = make_label(QStringLiteral("0.00 %"), 12, panel_, "resultLabel");
    result_label_->setFont(imaging::ui_font(12));
    result_label_->setAccessibleDescription(QStringLiteral("Tổng trước khi làm tròn"));
    result_row->addWidget(result_label_);
    skipped_label_ = make_label(QString(), 11, panel_, "skippedLabel");
    ui_kit::make_announced(skipped_label_, QStringLiteral("Ô bị bỏ qua"));
    // A hidden label takes no room in the row, and compute_total() looks at this state to decide
    // whether there is a warning to announce.
    skipped_label_->hide();
    result_row->addWidget(skipped_label_);
    column->addLayout(result_row);
    column->setAlignment(result_row, Qt::AlignHCenter);
    conflict_label_ = make_label(QString(), 11, panel_, "conflictLabel");
    ui_kit::make_announced(conflict_label_, QStringLiteral("Lưu ý"));
    conflict_label_->setWordWrap(true);
    conflict_label_->hide();
    column->addWidget(conflict_label_);
    column->addSpacing(10 + 10);

    auto* button_row = new QHBoxLayout;
    button_row->setSpacing(12);
    button_row->setContentsMargins(6, 0, 6, 0);
    for (const ButtonDef& def : BUTTONS) {
        auto* b = new QPushButton(QString::fromUtf8(def.text), panel_);
        b->setObjectName(QLatin1String(def.object_name));
        // The keys are read from the button's own text: "&Xóa Hết" gives Alt+X, so the tip cannot
        // name another letter than the one that works.
        b->setToolTip(QStringLiteral("%1 (%2)").arg(
            QString::fromUtf8(def.tip),
            QKeySequence::mnemonic(b->text()).toString(QKeySequence::NativeText)));
        b->setFont(imaging::ui_font(12, true));
        b->setFlat(true);
        // Tab reaches them; a click leaves the focus in the grid, so typing goes on there.
        b->setFocusPolicy(Qt::TabFocus);
        button_row->addWidget(b);
        // The position in this list is the button's MainButton value.
        buttons_.push_back(b);
    }
    column->addLayout(button_row);
    column->setAlignment(button_row, Qt::AlignHCenter);
    column->addSpacing(10);
    column->addStretch(1);

    connect(button(MainButton::Total), &QPushButton::clicked, this, &MainWindow::compute_total);
    connect(button(MainButton::ClearAll), &QPushButton::clicked, this, &MainWindow::clear_all);
    connect(button(MainButton::Steps), &QPushButton::clicked, this,
            [this] { show_steps(); });
    connect(button(MainButton::Advanced), &QPushButton::clicked, this,
            &MainWindow::open_advanced);
    connect(button(MainButton::Circular), &QPushButton::clicked, this,
            &MainWindow::open_circular);
    connect(button(MainButton::Lookup), &QPushButton::clicked, this, &MainWindow::open_lookup);

    // Footer on the window itself, outside the panel, kept at the corners by place_children.
    owner_label_ = new QLabel(ui_kit::OWNER_NOTICE, this);
    version_label_ = new QLabel(QString::fromUtf8(APP_VERSION_TEXT), this);
    for (QLabel* label : {owner_label_, version_label_}) {
        label->setObjectName(QStringLiteral("footerLabel"));
        label->setFont(imaging::ui_font(9));
        // These labels are in no layout, so they get their size here; place_children() reckons
        // their corners from it.
        label->adjustSize();
    }
    build_case_actions();
    ui_kit::set_children_style_sheet(this, window_style_sheet());
    place_children();

    // Connected after the widgets are made, because the slots use the fields and labels directly.
    connect(model_, &case_model::CaseModel::injury_changed, this, &MainWindow::show_injury);
    connect(model_, &case_model::CaseModel::on_records_changed, this,
            &MainWindow::show_on_records);
    connect(model_, &case_model::CaseModel::modified_changed, this,
            &QWidget::setWindowModified);
    connect(model_, &case_model::CaseModel::path_changed, this, &MainWindow::update_title);
    // An opened or recovered case shows its result at once; an empty one shows none.
    connect(model_, &case_model::CaseModel::replaced, this, &MainWindow::show_result);
}

// Fields are made row by row, so a field's index in fields_ is r * GRID_COLS + c, the index the
// model uses too. Row 1, column 2 is index 12 and is announced as "Thương tích 13". Another order
// of the loops would tie fields to the wrong injuries.
void MainWindow::build_grid(QWidget* holder) {
    auto* grid = new QGridLayout(holder);
    grid->setContentsMargins(0, 0, 0, 0);
    // One pixel on each side of every field.
    grid->setSpacing(2);
    const QFont font = imaging::ui_font(16, true);
    // Five characters wide: five zeros plus the 1-px border and the line edit's own margins.
    const int width =
        QFontMetrics(font).horizontalAdvance(QStringLiteral("00000")) + 2 * 1 + 2 * 2 + 4;
    for (int r = 0; r < GRID_ROWS; ++r) {
        for (int c = 0; c < GRID_COLS; ++c) {
            auto* field = new QLineEdit(holder);
            field->setObjectName(QStringLiteral("gridField"));
            field->setFont(font);
            field->setAlignment(Qt::AlignCenter);
            field->setFixedWidth(width);
            field->setProperty(ROW_PROPERTY, r);
            field->setProperty(COL_PROPERTY, c);
            field->setAccessibleName(QStringLiteral("Thương tích %1").arg(r * GRID_COLS + c + 1));
            guard_field_length(field);
            // Lets eventFilter() see keys and focus before the field itself does.
            field->installEventFilter(this);
            // Any change that does not come from the model drops the citation: typing, a
            // paste, or text set by a screen reader through the accessibility bus.
            const int index = static_cast<int>(fields_.size());
            // The index is captured by value and was taken before push_back, when the size of
            // fields_ was this field's own position. The skip mark goes on a change from either
            // side, while the model is told only about changes that did not come from it.
            connect(field, &QLineEdit::textChanged, this, [this, index](const QString& text) {
                clear_skip_mark(index);
                if (!showing_model_)
                    model_->type_text(index, text);
            });
            grid->addWidget(field, r, c);
            fields_.push_back(field);
            field_map_[{r, c}] = field;
        }
    }
}

// Called for a change from either side. After typing, the field already holds the text, and
// setting it again would move the cursor to the end. The citation is shown in both cases, since it
// can change while the text stays the same.
void MainWindow::show_injury(int index) {
    QLineEdit* field = fields_.at(static_cast<std::size_t>(index));
    if (field->text() != model_->text(index)) {
        // setText() sends textChanged before it returns, so the flag has to be up around it;
        // otherwise type_text() would run and drop the citation the model has just stored.
        showing_model_ = true;
        field->setText(model_->text(index));
        showing_model_ = false;
    }
    show_citation(index);
}

// Without a citation both the mark and the tool tip are cleared, so nothing of an earlier one
// stays behind.
void MainWindow::show_citation(int index) {
    QLineEdit* field = fields_.at(static_cast<std::size_t>(index));
    const std::optional<annex::Citation>& citation = model_->citation(index);
    field->setProperty("cited", citation.has_value());
    // The citation may come from a case file: shown as plain text, never as markup.
    field->setToolTip(citation ? ui_kit::plain_tool_tip(annex::citation_full(*citation))
                               : QString());
    // The property selects a style rule; a repolish makes the change show.
    field->style()->unpolish(field);
    field->style()->polish(field);
}

// Null for a place outside the grid.
QLineEdit* MainWindow::field_at(int row, int col) const {
    const auto it = field_map_.find({row, col});
    return it == field_map_.end() ? nullptr : it->second;
}

QPushButton* MainWindow::button(MainButton which) const {
    return buttons_.at(static_cast<std::size_t>(which));
}

QWidget* MainWindow::panel() const {
    return panel_;
}

// The labels are brought up to date before anything is announced, so a screen reader is given the
// new figure and the warnings that belong to it.
void MainWindow::compute_total() {
    show_result();
    mark_skipped();
    ui_kit::announce(final_label_);
    // isHidden() tells whether the label itself was hidden, whatever the state of the window,
    // where isVisible() would also depend on the parents.
    for (QLabel* warning : {skipped_label_, conflict_label_})
        if (!warning->isHidden())
            ui_kit::announce(warning, true);
}

// Combines the model's values and fills both figures, without announcing them or marking skipped
// fields. That is left to compute_total(), so a replaced case can show its result quietly.
void MainWindow::show_result() {
    const engine::Combination combination = engine::combine_backward(model_->values_for_total());
    result_label_->setText(QString::fromStdString(combination.total.text()) +
                           QStringLiteral(" %"));
    const bool conflict = conflicts_with_below_100(combination);
    // Never a plain 100 %: the assessor decides.
    final_label_->setText(conflict ? QStringLiteral("?")
                                   : QString::number(combination.final_integer) +
                                         QStringLiteral(" %"));
    // The description must be set on both paths, or the text of an earlier conflict would still be
    // read out beside a plain result.
    final_label_->setAccessibleDescription(conflict ? below_100_conflict_text(combination)
                                                    : QStringLiteral("Kết quả cuối cùng"));
    conflict_label_->setText(conflict ? below_100_conflict_text(combination) : QString());
    conflict_label_->setVisible(conflict);
}

// Undoes each label that show_result() writes, the description for screen readers included.
void MainWindow::show_no_result() {
    final_label_->setText(QStringLiteral("0 %"));
    final_label_->setAccessibleDescription(QStringLiteral("Kết quả cuối cùng"));
    result_label_->setText(QStringLiteral("0.00 %"));
    conflict_label_->clear();
    conflict_label_->hide();
}

// A change in the grid does not recompute the result, so the figures of the cleared injuries would
// stay in sight without the second call.
void MainWindow::clear_all() {
    model_->clear_injuries();
    show_no_result();
}

// Null while no step window exists.
StepDetailWindow* MainWindow::step_window() const {
    return step_window_.data();
}

// Unlike the other windows, one that is already open is also given new contents, so the steps
// match the grid at the time of the call. A new window starts with an empty combination and is
// filled by the same show_combination() call.
StepDetailWindow* MainWindow::show_steps() {
    const engine::Combination combination = engine::combine_backward(model_->values_for_total());
    // Taken before the window is made: step_window_ is set inside the lambda, and testing it there
    // again would make a new window look like an old one.
    const bool first = !step_window_;
    ui_kit::within_memory(this, files::HeavyWork::OpenWindow, [&] {
        if (first) {
            step_window_ = new StepDetailWindow(this, engine::Combination{});
            step_window_->follow_case(model_);
        }
        // Values, citations and field numbers are read from the model in the same call, so they
        // describe the same state of the grid.
        step_window_->show_combination(combination, model_->citations_of_values(),
                                       model_->on_records(), model_->fields_of_values());
        if (first)
            step_window_->show();
        else
            ui_kit::bring_back(step_window_);
    });
    return step_window_;
}

void MainWindow::open_advanced() {
    if (advanced_window_) {
        ui_kit::bring_back(advanced_window_);
        return;
    }
    ui_kit::within_memory(this, files::HeavyWork::OpenWindow, [this] {
        advanced_window_ = new formulas::AdvancedWindow(this);
        // The callbacks go to the model when they are called, so the window works with the details
        // and the switch as they are then.
        advanced_window_->set_add_to_grid(
            [this](const QString& text, const annex::Citation& citation,
                   const case_model::InjuryNotes& notes) {
                return model_->add_cited_value(text, citation, notes);
            });
        advanced_window_->set_case_person([this] { return case_person(model_->details()); });
        advanced_window_->set_on_records([this] { return model_->on_records(); });
        advanced_window_->show();
    });
}

void MainWindow::open_circular() {
    if (tt22_window_) {
        ui_kit::bring_back(tt22_window_);
        return;
    }
    ui_kit::within_memory(this, files::HeavyWork::OpenWindow, [this] {
        // nullptr when the viewer could not be built; it has told the user why.
        tt22_window_ = viewer::TT22Window::create(this);
        if (tt22_window_) {
            // Leads back here, so the viewer raises a lookup window that is already open and does
            // not make a second one.
            tt22_window_->set_lookup_opener([this] { open_lookup(); });
            tt22_window_->show();
            // Freed on close, it comes back where the user left it.
            if (viewer_place_)
                tt22_window_->go_to(*viewer_place_);
            tt22_window_->set_on_close(
                [this](const viewer::ViewerPlace& place) { viewer_place_ = place; });
        }
    });
}

void MainWindow::open_lookup() {
    if (lookup_window_) {
        ui_kit::bring_back(lookup_window_);
        return;
    }
    ui_kit::within_memory(this, files::HeavyWork::OpenWindow, [this] { make_lookup(); });
}

// Gathers the callbacks through which the lookup window reaches the case; they use this window, so
// the lookup must not outlive it.
void MainWindow::make_lookup() {
    lookup::LookupActions actions;
    actions.add_to_grid = [this](const QString& text, const annex::Citation& citation,
                                 const case_model::InjuryNotes& notes) {
        return model_->add_cited_value(text, citation, notes);
    };
    actions.person = [this] { return case_person(model_->details()); };
    // Gives the first field that cites the item, but only while some field is empty, and -1
    // otherwise. With the item in fields 2 and 5 and field 7 empty the answer is 2; with no empty
    // field it is -1. The loop runs to the end because the empty field may come after the one
    // found.
    actions.field_of = [this](const QString& item_id) {
        int holding = -1;
        bool room = false;
        for (int i = 0; i < case_model::FIELD_COUNT; ++i) {
            // A field holding nothing but spaces counts as empty.
            room = room || model_->text(i).trimmed().isEmpty();
            if (holding < 0 && model_->citation(i) && model_->citation(i)->item_id == item_id)
                holding = i;
        }
        return room ? holding : -1;
    };
    actions.show_in_circular = [this](int chapter, int page, const QString& text,
                                      const QString& code) {
        show_in_circular(chapter, page, text, code);
    };
    // A copy of the present state; the connection below passes on later changes.
    actions.on_records = model_->on_records();
    lookup_window_ = new lookup::LookupWindow(this, annex::Annex::shared(), std::move(actions));
    connect(model_, &case_model::CaseModel::on_records_changed, lookup_window_.data(),
            &lookup::LookupWindow::set_on_records);
    // Activated, so that a button pressed by keyboard hands the typing on to the search.
    ui_kit::bring_back(lookup_window_);
}

// open_circular() may first return a new viewer to the place last left, so the passage is shown
// after it. The viewer can still be null if it could not be built.
void MainWindow::show_in_circular(int chapter, int page, const QString& text,
                                    const QString& code) {
    open_circular();
    if (tt22_window_)
        tt22_window_->show_passage(chapter, page, text, code);
}

// With unsaved changes the answer of settle_unsaved() stands in for the plain question, so the
// user is not asked twice.
bool MainWindow::confirm_quit() {
    if (model_->is_modified())
        return settle_unsaved();
    return ui_kit::ask_yes_no(this, QStringLiteral("Thoát"),
                             QStringLiteral("Bạn có chắc muốn thoát chương trình không?"));
}

void MainWindow::quit_program() {
    if (!confirm_quit())
        return;
    // Set before close(), so that closeEvent() does not ask again.
    quit_confirmed_ = true;
    close();
}

// Done by hand while the members of this class still exist. Left to the base destructor, these
// windows would go with the other children, after the members, although their callbacks and
// references lead back here. Deleting a null pointer does nothing, so windows that were never
// opened need no test.
void MainWindow::destroy_secondary_windows() {
    delete advanced_window_.data();
    delete tt22_window_.data();
    delete lookup_window_.data();
    delete injury_table_window_.data();
}

// A close that did not come through quit_program(), such as the title bar's button, is confirmed
// here. Refusing ignores the event and leaves the window open with its other windows untouched.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (!quit_confirmed_) {
        if (!confirm_quit()) {
            event->ignore();
            return;
        }
        quit_confirmed_ = true;
    }
    // Nothing is torn down until leaving is settled; recovery ends after the windows are gone.
    destroy_secondary_windows();
    end_recovery();
    event->accept();
}

// An index outside the grid opens nothing and gives null.
InjuryNotesDialog* MainWindow::edit_injury_notes(int index) {
    return open_injury_notes(*model_, index, this);
}

// Returns true even at the edge, so the event filter swallows the arrow there too: Right in the
// last column leaves the focus and the cursor where they are.
bool MainWindow::move_focus(QLineEdit* field, int dr, int dc) {
    // A widget without a place counts as (0, 0).
    const int row = field != nullptr ? field->property(ROW_PROPERTY).toInt() : 0;
    const int col = field != nullptr ? field->property(COL_PROPERTY).toInt() : 0;
    if (const auto target = move_target(row, col, dr, dc)) {
        if (QLineEdit* next = field_at(target->first, target->second)) {
            next->setFocus(Qt::OtherFocusReason);
            // With the whole text selected, typing replaces the value.
            next->selectAll();
        }
    }
    return true;
}

// Watches the grid fields. Focus changes are noted and passed on; the keys with a meaning for the
// grid are consumed by returning true, and all others reach the field as usual.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        const auto it = std::find(fields_.begin(), fields_.end(), watched);
        // Kept when the focus leaves the grid, so that edit_current_injury_notes() still knows
        // which field was meant.
        if (it != fields_.end())
            last_field_ = static_cast<int>(it - fields_.begin());
    }
    if (event->type() == QEvent::KeyPress) {
        auto* field = qobject_cast<QLineEdit*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (field != nullptr) {
            switch (key->key()) {
            // Consumed here so the line edit never moves its cursor on an arrow key.
            case Qt::Key_Left:
                return move_focus(field, 0, -1);
            case Qt::Key_Right:
                return move_focus(field, 0, +1);
            case Qt::Key_Up:
                return move_focus(field, -1, 0);
            case Qt::Key_Down:
                return move_focus(field, +1, 0);
            case Qt::Key_Escape:
                quit_program();
                return true;
            // As "Tính Tổng" does.
            case Qt::Key_Return:
            case Qt::Key_Enter:
                compute_total();
                return true;
            case Qt::Key_F2:
                // The distance from the start of fields_ is the field's index. A line edit not in
                // the list would give the list's size, which open_injury_notes() turns down.
                edit_injury_notes(static_cast<int>(
                    std::find(fields_.begin(), fields_.end(), field) - fields_.begin()));
                return true;
            default:
                break;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Serves Escape when the focus is not in a grid field; the event filter has already consumed it
// there.
void MainWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        quit_program();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Centres the panel in the space below the menu bar: with a height of 700, a menu bar of 20 and a
// panel of 400, it lands at 20 + (700 - 20 - 400) / 2 = 160. The footer labels keep 10 pixels from
// the sides and 5 from the bottom.
void MainWindow::place_children() {
    const int top = place_menu_bar();
    panel_->move((width() - PANEL_W) / 2, top + (height() - top - PANEL_H) / 2);
    owner_label_->move(10, height() - 5 - owner_label_->height());
    version_label_->move(width() - 10 - version_label_->width(),
                         height() - 5 - version_label_->height());
}

// The panel and the footer are in no layout, so each change of size has to place them again.
void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place_children();
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window can be shown again after being hidden, and the focus should then stay in the field
    // the user left.
    if (!shown_once_) {
        shown_once_ = true;
        QLineEdit* first = fields_.front();
        first->setFocus(Qt::OtherFocusReason);
        first->selectAll();
    }
}

} // namespace main_window
