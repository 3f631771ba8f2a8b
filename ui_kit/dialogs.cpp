#include "ui_kit/dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <new>

namespace ui_kit {

namespace {

class QtDialogProvider final : public DialogProvider {
public:
    bool show(MessageKind kind, QWidget* owner, const QString& title,
              const QString& text) override {
        QMessageBox box(owner);
        box.setWindowTitle(title);
        // Texts quote what a user typed or a file held: never read as markup.
        box.setTextFormat(Qt::PlainText);
        box.setText(text);
        switch (kind) {
        case MessageKind::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MessageKind::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case MessageKind::Error:
            box.setIcon(QMessageBox::Critical);
            break;
        case MessageKind::Question:
            box.setIcon(QMessageBox::Question);
            break;
        }
        if (kind == MessageKind::Question) {
            QPushButton* yes = box.addButton(QStringLiteral("Có"), QMessageBox::YesRole);
            QPushButton* no = box.addButton(QStringLiteral("Không"), QMessageBox::NoRole);
            box.setDefaultButton(yes);
            box.setEscapeButton(no);
            box.exec();
            return box.clickedButton() == yes;
        }
        QPushButton* close = box.addButton(QStringLiteral("Đóng"), QMessageBox::AcceptRole);
        box.setDefaultButton(close);
        box.setEscapeButton(close);
        box.exec();
        return true;
    }
};

} // namespace

int DialogProvider::choose(QWidget* owner, const QString& title, const QString& text,
                           const QStringList& buttons) {
    QMessageBox box(owner);
    box.setWindowTitle(title);
    box.setText(text);
    box.setIcon(QMessageBox::Question);
    QList<QPushButton*> added;
    for (const QString& label : buttons)
        added << box.addButton(label, QMessageBox::ActionRole);
    if (added.isEmpty())
        return -1;
    box.setDefaultButton(added.front());
    box.setEscapeButton(added.back());
    box.exec();
    const auto pressed = added.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
    return pressed < 0 ? static_cast<int>(added.size() - 1) : static_cast<int>(pressed);
}

QString DialogProvider::file_name(FileAction action, QWidget* owner, const QString& title,
                                  const QString& directory, const QString& filter) {
    return action == FileAction::Open
               ? QFileDialog::getOpenFileName(owner, title, directory, filter)
               : QFileDialog::getSaveFileName(owner, title, directory, filter);
}

namespace {

QtDialogProvider& qt_provider() {
    static QtDialogProvider provider;
    return provider;
}

DialogProvider* current_provider = nullptr;

DialogProvider& provider() {
    if (current_provider != nullptr)
        return *current_provider;
    return qt_provider();
}

} // namespace

void set_dialog_provider(DialogProvider* p) {
    current_provider = p;
}

bool ask_yes_no(QWidget* owner, const QString& title, const QString& text) {
    return provider().show(MessageKind::Question, owner, title, text);
}

void show_error(QWidget* owner, const QString& title, const QString& text) {
    provider().show(MessageKind::Error, owner, title, text);
}

void show_low_memory(QWidget* owner, const QString& reason) {
    try {
        provider().show(MessageKind::Warning, owner, QStringLiteral("Không đủ bộ nhớ"), reason);
    } catch (const std::bad_alloc&) {
        // Nothing more can be said; the work is kept all the same.
    }
}

void show_warning(QWidget* owner, const QString& title, const QString& text) {
    provider().show(MessageKind::Warning, owner, title, text);
}

void show_info(QWidget* owner, const QString& title, const QString& text) {
    provider().show(MessageKind::Information, owner, title, text);
}

SaveChoice ask_save_changes(QWidget* owner, const QString& title, const QString& text) {
    const QStringList buttons{QStringLiteral("Lưu"), QStringLiteral("Không lưu"),
                              QStringLiteral("Huỷ")};
    switch (provider().choose(owner, title, text, buttons)) {
    case 0:
        return SaveChoice::Save;
    case 1:
        return SaveChoice::Discard;
    default:
        return SaveChoice::Cancel;
    }
}

int choose(QWidget* owner, const QString& title, const QString& text, const QStringList& buttons) {
    return provider().choose(owner, title, text, buttons);
}

QString get_open_file_name(QWidget* owner, const QString& title, const QString& directory,
                           const QString& filter) {
    return provider().file_name(FileAction::Open, owner, title, directory, filter);
}

QString get_save_file_name(QWidget* owner, const QString& title, const QString& directory,
                           const QString& filter) {
    return provider().file_name(FileAction::Save, owner, title, directory, filter);
}


} // namespace ui_kit
