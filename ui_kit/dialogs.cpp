/*
 * Builds the program's message boxes, choice boxes and file choosers, and lets a replacement
 * provider answer in their place. The ask, show, choose and get functions all go through
 * provider(), which returns the installed replacement or else the built-in one. The built-in one
 * overrides show() alone; choose() and file_name() have working bodies in the base class, so a
 * replacement that leaves them out still opens real windows. The chooser's file list passes
 * through a proxy model that rewrites size, type and date in Vietnamese.
 */
#include "ui_kit/dialogs.h"

#include <QBoxLayout>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

#include <new>

namespace ui_kit {

namespace {

class QtDialogProvider final : public DialogProvider {
public:
    // The box lives on the stack and exec() blocks until it is closed. The buttons carry their own
    // Vietnamese labels, so the answer is found by comparing button pointers, not from exec()'s
    // return value.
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
        // Enter presses "Có". Esc or closing the window counts as the escape button "Không", so a
        // dismissed question returns false.
        if (kind == MessageKind::Question) {
            QPushButton* yes = box.addButton(QStringLiteral("Có"), QMessageBox::YesRole);
            QPushButton* no = box.addButton(QStringLiteral("Không"), QMessageBox::NoRole);
            box.setDefaultButton(yes);
            box.setEscapeButton(no);
            box.exec();
            return box.clickedButton() == yes;
        }
        // The one button is both default and escape, so Enter and Esc both close the box.
        QPushButton* close = box.addButton(QStringLiteral("Đóng"), QMessageBox::AcceptRole);
        box.setDefaultButton(close);
        box.setEscapeButton(close);
        box.exec();
        return true;
    }
};

} // namespace

// `added` keeps the order of `buttons`, so a position in it is the index the caller gets back.
int DialogProvider::choose(QWidget* owner, const QString& title, const QString& text,
                           const QStringList& buttons) {
    QMessageBox box(owner);
    box.setWindowTitle(title);
    box.setText(text);
    box.setIcon(QMessageBox::Question);
    QList<QPushButton*> added;
    for (const QString& label : buttons)
        added << box.addButton(label, QMessageBox::ActionRole);
    // front() and back() below need a non-empty list; with no buttons no box is shown and -1 is
    // returned.
    if (added.isEmpty())
        return -1;
    box.setDefaultButton(added.front());
    box.setEscapeButton(added.back());
    box.exec();
    // indexOf gives -1 when the clicked button is none of ours; that is turned into the last
    // index, so with three buttons the answer is 2, the escape choice.
    const auto pressed = added.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
    return pressed < 0 ? static_cast<int>(added.size() - 1) : static_cast<int>(pressed);
}

namespace {

// Qt's file system model writes sizes and dates in the system's locale and takes the type
// of a file from the MIME database, in English where it has no Vietnamese; here they read
// as the rest of the program does.
class VietnameseDetails final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Replaces only the display text of the size, type and date columns. Names, icons and the
    // other roles pass through untouched, as does everything when the source is not a
    // QFileSystemModel.
    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || files == nullptr || index.column() == NAME_COLUMN)
            return QIdentityProxyModel::data(index, role);
        // fileInfo() understands only the source model's own indexes, so the proxy's index is
        // mapped back first.
        const QModelIndex source = mapToSource(index);
        const QFileInfo info = files->fileInfo(source);
        const QLocale vietnamese(QLocale::Vietnamese, QLocale::Vietnam);
        switch (index.column()) {
        case SIZE_COLUMN:
            // Folders get a blank size. For files the unit is 1024-based with one decimal: 1536
            // bytes show as 1,5 of the first unit, with the Vietnamese decimal comma.
            return info.isDir() ? QString()
                                : vietnamese.formattedDataSize(
                                      info.size(), 1, QLocale::DataSizeTraditionalFormat);
        case TYPE_COLUMN:
            return type_of(info);
        case DATE_COLUMN:
            return info.lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }

