/*
 * Finds a query in a page's text by flattening the lines into one run of folded characters,
 * matching on that run and mapping each match back to boxes. The query must go through the same
 * kind of fold as the run, or equal letters would not compare equal. Raw lines and the compact
 * form built by prepare_page share the same templates through two small adapters. The memo of
 * folded characters outlives a call, but is per thread, so searches on different threads do not
 * touch each other's.
 */
#include "pdf/text_search.h"

#include <QList>

#include <algorithm>

#include <string>
#include <unordered_map>

namespace pdf {

namespace {

// White space as MuPDF's search sees it.
char32_t canon_space(char32_t c) {
    switch (c) {
    case 0xA0:
    case 0x2028:
    case 0x2029:
    case U'\r':
    case U'\n':
    case U'\t':
        return U' ';
    default:
        return c;
    }
}

bool is_mark(char32_t c) {
    const QChar::Category cat = QChar::category(c);
    return cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining ||
           cat == QChar::Mark_Enclosing;
}

// Appends the folded form of one character: nothing for a lone combining mark.
void fold_char(char32_t c, std::u32string& out) {
    // Must come before the ASCII test: a no-break space becomes a plain space here and leaves by
    // the short path.
    c = canon_space(c);
    if (c < 0x80) {
        out += (c >= U'A' && c <= U'Z') ? c - U'A' + U'a' : c;
        return;
    }
    // Unicode gives đ no decomposition, so the general path below would keep it as a letter of its
    // own.
    if (c == U'đ' || c == U'Đ') {
        out += U'd';
        return;
    }
    // ệ decomposes to e and two combining marks; the marks are dropped and e is left. A character
    // can also yield several letters, as a Hangul syllable does, which is why the result is
    // appended to a string.
    const QString decomposed = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D);
    for (char32_t u : decomposed.toUcs4()) {
        if (!is_mark(u))
            out += QChar::toLower(u);
    }
}

std::u32string fold(const QString& text) {
    std::u32string out;
    for (char32_t c : text.toUcs4())
        fold_char(c, out);
    return out;
}

// A character of the folded text: its letter, and the line and character it came from
// (-1 for the space that ends a line).
struct Cell {
    char32_t c;
    int line;
    int ch;
};

// Appends the character with only its case ignored, as MuPDF's own search compares.
void lower_char(char32_t c, std::u32string& out) {
    c = canon_space(c);
    out += c < 0x80 ? ((c >= U'A' && c <= U'Z') ? c - U'A' + U'a' : c) : QChar::toLower(c);
}

std::u32string lower(const QString& text) {
    std::u32string out;
    // Composed over the whole string first, because lower_char sees one character at a time: an e
    // typed with separate marks becomes the single ệ it is compared as.
    for (char32_t c : text.normalized(QString::NormalizationForm_C).toUcs4())
        lower_char(c, out);
    return out;
}

// End (exclusive) of a match of `needle` starting at `at`, or -1.
long match_at(const std::vector<Cell>& cells, std::size_t at, const std::u32string& needle) {
    std::size_t h = at;
    std::size_t k = 0;
    while (k < needle.size() && h < cells.size() && cells[h].c == needle[k]) {
        // One space in the needle uses up the whole run of spaces on both sides, so "a b" matches
        // the cells of "a", two spaces, "b" and the end returned is at + 4.
        if (needle[k] == U' ') {
            ++h;
            ++k;
            while (h < cells.size() && cells[h].c == U' ')
                ++h;
            while (k < needle.size() && needle[k] == U' ')
                ++k;
        } else {
            ++h;
            ++k;
        }
    }
    // Running out of cells before the needle is used up is no match.
    return k == needle.size() ? static_cast<long>(h) : -1;
}

using FoldOne = void (*)(char32_t, std::u32string&);

// The folded form of each character met, kept per thread: a text repeats few distinct
// letters, and each is decomposed once.
const std::u32string& folded_once(char32_t c, FoldOne fold_one) {
    // One table per fold, since the same character differs between them: ệ gives e under fold_char
    // and stays ệ under lower_char. A third fold would need its own table, as anything but
    // fold_char lands in the second.
    thread_local std::unordered_map<char32_t, std::u32string> memo[2];
    auto& table = memo[fold_one == &fold_char ? 0 : 1];
    auto [it, fresh] = table.try_emplace(c);
    // An empty string is a valid result, for a combining mark, so the insertion and not emptiness
    // tells whether the fold has run. The reference returned stays valid when the table grows, as
    // unordered_map does not move its elements.
    if (fresh)
        fold_one(c, it->second);
    return it->second;
}

// `Text` gives line_count(), line_size(line) and at(line, ch).
template <typename Text>
std::vector<Cell> fold_cells(const Text& text, FoldOne fold_one) {
    std::vector<Cell> cells;
    // An estimate for the reserve: one cell a character and one for each line's end, though a
    // character may fold to none or several.
    std::size_t total = 0;
    for (int li = 0; li < text.line_count(); ++li)
        total += text.line_size(li) + 1;
    cells.reserve(total);
    for (int li = 0; li < text.line_count(); ++li) {
        const std::size_t n = text.line_size(li);
        for (std::size_t ci = 0; ci < n; ++ci)
            for (char32_t f : folded_once(text.at(li, ci), fold_one))
                cells.push_back({f, li, static_cast<int>(ci)});
        // This space lets a match run on into the next line; -1 marks that it has no box to ask
        // for.
        cells.push_back({U' ', li, -1});
    }
    return cells;
}

// `Text` gives box(line, ch) too.
template <typename Text>
std::vector<PageMatch> search_cells(const Text& text, const std::vector<Cell>& cells,
                                    const std::u32string& n) {
    std::vector<PageMatch> hits;
    // An empty needle has no first character to compare, and a match of no length would never move
    // the scan forward.
    if (n.empty())
        return hits;
    std::size_t i = 0;
    while (i < cells.size()) {
        // Most positions fail on their first character; skip them without a call.
        if (cells[i].c != n.front()) {
            ++i;
            continue;
        }
        const long end = match_at(cells, i, n);
        if (end < 0) {
            ++i;
            continue;
        }
        PageMatch match;
        // Taken from the first cell, so a needle that begins with a space can start on the space
        // ending one line while its first rectangle lies on a later one.
        match.line = cells[i].line;
        int rect_line = -1;
        int last_ch = -1;
        for (auto j = i; j < static_cast<std::size_t>(end); ++j) {
            const Cell& cell = cells[j];
            // Skips line-end spaces, and further cells of a character that folded to several,
            // whose box is already in.
            if (cell.ch < 0 || (cell.line == rect_line && cell.ch == last_ch))
                continue;
            const QRectF box = text.box(cell.line, static_cast<std::size_t>(cell.ch));
            // Cells come in line order, so a change of line opens a new rectangle and it is never
            // returned to.
            if (cell.line != rect_line) {
                match.rects.push_back(box);
                rect_line = cell.line;
            } else {
                match.rects.back() = match.rects.back().united(box);
            }
            last_ch = cell.ch;
        }
        // A needle of spaces alone can match just line ends, which leaves nothing to show.
        if (!match.rects.empty())
            hits.push_back(std::move(match));
        // Continuing at the end keeps hits apart: "aa" in "aaaa" gives two, not three. The end
        // lies past i because the first character matched.
        i = static_cast<std::size_t>(end);
    }
    return hits;
}

// Extracted lines seen through the same calls as a prepared page.
struct LinesText {
    // Held by reference: the lines must outlive the adapter.
    const std::vector<TextLine>& lines;
    int line_count() const { return static_cast<int>(lines.size()); }
    std::size_t line_size(int li) const { return lines[static_cast<std::size_t>(li)].chars.size(); }
    char32_t at(int li, std::size_t ci) const { return lines[static_cast<std::size_t>(li)].chars[ci].c; }
    const QRectF& box(int li, std::size_t ci) const {
        return lines[static_cast<std::size_t>(li)].chars[ci].box;
    }
};

// Returns boxes by value, since a prepared page builds each one from its stored floats.
struct PageText {
    const PreparedPage& page;
    int line_count() const { return page.line_count(); }
    std::size_t line_size(int li) const { return page.line_size(li); }
    char32_t at(int li, std::size_t ci) const { return page.at(li, ci); }
    QRectF box(int li, std::size_t ci) const { return page.box(li, ci); }
};

} // namespace

