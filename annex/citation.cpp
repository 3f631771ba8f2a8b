#include "annex/citation.h"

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
        full += QStringLiteral(" (") + citation.rate_text + QStringLiteral("%)");
    return full;
}

} // namespace annex
