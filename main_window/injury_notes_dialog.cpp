/*
 * Shows the notes of one injury in a form and, when accepted, puts them back into the case.
 * open_injury_notes() reads the field's text and notes from the model, and the dialog works on its
 * own widgets until accepted, when notes() gathers them for set_notes(). Cancelling therefore
 * changes nothing. The check box decides both whether the three lines about another organisation
 * can be edited and whether they are stored.
 */
#include "main_window/injury_notes_dialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "case_model/case_model.h"
#include "imaging/fonts.h"
#include "ui_kit/dialogs.h"
#include "ui_kit/window_icon.h"

namespace main_window {

namespace {

// Sets the limit after the text, so a longer stored text is cut as it is loaded. The accessible
// name is the label without the caption's colon.
QLineEdit* add_line(QFormLayout* form, const QString& label, const QString& text,
                    QWidget* parent) {
    auto* line = new QLineEdit(text, parent);
    line->setMaxLength(case_model::FIELD_MAX_CHARS);
    line->setMinimumWidth(imaging::char_width(line->font(), 36));
    line->setAccessibleName(label);
    auto* caption = new QLabel(label + QLatin1Char(':'), parent);
    caption->setTextFormat(Qt::PlainText);
    caption->setBuddy(line);
    form->addRow(caption, line);
    return line;
}

} // namespace

InjuryNotesDialog::InjuryNotesDialog(const case_model::InjuryNotes& notes, const QString& title,
                                     QWidget* parent)
    : QDialog(parent) {
    ui_kit::apply_window_icon(this);
    setWindowTitle(QStringLiteral("Mô tả thương tích"));
    setFont(imaging::ui_font(11));
    auto* root = new QVBoxLayout(this);
    auto* heading = new QLabel(title, this);
    // The title carries the text of a grid field, which must not be read as markup.
    heading->setTextFormat(Qt::PlainText);
    heading->setFont(imaging::ui_font(12, true));
    root->addWidget(heading);

    auto* form = new QFormLayout;
    description_ = new QPlainTextEdit(notes.description, this);
    description_->setTabChangesFocus(true);
    description_->setFixedHeight(90);
    description_->setAccessibleName(QStringLiteral("Mô tả"));
    auto* caption = new QLabel(QStringLiteral("&Mô tả:"), this);
    caption->setBuddy(description_);
    form->addRow(caption, description_);
    measurements_ = add_line(form, QStringLiteral("Số đo"), notes.measurements, this);
    note_ = add_line(form, QStringLiteral("Ghi chú"), notes.note, this);

    other_ = new QCheckBox(QStringLiteral("Kết luận của tổ chức giám định khác"), this);
    other_->setAccessibleName(other_->text());
    other_->setToolTip(QStringLiteral("Tỷ lệ được lấy theo số nguyên đã làm tròn (Điều 3.8)."));
    form->addRow(QString(), other_);
    // Without a stored conclusion the three lines are filled from a default one.
    const case_model::OtherConclusion other = notes.other_conclusion.value_or(
        case_model::OtherConclusion{});
    organisation_ = add_line(form, QStringLiteral("Tổ chức giám định"), other.organisation, this);
    number_ = add_line(form, QStringLiteral("Số kết luận"), other.number, this);
    date_ = add_line(form, QStringLiteral("Ngày kết luận"), other.date, this);
    other_->setChecked(notes.other_conclusion.has_value());
    // The signal is connected only on the next line, and an unticked box would not send it anyway,
    // so the first state is set by hand.
    follow_other(other_->isChecked());
    connect(other_, &QCheckBox::toggled, this, &InjuryNotesDialog::follow_other);
    root->addLayout(form);

    ok_ = ui_kit::add_accept_buttons(this, root);
}

// Disabling a line keeps its text: unticking and ticking again before accepting brings the same
// entries back.
void InjuryNotesDialog::follow_other(bool on) {
    for (QLineEdit* line : {organisation_, number_, date_})
        line->setEnabled(on);
}

// With the box unticked other_conclusion stays empty, even if the disabled lines still hold text.
// The description is cut here because its editor has no limit.
case_model::InjuryNotes InjuryNotesDialog::notes() const {
    case_model::InjuryNotes notes;
    notes.description = description_->toPlainText().left(case_model::FIELD_MAX_CHARS);
    notes.measurements = measurements_->text();
    notes.note = note_->text();
    if (other_->isChecked())
        notes.other_conclusion =
            case_model::OtherConclusion{organisation_->text(), number_->text(), date_->text()};
    return notes;
}

InjuryNotesDialog* open_injury_notes(case_model::CaseModel& model, int field, QWidget* parent) {
    if (field < 0 || field >= case_model::FIELD_COUNT)
        return nullptr;
    // Read once: the title does not follow a later change of the field while the dialog is open.
    const QString value = model.text(field).trimmed();
    // Fields count from 0 and the title from 1: field 0 holding "12.5" gives "Thương tích 1:
    // 12.5%".
    const QString title =
        QStringLiteral("Thương tích %1: %2")
            .arg(field + 1)
            .arg(value.isEmpty() ? QStringLiteral("(chưa nhập)") : value + QLatin1Char('%'));
    auto* dialog = new InjuryNotesDialog(model.notes(field), title, parent);
    // The dialog frees itself after closing, so the returned pointer must not be used beyond that.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The case as context: a dialog left open when the case goes writes nowhere.
    QObject::connect(dialog, &QDialog::accepted, &model,
                     [&model, dialog, field] { model.set_notes(field, dialog->notes()); });
    dialog->show();
    return dialog;
}

} // namespace main_window
