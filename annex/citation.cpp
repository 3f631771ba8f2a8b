/*
 * Builds the texts that cite an item: citation_place() gives the chapter and code, with the mark
 * and factor when they apply, and the line and full forms append the item's text to it.
 */
#include "annex/citation.h"

#include <QRegularExpression>

namespace annex {

QString citation_place(const Citation& citation) {
    QString place = QStringLiteral("Chương %1, mục %2").arg(citation.chapter).arg(citation.code);
    if (citation.outside_annex)
        place = OUTSIDE_ANNEX_MARK + QLatin1Char(' ') + place;
    if (!citation.factor_text.isEmpty())
        place += QLatin1Char(' ') + citation.factor_text;
    return place;
}

QString citation_line(const Citation& citation) {
    return citation_place(citation) + QStringLiteral(" — ") + citation.text;
}

QString citation_full(const Citation& citation) {
    QString full = citation_place(citation) + QStringLiteral(": ") + citation.text;
    if (!citation.rate_text.isEmpty())
        full += QStringLiteral(" (") + rate_range_text(citation.rate_text) + QStringLiteral("%)");
    return full;
}

QString rate_range_text(const QString& rate_text) {
    // Anchored at both ends, so "61%" or an empty cell fails and the text comes back untouched,
    // since only the local bounds are edited.
    static const QRegularExpression number(QStringLiteral("^\\d+(?:[.,]\\d+)?$"));
    static const QRegularExpression dash(QStringLiteral("\\s*[-\u2013]\\s*"));
    // "0.5 - 1" splits into "0.5" and "1" and ends as "0,5 – 1"; a lone "41" is one bound and
    // stays "41".
    QStringList bounds = rate_text.trimmed().split(dash);
    if (bounds.size() > 2)
        return rate_text;
    for (QString& bound : bounds) {
        if (!number.match(bound).hasMatch())
            return rate_text;
        bound.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    return bounds.join(QStringLiteral(" \u2013 "));
}

} // namespace annex
