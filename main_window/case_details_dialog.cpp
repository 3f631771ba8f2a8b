#include "main_window/case_details_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <span>

#include "imaging/fonts.h"
#include "files/resource_paths.h"
#include "ui_kit/mnemonics.h"
#include "ui_kit/window_icon.h"

namespace main_window {

namespace {

// The form shows the first seven details; the others are kept as they are.
std::span<const case_model::DetailField> shown_fields() {
    return std::span(case_model::detail_fields()).first(case_model::FIRST_FORM_DETAILS);
}

} // namespace

CaseDetailsDialog::CaseDetailsDialog(const case_model::CaseDetails& details, QWidget* parent)
    : QDialog(parent), original_(details) {
    ui_kit::apply_window_icon(this);
    setWindowTitle(QStringLiteral("Thông tin vụ việc"));
    setFont(imaging::ui_font(11));
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // Alt and a letter of its label reaches each field; the buttons keep Enter and Esc.
    QString taken;
    for (const case_model::DetailField& field : shown_fields()) {
        const QString label = QString::fromUtf8(field.label);
        QWidget* editor = nullptr;
        if (field.member == &case_model::CaseDetails::notes) {
            notes_ = new QPlainTextEdit(details.notes, this);
            notes_->setTabChangesFocus(true);
            notes_->setFixedHeight(90);
            editor = notes_;
        } else {
            auto* line = new QLineEdit(details.*field.member, this);
            line->setMaxLength(case_model::FIELD_MAX_CHARS);
            line->setMinimumWidth(imaging::char_width(line->font(), 32));
            lines_.push_back(line);
            editor = line;
        }
        editor->setAccessibleName(label);
        auto* caption = new QLabel(ui_kit::with_mnemonic(label, taken) + QLatin1Char(':'), this);
        caption->setBuddy(editor);
        form->addRow(caption, editor);
    }
    records_ = new QCheckBox(ui_kit::with_mnemonic(case_model::ON_RECORDS_LABEL, taken), this);
    records_->setChecked(details.on_records);
    records_->setAccessibleName(case_model::ON_RECORDS_LABEL);
    form->addRow(QString(), records_);
    root->addLayout(form);

    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(QStringLiteral("Đồng ý"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Huỷ"), QDialogButtonBox::RejectRole);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    root->addWidget(buttons);
}

case_model::CaseDetails CaseDetailsDialog::details() const {
    case_model::CaseDetails d = original_;
    std::size_t line = 0;
    for (const case_model::DetailField& field : shown_fields()) {
        if (field.member == &case_model::CaseDetails::notes)
            d.notes = notes_->toPlainText().left(case_model::FIELD_MAX_CHARS);
        else
            d.*field.member = lines_[line++]->text();
    }
    d.on_records = records_->isChecked();
    return d;
}

void CaseDetailsDialog::show_on_records(bool on) {
    records_->setChecked(on);
}

} // namespace main_window
