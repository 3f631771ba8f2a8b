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

// A page's text as a search store keeps it, about 10 bytes a character: the characters in
// UTF-16 units (one a character; those outside the BMP kept aside), each character's left
// and right in single precision (as MuPDF has them), and the top and bottom once a line
// where all its characters share them, as MuPDF gives a line of one font size. A line
// whose characters differ keeps each one's. The folded forms are made again by each
// search; that costs little beside keeping them.
class PreparedPage {
public:
    int line_count() const { return lines_.empty() ? 0 : static_cast<int>(lines_.size() - 1); }
    std::size_t line_size(int line) const;
    char32_t at(int line, std::size_t ch) const;
    QRectF box(int line, std::size_t ch) const;
    // The union of the line's boxes; empty for an empty line.
    QRectF line_box(int line) const;
    // The line's text, white space canonical.
    QString line_text(int line) const;

    // Bytes held, for the bound of a text store.
    std::size_t bytes() const;

private:
    friend PreparedPage prepare_page(std::vector<TextLine> lines);

    // Stands in `chars_` for a character kept in `wide_`: a lone surrogate, which no
    // character of the text is.
    static constexpr char16_t WIDE = 0xD800;
    static constexpr std::uint32_t SHARED = 0xFFFFFFFF;
    struct Span {
        float x0, x1;
    };
    struct Line {
        std::uint32_t start; // the first character in chars_
        float y0, y1;        // every character's, when own_ys is SHARED
        std::uint32_t own_ys; // else where the characters' tops and bottoms begin in ys_
    };

    std::u16string chars_;
    std::vector<std::pair<std::uint32_t, char32_t>> wide_; // by index in chars_
    std::vector<Span> spans_;                             // one per character
    std::vector<Line> lines_;                             // then one that starts at the end
    std::vector<float> ys_;                               // top, bottom of each such character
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
