#pragma once
// The one seam through which every message box of the program passes, so tests can
// answer them. Buttons read Vietnamese: "Có", "Không", "Đóng"; file choosers pass here too.

#include <QString>
#include <QStringList>

#include "files/low_memory.h"

class QBoxLayout;
class QDialog;
class QFileDialog;
class QPushButton;
class QWidget;

namespace ui_kit {

enum class MessageKind { Information, Warning, Error, Question };
enum class FileAction { Open, Save };
enum class SaveChoice { Save, Discard, Cancel };

class DialogProvider {
public:
    virtual ~DialogProvider() = default;
    // Shows a modal box; for a Question returns true on "Có". Other kinds return true.
    virtual bool show(MessageKind kind, QWidget* owner, const QString& title,
                      const QString& text) = 0;
    // A question with its own buttons, first the default; returns the index of the one
    // pressed, the last (the escape button) when the box is closed otherwise.
    virtual int choose(QWidget* owner, const QString& title, const QString& text,
                       const QStringList& buttons);
    // A file to open or save; empty when the user cancelled.
    virtual QString file_name(FileAction action, QWidget* owner, const QString& title,
                              const QString& directory, const QString& filter);
};

// The program's file chooser: Qt's own, with its details (size, type, date) in Vietnamese
// whatever the system's language. The real provider shows this one.
void set_up_file_dialog(QFileDialog& dialog, FileAction action);

// Replaces the provider; nullptr restores the real message boxes. Not owned.
void set_dialog_provider(DialogProvider* provider);

// The "Đồng ý" / "Huỷ" row of an editing dialog, wired to accept and reject; returns the
// default button "Đồng ý".
QPushButton* add_accept_buttons(QDialog* dialog, QBoxLayout* layout);

bool ask_yes_no(QWidget* owner, const QString& title, const QString& text);
void show_error(QWidget* owner, const QString& title, const QString& text);
void show_warning(QWidget* owner, const QString& title, const QString& text);
void show_info(QWidget* owner, const QString& title, const QString& text);
// "Lưu" / "Không lưu" / "Huỷ" before unsaved work would be lost.
SaveChoice ask_save_changes(QWidget* owner, const QString& title, const QString& text);
// A question with its own buttons, the first the default and the last the one Esc presses;
// returns the index of the button pressed.
int choose(QWidget* owner, const QString& title, const QString& text, const QStringList& buttons);
QString get_open_file_name(QWidget* owner, const QString& title, const QString& directory,
                           const QString& filter);
QString get_save_file_name(QWidget* owner, const QString& title, const QString& directory,
                           const QString& filter);

// Says over `owner` that heavy work found no memory; `reason` is files::low_memory_reason's.
// Never throws: with the memory still short, the box may not show.
void show_low_memory(QWidget* owner, const QString& reason);

// Runs `work`, heavy work the user started (called inside the slot: an exception must not
// reach Qt's event loop). When the memory runs out it tells the user and returns false; the
// work leaves the case as it was.
template <typename Work>
bool within_memory(QWidget* owner, files::HeavyWork what, Work&& work) {
    const files::Status done = files::guard_memory(what, [&] { work(); });
    if (!done)
        show_low_memory(owner, done.reason());
    return done.ok();
}

} // namespace ui_kit
