#pragma once
// The one seam through which every message box of the program passes, so tests can
// answer them. Buttons read Vietnamese: "Có", "Không", "Đóng".

#include <QString>
#include <QStringView>

class QWidget;

namespace shell {

enum class MessageKind { Information, Warning, Error, Question };

class DialogProvider {
public:
    virtual ~DialogProvider() = default;
    // Shows a modal box; for a Question returns true on "Có". Other kinds return true.
    virtual bool show(MessageKind kind, QWidget* owner, const QString& title,
                      const QString& text) = 0;
};

// Replaces the provider; nullptr restores the real message boxes. Not owned.
void set_dialog_provider(DialogProvider* provider);

bool ask_yes_no(QWidget* owner, const QString& title, const QString& text);
void show_error(QWidget* owner, const QString& title, const QString& text);
void show_warning(QWidget* owner, const QString& title, const QString& text);
void show_info(QWidget* owner, const QString& title, const QString& text);

// Longest user or file text quoted whole in a message; a box must stay on the screen.
inline constexpr qsizetype QUOTE_MAX_CHARS = 200;

// The text to quote: as it is when short, else its first `max_chars` characters and "…".
QString quoted_excerpt(QStringView text, qsizetype max_chars = QUOTE_MAX_CHARS);

} // namespace shell
