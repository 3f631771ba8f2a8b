#pragma once
// Text matching that ignores Vietnamese diacritics, over a page's text as MuPDF extracts it.
// Free of MuPDF so that it can be tested on hand-made lines.

#include <QRectF>
#include <QString>

#include <cstdint>
#include <string>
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

// A page's text as a search store keeps it: every line's characters one after another with
// their boxes in single precision (as MuPDF has them), about 20 bytes a character. The folded
// forms are made again by each search; that costs little beside keeping them.
struct PreparedPage {
    struct Box {
        float x0, y0, x1, y1;
        QRectF rect() const { return QRectF(QPointF(x0, y0), QPointF(x1, y1)); }
    };
    std::u32string chars;
    std::vector<Box> boxes;            // one per character
    std::vector<std::uint32_t> starts; // where each line begins in chars, then chars.size()

    int line_count() const { return static_cast<int>(starts.empty() ? 0 : starts.size() - 1); }
    std::size_t line_size(int line) const;
    QRectF box(int line, std::size_t ch) const;
    // The union of the line's boxes; empty for an empty line.
    QRectF line_box(int line) const;
    // The line's text, white space canonical.
    QString line_text(int line) const;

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
