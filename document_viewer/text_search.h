#pragma once
// Text matching that ignores Vietnamese diacritics, over a page's text as MuPDF extracts it.
// Free of MuPDF so that it can be tested on hand-made lines.

#include <QRectF>
#include <QString>

#include <vector>

namespace document_viewer {

struct TextChar {
    char32_t c = 0;
    QRectF box; // page points
};

struct TextLine {
    std::vector<TextChar> chars;
};

// Lower case, canonical white space, no combining marks, đ/Đ as d: "Xương  Sọ" -> "xuong  so".
QString fold_for_search(const QString& text);

// True when the text carries a Vietnamese (or any) diacritic or the letter đ/Đ.
bool has_diacritics(const QString& text);

// The hits of `needle` (folded first) in the lines, matched as MuPDF matches: the end of
// a line counts as a space, runs of white space on both sides match each other, matches
// do not overlap. Each hit is the union box of its characters on each line it touches.
std::vector<std::vector<QRectF>> search_folded_lines(const std::vector<TextLine>& lines,
                                                     const QString& needle);

} // namespace document_viewer
