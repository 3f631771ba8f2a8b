#include "engine/text_excerpt.h"

#include <QChar>

namespace engine {

QString quoted_excerpt(QStringView text, qsizetype max_chars) {
    if (text.size() <= max_chars)
        return text.toString();
    qsizetype cut = max_chars;
    // Never half of a surrogate pair.
    if (cut > 0 && text[cut - 1].isHighSurrogate())
        --cut;
    return text.left(cut).toString() + QChar(0x2026);
}

} // namespace engine
