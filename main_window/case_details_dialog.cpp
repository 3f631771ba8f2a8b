/*
 * Builds a tabbed form from a static table that pairs each label with a pointer to a CaseDetails
 * member, so one loop creates, fills and registers the text editors. The constructor copies the
 * given details into the widgets, and details() walks the same editors_ list to copy the texts
 * into a fresh CaseDetails. The kind of assessment and the on-records flag are not strings: they
 * are built beside the text field they belong with and read back separately. The dialog never
 * writes to the case itself, so the caller takes details() when it wants the result.
 */
#include "main_window/case_details_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <span>

#include "imaging/fonts.h"
#include "ui_kit/dialogs.h"
#include "ui_kit/mnemonics.h"
#include "ui_kit/window_icon.h"

namespace main_window {

namespace {

using case_model::CaseDetails;

// One row of the form. The member pointer serves both ways: details.*member gives the text to
// start from, and d.*member receives the edited text.
struct FieldDef {
    const char* label;
    QString CaseDetails::*member;
    // True gives a QPlainTextEdit of fixed height, false a QLineEdit. The two differ in where
    // their length is limited: see details().
    bool multiline;
};

struct TabDef {
    const char* title;
    // Rows appear in this order on the page.
    std::vector<FieldDef> fields;
};

// The seven details of old first, each in the section where the conclusion prints it.
const std::vector<TabDef>& tab_defs() {
    // Built once, on the first call, and shared by later dialogs. A text member without a row here
    // gets no editor.
    static const std::vector<TabDef> tabs{
        {"Người được giám định",
         {{"Họ và tên", &CaseDetails::full_name, false},
          {"Năm sinh", &CaseDetails::birth_year, false},
          {"Giới tính", &CaseDetails::sex, false},
          {"Địa chỉ", &CaseDetails::address, false},
          {"Giấy tờ tùy thân", &CaseDetails::id_paper, false},
          {"Số giấy tờ", &CaseDetails::id_number, false},
          {"Dân tộc", &CaseDetails::ethnicity, false},
          {"Nghề nghiệp", &CaseDetails::occupation, false}}},
        {"Trưng cầu",
         {{"Số quyết định trưng cầu", &CaseDetails::decision_number, false},
          {"Ngày quyết định trưng cầu", &CaseDetails::decision_date, false},
          {"Cơ quan trưng cầu", &CaseDetails::requesting_agency, false}}},
        {"Sự việc và khám",
         {{"Ngày giám định", &CaseDetails::assessment_date, false},
          {"Ngày bị thương", &CaseDetails::injury_date, false},
          {"Nơi bị thương", &CaseDetails::injury_place, false},
          {"Tình hình sự việc", &CaseDetails::circumstances, true},
          {"Nghiên cứu hồ sơ, tài liệu", &CaseDetails::records_studied, true},
          {"Ngày khám", &CaseDetails::examination_date, false},
          {"Nơi khám", &CaseDetails::examination_place, false}}},
        {"Tổ chức và kết luận",
         {{"Cơ quan chủ quản", &CaseDetails::managing_body, false},
          {"Tổ chức giám định", &CaseDetails::organisation, false},
          {"Địa chỉ của tổ chức", &CaseDetails::organisation_address, false},
          {"Số kết luận", &CaseDetails::conclusion_number, false},
          {"Nơi lập kết luận", &CaseDetails::conclusion_place, false},
          {"Ngày kết luận", &CaseDetails::conclusion_date, false}}},
        {"Giám định viên",
         {{"Giám định viên", &CaseDetails::assessor, false},
          {"Chức danh", &CaseDetails::assessor_title, false},
          {"Giám định viên thứ hai", &CaseDetails::second_assessor, false},
          {"Chức danh của giám định viên thứ hai", &CaseDetails::second_assessor_title, false},
          {"Người giúp việc", &CaseDetails::helpers, false},
          {"Thủ trưởng tổ chức giám định", &CaseDetails::head_name, false},
          {"Chức vụ của thủ trưởng", &CaseDetails::head_title, false},
          {"Ghi chú", &CaseDetails::notes, true}}},
    };
    return tabs;
}

// The position is the numeric value of AssessmentKind: the constructor selects by the cast enum
// and details() casts the index back. Reordering these labels, or the enum alone, would silently
// change the kind stored.
const char* const KIND_LABELS[] = {"Giám định lần đầu", "Giám định bổ sung", "Giám định lại"};

} // namespace

CaseDetailsDialog::CaseDetailsDialog(const case_model::CaseDetails& details, QWidget* parent)
    : QDialog(parent) {
    ui_kit::apply_window_icon(this);
    setWindowTitle(QStringLiteral("Thông tin vụ việc"));
    setFont(imaging::ui_font(11));
    auto* root = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setAccessibleName(QStringLiteral("Các phần thông tin vụ việc"));
    // Every section's name in sight: the dialog is as wide as its tabs, never a scrolled bar.
    tabs_->setUsesScrollButtons(false);
    root->addWidget(tabs_, 1);

    // Alt and a letter reaches each field of the section shown (Ctrl+Tab goes to the next
    // section), so every section has the whole alphabet for its labels.
    for (const TabDef& tab : tab_defs()) {
        // Handed to each with_mnemonic() call of this page, the combo box and the check box
        // included, so that their letters are chosen together.
        QString taken;
        // Each section scrolls on its own when a small screen leaves it too little room.
        auto* scroll = new QScrollArea(tabs_);
        // Lets the page take the width of the scroll area; otherwise it would stay at its own size
        // and the editors would not grow with the dialog.
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        // Has no parent yet: setWidget() below hands the page, with the editors on it, to the
        // scroll area.
        auto* page = new QWidget;
        auto* form = new QFormLayout(page);
        for (const FieldDef& field : tab.fields) {
            const QString label = QString::fromUtf8(field.label);
            // Exactly one of line and text is set below. editor() and details() test line to tell
            // which, so an entry with neither would make details() follow a null pointer.
            Editor editor{field.member};
            QWidget* widget = nullptr;
            if (field.multiline) {
                // QPlainTextEdit has no maximum length of its own, so a long text is accepted here
                // and cut when details() reads it.
                editor.text = new QPlainTextEdit(details.*field.member, page);
                // Tab goes on to the next field instead of putting a tab character into the text.
                editor.text->setTabChangesFocus(true);
                editor.text->setFixedHeight(80);
                widget = editor.text;
                if (field.member == &CaseDetails::notes)
                    notes_ = editor.text;
            } else {
                editor.line = new QLineEdit(details.*field.member, page);
                // Comes after the text is set, and Qt cuts a longer text at this point, so a
                // detail over the limit is already shortened when the dialog opens.
                editor.line->setMaxLength(case_model::FIELD_MAX_CHARS);
                editor.line->setMinimumWidth(imaging::char_width(editor.line->font(), 32));
                widget = editor.line;
            }
            widget->setAccessibleName(label);
            auto* caption = new QLabel(ui_kit::with_mnemonic(label, taken) + QLatin1Char(':'), page);
            // The letter in the caption moves the focus only through its buddy.
            caption->setBuddy(widget);
            form->addRow(caption, widget);
            editors_.push_back(editor);
            // The row for the kind hangs on this field. kind_ is created nowhere else and
            // details() uses it unchecked, so decision_number must keep a single-line or multiline
            // row in the table; the same holds for assessment_date and records_.
            if (field.member == &CaseDetails::decision_number) {
                kind_ = new QComboBox(page);
                for (const char* kind : KIND_LABELS)
                    kind_->addItem(QString::fromUtf8(kind));
                kind_->setCurrentIndex(static_cast<int>(details.kind));
                kind_->setAccessibleName(QStringLiteral("Loại giám định"));
                auto* kind_caption = new QLabel(
                    ui_kit::with_mnemonic(QStringLiteral("Loại giám định"), taken) + QLatin1Char(':'),
                    page);
                kind_caption->setBuddy(kind_);
                // The decision number's row is already in the form, so row 0 places the kind above
                // it.
                form->insertRow(0, kind_caption, kind_);
            }
            if (field.member == &CaseDetails::assessment_date) {
                records_ = new QCheckBox(ui_kit::with_mnemonic(case_model::ON_RECORDS_LABEL, taken), page);
                records_->setChecked(details.on_records);
                records_->setAccessibleName(case_model::ON_RECORDS_LABEL);
                // The empty label keeps the check box in the column of the editors.
                form->addRow(QString(), records_);
            }
        }
        scroll->setWidget(page);
        tabs_->addTab(scroll, QString::fromUtf8(tab.title));
    }
    // The line edits of the seven details of old, in their order.
    for (const case_model::DetailField& field :
         std::span(case_model::detail_fields()).first(case_model::FIRST_FORM_DETAILS))
        if (field.member != &CaseDetails::notes)
            lines_.push_back(qobject_cast<QLineEdit*>(editor(field.member)));

    ok_ = ui_kit::add_accept_buttons(this, root);
}

// Searches by member pointer and gives null for a member without a row. The constructor uses it to
// fill lines_, which is why that loop runs after editors_ is complete.
QWidget* CaseDetailsDialog::editor(QString CaseDetails::*member) const {
    for (const Editor& e : editors_)
        if (e.member == member)
            return e.line != nullptr ? static_cast<QWidget*>(e.line) : e.text;
    return nullptr;
}

// Starts from a default CaseDetails, not from the one given to the constructor, so a member that
// no widget covers comes back with its default value. Line edits keep to FIELD_MAX_CHARS by
// themselves; the plain text edits are cut to it here.
case_model::CaseDetails CaseDetailsDialog::details() const {
    case_model::CaseDetails d;
    for (const Editor& e : editors_)
        d.*e.member = e.line != nullptr
                          ? e.line->text()
                          : e.text->toPlainText().left(case_model::FIELD_MAX_CHARS);
    d.kind = static_cast<case_model::AssessmentKind>(kind_->currentIndex());
    d.on_records = records_->isChecked();
    return d;
}

// Changes the check box alone, so unsaved edits in the other fields stay as they are.
void CaseDetailsDialog::show_on_records(bool on) {
    records_->setChecked(on);
}

} // namespace main_window
