#include "pdf/text_search.h"

#include <QList>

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
    c = canon_space(c);
    if (c < 0x80) {
        out += (c >= U'A' && c <= U'Z') ? c - U'A' + U'a' : c;
        return;
    }
    if (c == U'đ' || c == U'Đ') {
        out += U'd';
        return;
    }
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

using Cell = PreparedPage::Cell;

// Appends the character with only its case ignored, as MuPDF's own search compares.
void lower_char(char32_t c, std::u32string& out) {
    c = canon_space(c);
    out += c < 0x80 ? ((c >= U'A' && c <= U'Z') ? c - U'A' + U'a' : c) : QChar::toLower(c);
}

std::u32string lower(const QString& text) {
    std::u32string out;
    for (char32_t c : text.normalized(QString::NormalizationForm_C).toUcs4())
        lower_char(c, out);
    return out;
}

// End (exclusive) of a match of `needle` starting at `at`, or -1.
long match_at(const std::vector<Cell>& cells, std::size_t at, const std::u32string& needle) {
    std::size_t h = at;
    std::size_t k = 0;
    while (k < needle.size() && h < cells.size() && cells[h].c == needle[k]) {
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
    return k == needle.size() ? static_cast<long>(h) : -1;
}

template <typename Fold>
std::vector<Cell> fold_cells(const std::vector<TextLine>& lines, Fold fold_one) {
    std::vector<Cell> cells;
    std::size_t total = 0;
    for (const TextLine& line : lines)
        total += line.chars.size() + 1;
    cells.reserve(total);
    // A page repeats few distinct letters; each is decomposed once.
    std::unordered_map<char32_t, std::u32string> memo;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const auto& chars = lines[li].chars;
        for (std::size_t ci = 0; ci < chars.size(); ++ci) {
            auto [it, fresh] = memo.try_emplace(chars[ci].c);
            if (fresh)
                fold_one(chars[ci].c, it->second);
            for (char32_t f : it->second)
                cells.push_back({f, static_cast<int>(li), static_cast<int>(ci)});
        }
        cells.push_back({U' ', static_cast<int>(li), -1});
    }
    return cells;
}

std::vector<PageMatch> search_cells(const std::vector<TextLine>& lines,
                                    const std::vector<Cell>& cells, const std::u32string& n) {
    std::vector<PageMatch> hits;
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
        match.line = cells[i].line;
        int rect_line = -1;
        int last_ch = -1;
        for (auto j = i; j < static_cast<std::size_t>(end); ++j) {
            const Cell& cell = cells[j];
            if (cell.ch < 0 || (cell.line == rect_line && cell.ch == last_ch))
                continue;
            const QRectF& box = lines[static_cast<std::size_t>(cell.line)]
                                    .chars[static_cast<std::size_t>(cell.ch)]
                                    .box;
            if (cell.line != rect_line) {
                match.rects.push_back(box);
                rect_line = cell.line;
            } else {
                match.rects.back() = match.rects.back().united(box);
            }
            last_ch = cell.ch;
        }
        if (!match.rects.empty())
            hits.push_back(std::move(match));
        i = static_cast<std::size_t>(end);
    }
    return hits;
}

} // namespace

QString fold_for_search(const QString& text) {
    const std::u32string f = fold(text);
    return QString::fromUcs4(f.data(), static_cast<qsizetype>(f.size()));
}

bool has_diacritics(const QString& text) {
    for (char32_t c : text.toUcs4()) {
        if (c < 0x80)
            continue;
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
    for (PageMatch& m : search_cells(lines, fold_cells(lines, fold_char), fold(needle)))
        hits.push_back(std::move(m.rects));
    return hits;
}

std::size_t PreparedPage::bytes() const {
    std::size_t n = sizeof(PreparedPage) + (folded.capacity() + lowered.capacity()) * sizeof(Cell);
    for (const TextLine& line : lines)
        n += sizeof(TextLine) + line.chars.capacity() * sizeof(TextChar);
    return n;
}

PreparedPage prepare_page(std::vector<TextLine> lines) {
    PreparedPage page;
    page.folded = fold_cells(lines, fold_char);
    page.lowered = fold_cells(lines, lower_char);
    page.lines = std::move(lines);
    return page;
}

std::vector<PageMatch> search_prepared(const PreparedPage& page, const QString& query) {
    if (has_diacritics(query))
        return search_cells(page.lines, page.lowered, lower(query));
    return search_cells(page.lines, page.folded, fold(query));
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
