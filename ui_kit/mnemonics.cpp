/*
 * Puts "&" into label texts so that each gets its own Alt letter, with the caller's `taken` string
 * carrying the used letters from one label to the next.
 */
#include "ui_kit/mnemonics.h"

namespace ui_kit {

namespace {

// Accented letters and "Đ" fall outside both ranges.
bool typeable(QChar c) {
    const char16_t u = c.toUpper().unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
}

bool has_mnemonic(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return true;
        ++i; // "&&" is a literal ampersand
    }
    return false;
}

} // namespace

QString with_mnemonic(const QString& text, QString& taken) {
    if (has_mnemonic(text))
        return text;
    const auto free_at = [&](qsizetype i) {
        return typeable(text[i]) && !taken.contains(text[i].toUpper());
    };
    qsizetype chosen = -1;
    // Word starts come first: with "S" taken, "Số hồ sơ" becomes "Số &hồ sơ". The second loop runs
    // only if this one found nothing.
    for (qsizetype i = 0; i < text.size() && chosen < 0; ++i)
        if ((i == 0 || !text[i - 1].isLetterOrNumber()) && free_at(i))
            chosen = i;
    for (qsizetype i = 0; i < text.size() && chosen < 0; ++i)
        if (free_at(i))
            chosen = i;
    if (chosen < 0)
        return text;
    taken += text[chosen].toUpper();
    QString out = text;
    out.insert(chosen, QLatin1Char('&'));
    return out;
}

} // namespace ui_kit
