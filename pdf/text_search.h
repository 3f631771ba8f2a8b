#pragma once
// Text matching that ignores Vietnamese diacritics, over a page's text as MuPDF extracts it.
// Free of MuPDF so that it can be tested on hand-made lines.

#include <QRectF>
#include <QString>

#include <vector>

namespace pdf {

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

// A page's lines with their characters folded once, so that repeated searches of the page
// only compare. `folded` drops diacritics (for queries typed without them), `lowered` keeps
// them and only ignores case (for queries typed with them).
struct PreparedPage {
    struct Cell {
        char32_t c;
        int line;
        int ch; // -1 for the space that ends a line
    };
    std::vector<TextLine> lines;
    std::vector<Cell> folded;
    std::vector<Cell> lowered;

    // Bytes held, for the bound of a text store.
    std::size_t bytes() const;
};

PreparedPage prepare_page(std::vector<TextLine> lines);

// One hit on a prepared page: its rectangles as search_folded_lines gives them, and the
// line it starts on.
struct PageMatch {
    std::vector<QRectF> rects;
    int line = 0;
};

// The hits of `query`: diacritics ignored on the page's side when the query has none,
// matched exactly (case aside) when it has some. White space as in search_folded_lines.
std::vector<PageMatch> search_prepared(const PreparedPage& page, const QString& query);

// The text of one line, white space canonical.
QString line_text(const TextLine& line);

} // namespace pdf
