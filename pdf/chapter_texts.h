#pragma once
// The page texts of the chapters a viewer has searched: each chapter's pages extracted
// once, kept compactly for every later search of any chapter, within a byte bound. The
// viewer owns its store, so the texts go when the viewer goes.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <list>
#include <vector>

#include "pdf/text_search.h"

namespace pdf {

class PdfDocument;

// Enough for the twelve built-in chapters several times over.
inline constexpr std::size_t CHAPTER_TEXT_BYTES = std::size_t{64} << 20;

using ChapterPages = std::vector<PreparedPage>;

// Every page of the document, extracted and prepared. Throws PdfError.
ChapterPages extract_chapter(const PdfDocument& doc);

// The PDF bytes of one chapter, to be extracted.
struct ChapterBytes {
    QString entry;
    QByteArray pdf;
};

// One hit of a chapter: its page and its match there.
struct ChapterMatch {
    int page = 0;
    PageMatch match;
};

// The hits of `query` on every page, in page order.
std::vector<ChapterMatch> search_chapter(const ChapterPages& pages, const QString& query);

// A line of context for a match: its line's text, white space collapsed, cut to about
// `max_chars` around the match's start.
QString match_context(const PreparedPage& page, const PageMatch& match, int max_chars = 90);

// A match widened to the table row it sits in: each of its rectangles united with the
// lines of the page beside it (the row's code and rate cells).
std::vector<QRectF> row_rects(const PreparedPage& page, const std::vector<QRectF>& match);

// The code cell of an annex row as a chapter prints it: "III.1.2" is printed "1.2.",
// a section's "III" as "III". Returns the code to look for, without the final point.
QString printed_code(const QString& code);
// Of the matches, the first whose row holds a line reading `printed` (a final point
// aside), or the first of all when none does; -1 when there is no match.
int match_in_row_of(const PreparedPage& page, const std::vector<PageMatch>& matches,
                    const QString& printed);

class ChapterTexts {
public:
    explicit ChapterTexts(std::size_t max_bytes = CHAPTER_TEXT_BYTES)
        : max_bytes_(max_bytes) {}

    // The kept pages of `entry`, or nullptr; a find makes it the most recently used.
    const ChapterPages* find(const QString& entry);
    // The same without making it the most recently used.
    const ChapterPages* peek(const QString& entry) const;
    // Keeps the pages of `entry`, dropping the least recently used other chapters while
    // the store is over its bound. Returns the kept pages.
    const ChapterPages& put(const QString& entry, ChapterPages pages);
    // The pages of `entry`, extracted from `doc` unless kept already. Throws PdfError.
    const ChapterPages& pages(const QString& entry, const PdfDocument& doc);
    // Extracts and keeps the chapters not kept yet, several at once, each in a MuPDF
    // context of its own; a chapter that does not open is left out. Returns the entries
    // that could not be read. A chapter that found no memory is not one of them: the
    // others are kept, then std::bad_alloc is thrown.
    QStringList fill(const std::vector<ChapterBytes>& chapters);

    std::size_t bytes() const { return bytes_; }
    std::size_t chapters() const { return kept_.size(); }
    // Extractions done since the store was made (for tests and benchmarks).
    int extractions() const { return extractions_; }

private:
    struct Kept {
        QString entry;
        ChapterPages pages;
        std::size_t bytes;
    };
    std::list<Kept> kept_; // most recently used first
    std::size_t max_bytes_;
    std::size_t bytes_ = 0;
    int extractions_ = 0;
};

} // namespace pdf