QString fold_for_search(const QString& text) {
    const std::u32string f = fold(text);
    return QString::fromUcs4(f.data(), static_cast<qsizetype>(f.size()));
}

bool has_diacritics(const QString& text) {
    for (char32_t c : text.toUcs4()) {
        if (c < 0x80)
            continue;
        // Tested by itself because đ decomposes to no mark.
        if (c == U'đ' || c == U'Đ')
            return true;
        const QString decomposed =
            QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D);
        for (char32_t u : decomposed.toUcs4()) {
            if (is_mark(u))
                return true;
        }
    }
    return false;
}

std::vector<std::vector<QRectF>> search_folded_lines(const std::vector<TextLine>& lines,
                                                     const QString& needle) {
    std::vector<std::vector<QRectF>> hits;
    const LinesText text{lines};
    for (PageMatch& m : search_cells(text, fold_cells(text, fold_char), fold(needle)))
        hits.push_back(std::move(m.rects));
    return hits;
}

std::size_t PreparedPage::line_size(int line) const {
    const auto l = static_cast<std::size_t>(line);
    // Works for the last line too, thanks to the closing entry of prepare_page: lines of 3 and 2
    // characters have starts 0, 3 and 5, so the second holds 5 - 3 = 2.
    return lines_[l + 1].start - lines_[l].start;
}

char32_t PreparedPage::at(int line, std::size_t ch) const {
    const std::size_t i = lines_[static_cast<std::size_t>(line)].start + ch;
    const char16_t c = chars_[i];
    if (c != WIDE)
        return c;
    // The binary search relies on wide_ being in rising index order. The result needs no check for
    // the end, because prepare_page adds an entry for each WIDE it writes.
    const auto it = std::lower_bound(
        wide_.begin(), wide_.end(), static_cast<std::uint32_t>(i),
        [](const std::pair<std::uint32_t, char32_t>& w, std::uint32_t at) { return w.first < at; });
    return it->second;
}

