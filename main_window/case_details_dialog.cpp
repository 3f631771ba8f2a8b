#include "main_window/case_details_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/fonts.h"
#include "shell/resources.h"

namespace main_window {

CaseDetailsDialog::CaseDetailsDialog(const case_file::CaseDetails& details, QWidget* parent)
    : QDialog(parent) {
    shell::apply_tk_icon(this);
    setWindowTitle(QStringLiteral("Thông tin vụ việc"));
    setFont(shell::ui_font(11));
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    for (const case_file::DetailField& field : case_file::detail_fields()) {
        const QString label = QString::fromUtf8(field.label);
        QWidget* editor = nullptr;
        if (field.member == &case_file::CaseDetails::ghi_chu) {
            _notes = new QPlainTextEdit(details.ghi_chu, this);
            _notes->setTabChangesFocus(true);
            _notes->setFixedHeight(90);
            editor = _notes;
        } else {
            auto* line = new QLineEdit(details.*field.member, this);
            line->setMaxLength(case_file::FIELD_MAX_CHARS);
            line->setMinimumWidth(shell::char_width(line->font(), 32));
            _lines.push_back(line);
            editor = line;
        }
        editor->setAccessibleName(label);
        auto* caption = new QLabel(label + QLatin1Char(':'), this);
        caption->setBuddy(editor);
        form->addRow(caption, editor);
    }
    _records = new QCheckBox(case_file::TREN_HO_SO_LABEL, this);
    _records->setChecked(details.tren_ho_so);
    _records->setAccessibleName(case_file::TREN_HO_SO_LABEL);
    form->addRow(QString(), _records);
    root->addLayout(form);

    auto* buttons = new QDialogButtonBox(this);
    _ok = buttons->addButton(QStringLiteral("Đồng ý"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Huỷ"), QDialogButtonBox::RejectRole);
    _ok->setDefault(true);
    connect(_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    root->addWidget(buttons);
}

case_file::CaseDetails CaseDetailsDialog::details() const {
    case_file::CaseDetails d;
    std::size_t line = 0;
    for (const case_file::DetailField& field : case_file::detail_fields()) {
        if (field.member == &case_file::CaseDetails::ghi_chu)
            d.ghi_chu = _notes->toPlainText().left(case_file::FIELD_MAX_CHARS);
        else
            d.*field.member = _lines[line++]->text();
    }
    d.tren_ho_so = _records->isChecked();
    return d;
}

} // namespace main_window
