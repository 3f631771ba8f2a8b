/*
 * Builds annex item ids and turns decimals into text, with one zero-trimming routine behind both
 * the grid's dot form and the comma form of a body-surface share.
 */
#include "rules/cited_value.h"

namespace rules {

QString item_id(int chapter, const QString& code) {
    return QString::number(chapter) + QLatin1Char('.') + code;
}

QString number_text(const engine::Decimal& value) {
    QString text = QString::fromStdString(value.text());
    // Without a dot the zeros carry value: "100" must stay "100".
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

QString percent_text(const engine::Decimal& value) {
    return number_text(value).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral(" %");
}

QString CitedValue::value_text() const {
    return number_text(value);
}

} // namespace rules