private:
    // QFileSystemModel's columns.
    static constexpr int NAME_COLUMN = 0;
    static constexpr int SIZE_COLUMN = 1;
    static constexpr int TYPE_COLUMN = 2;
    static constexpr int DATE_COLUMN = 3;

    // The order of the tests matters. isDir() follows links, so a link to a folder reads as a
    // folder; exists() is false for a link whose target is gone, which must be caught before the
    // suffix names a type. The suffix is what follows the last dot, compared in lower case:
    // "a.PDF" is a PDF document, and "a.tar.gz" becomes "Tệp GZ".
    static QString type_of(const QFileInfo& info) {
        if (info.isDir())
            return QStringLiteral("Thư mục");
        if (info.isSymLink() && !info.exists())
            return QStringLiteral("Liên kết hỏng");
        const QString suffix = info.suffix().toLower();
        if (suffix == QLatin1String("ctt"))
            return QStringLiteral("Tệp vụ việc");
        if (suffix == QLatin1String("pdf"))
            return QStringLiteral("Tài liệu PDF");
        if (suffix == QLatin1String("odt"))
            return QStringLiteral("Văn bản OpenDocument");
        if (suffix.isEmpty())
            return QStringLiteral("Tệp");
        return QStringLiteral("Tệp %1").arg(info.suffix().toUpper());
    }
};

} // namespace

void set_up_file_dialog(QFileDialog& dialog, FileAction action) {
    dialog.setAcceptMode(action == FileAction::Open ? QFileDialog::AcceptOpen
                                                    : QFileDialog::AcceptSave);
    // Saving keeps Qt's default file mode, which accepts a name that does not exist yet; opening
    // must insist on an existing file.
    if (action == FileAction::Open)
        dialog.setFileMode(QFileDialog::ExistingFile);
    // Only Qt's own chooser has a model to show through; a native one speaks the system's
    // language itself.
    dialog.setProxyModel(new VietnameseDetails(&dialog));
}

// Cancelling and accepting with nothing selected both give an empty string, so callers need a
// single test.
QString DialogProvider::file_name(FileAction action, QWidget* owner, const QString& title,
                                  const QString& directory, const QString& filter) {
    QFileDialog dialog(owner, title, directory, filter);
    set_up_file_dialog(dialog, action);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

namespace {

// Built on first use and kept until the program ends, so the reference stays valid.
QtDialogProvider& qt_provider() {
    static QtDialogProvider provider;
    return provider;
}

// Null means the built-in provider. It is looked up again at each call, so a change takes effect
// from the next box on.
DialogProvider* current_provider = nullptr;

DialogProvider& provider() {
    if (current_provider != nullptr)
        return *current_provider;
    return qt_provider();
}

} // namespace

// The pointer is only stored: `p` must outlive its use here, or be replaced before it is
// destroyed.
void set_dialog_provider(DialogProvider* p) {
    current_provider = p;
}

bool ask_yes_no(QWidget* owner, const QString& title, const QString& text) {
    return provider().show(MessageKind::Question, owner, title, text);
}

void show_error(QWidget* owner, const QString& title, const QString& text) {
    provider().show(MessageKind::Error, owner, title, text);
}

// Building the title or the box can itself run out of memory. within_memory() calls this after its
// guard has already returned, so a std::bad_alloc let out here would leave the slot.
void show_low_memory(QWidget* owner, const QString& reason) {
    try {
        provider().show(MessageKind::Warning, owner, QStringLiteral("Không đủ bộ nhớ"), reason);
    } catch (const std::bad_alloc&) {
        // Nothing more can be said; the work is kept all the same.
    }
}

// The dialog is the parent of the button box and so deletes it. The row is appended to `layout`,
// so call this after the fields above it are added.
QPushButton* add_accept_buttons(QDialog* dialog, QBoxLayout* layout) {
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* ok = buttons->addButton(QStringLiteral("Đồng ý"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Huỷ"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return ok;
}

void show_warning(QWidget* owner, const QString& title, const QString& text) {
    provider().show(MessageKind::Warning, owner, title, text);
}

void show_info(QWidget* owner, const QString& title, const QString& text) {
    provider().show(MessageKind::Information, owner, title, text);
}

SaveChoice ask_save_changes(QWidget* owner, const QString& title, const QString& text) {
    // The order of these labels fixes the case numbers below, and puts "Lưu" under Enter and "Huỷ"
    // under Esc.
    const QStringList buttons{QStringLiteral("Lưu"), QStringLiteral("Không lưu"),
                              QStringLiteral("Huỷ")};
    switch (provider().choose(owner, title, text, buttons)) {
    case 0:
        return SaveChoice::Save;
    case 1:
        return SaveChoice::Discard;
    // Covers 2 and any unexpected index, such as -1: cancelling is the answer that loses no work.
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
