#pragma once
// Text from a file or a user, shown where Qt would guess rich text (tooltips): text that
// could be taken for markup is escaped, so that it reads exactly as written and no markup
// or image in it is ever loaded.

#include <QString>
#include <QTextDocument>

namespace ui_kit {

// A tooltip that shows `text` literally, line breaks kept.
inline QString plain_tool_tip(const QString& text) {
    if (!Qt::mightBeRichText(text))
        return text;
    // A paragraph tag makes Qt take the whole as rich text, so the escaped text shows as is.
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() +
           QStringLiteral("</p>");
}

} // namespace ui_kit