QRectF PreparedPage::box(int line, std::size_t ch) const {
    const Line& l = lines_[static_cast<std::size_t>(line)];
    const Span& x = spans_[l.start + ch];
    if (l.own_ys == SHARED)
        return QRectF(QPointF(x.x0, l.y0), QPointF(x.x1, l.y1));
    // Two floats a character: with own_ys 10, character 3 has its top at 16 and its bottom at 17.
    const float* y = &ys_[l.own_ys + 2 * ch];
    return QRectF(QPointF(x.x0, y[0]), QPointF(x.x1, y[1]));
}

QRectF PreparedPage::line_box(int line) const {
    const std::size_t n = line_size(line);
    // Without this, box(line, 0) would read past the line's own characters.
    if (n == 0)
        return {};
    QRectF united = box(line, 0);
    for (std::size_t ch = 1; ch < n; ++ch)
        united = united.united(box(line, ch));
    return united;
}

QString PreparedPage::line_text(int line) const {
    QString text;
    const std::size_t n = line_size(line);
    for (std::size_t ch = 0; ch < n; ++ch) {
        const char32_t c = canon_space(at(line, ch));
        // A character outside the BMP takes two QChars, so an index into this text need not be a
        // character index.
        text += QString::fromUcs4(&c, 1);
    }
    return text;
}

std::size_t PreparedPage::bytes() const {
    // Counts capacity, the memory really reserved, rather than the size in use.
    return sizeof(PreparedPage) + chars_.capacity() * sizeof(char16_t) +
           wide_.capacity() * sizeof(wide_[0]) + spans_.capacity() * sizeof(Span) +
           lines_.capacity() * sizeof(Line) + ys_.capacity() * sizeof(float);
}

PreparedPage prepare_page(std::vector<TextLine> lines) {
    PreparedPage page;
    std::size_t total = 0;
    for (const TextLine& line : lines)
        total += line.chars.size();
    page.chars_.reserve(total);
    page.spans_.reserve(total);
    page.lines_.reserve(lines.size() + 1);
    for (const TextLine& line : lines) {
        const auto start = static_cast<std::uint32_t>(page.chars_.size());
        PreparedPage::Line kept{start, 0.0F, 0.0F, PreparedPage::SHARED};
        if (!line.chars.empty()) {
            kept.y0 = static_cast<float>(line.chars.front().box.top());
            kept.y1 = static_cast<float>(line.chars.front().box.bottom());
        }
        for (const TextChar& tc : line.chars) {
            const QRectF& b = tc.box;
            // Compared after the cast, in the precision that is stored. The 0 just marks the line
            // as not SHARED; its real offset is set once all characters are seen.
            if (static_cast<float>(b.top()) != kept.y0 ||
                static_cast<float>(b.bottom()) != kept.y1)
                kept.own_ys = 0;
            // Surrogate values go to wide_ as well, so WIDE in chars_ always means a kept-aside
            // character.
            if (tc.c < 0xD800 || (tc.c > 0xDFFF && tc.c <= 0xFFFF)) {
                page.chars_.push_back(static_cast<char16_t>(tc.c));
            } else {
                // Must precede the push to chars_, whose size is at this point the character's
                // index.
                page.wide_.emplace_back(static_cast<std::uint32_t>(page.chars_.size()), tc.c);
                page.chars_.push_back(PreparedPage::WIDE);
            }
            page.spans_.push_back({static_cast<float>(b.left()), static_cast<float>(b.right())});
        }
        if (kept.own_ys != PreparedPage::SHARED) {
            kept.own_ys = static_cast<std::uint32_t>(page.ys_.size());
            for (const TextChar& tc : line.chars) {
                page.ys_.push_back(static_cast<float>(tc.box.top()));
                page.ys_.push_back(static_cast<float>(tc.box.bottom()));
            }
        }
        page.lines_.push_back(kept);
    }
    // The closing entry gives the last line its end. An empty page has this one alone, which
    // line_count reports as 0.
    page.lines_.push_back({static_cast<std::uint32_t>(page.chars_.size()), 0.0F, 0.0F,
                           PreparedPage::SHARED});
    // These two grew without a reserve, and their spare capacity would count in bytes().
    page.wide_.shrink_to_fit();
    page.ys_.shrink_to_fit();
    return page;
}

std::vector<PageMatch> search_prepared(const PreparedPage& page, const QString& query) {
    const PageText text{page};
    // Both sides take the same fold: "xuong" finds "Xương" through fold_char, while "xương" goes
    // through lower_char and does not find "xuong".
    if (has_diacritics(query))
        return search_cells(text, fold_cells(text, lower_char), lower(query));
    return search_cells(text, fold_cells(text, fold_char), fold(query));
}

QString line_text(const TextLine& line) {
    QString text;
    for (const TextChar& tc : line.chars) {
        const char32_t c = canon_space(tc.c);
        text += QString::fromUcs4(&c, 1);
    }
    return text;
}

} // namespace pdf
