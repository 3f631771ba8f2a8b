// Fuzzes the viewer's search with hostile queries on the twelve built-in chapters: MuPDF's
// exact search and the search that ignores diacritics. The first byte picks the chapter,
// the second the page, the rest is the query (UTF-8; after a 0xFF byte, raw UTF-16, which
// reaches lone surrogates). Hits must lie on the page; a query with a NUL finds nothing;
// folding the query first must not change what the diacritic-free search finds.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "pdf/chapter_archive.h"
#include "pdf/pdf_document.h"
#include "pdf/text_search.h"

namespace {

using pdf::PdfDocument;
using pdf::PdfHit;
using pdf::TextLine;

// Chapter and page come in counted from 0 and are printed from 1.
[[noreturn]] void fail(const char* what, int chapter, int page) {
    std::fprintf(stderr, "search finding: %s (chapter %d, page %d)\n", what, chapter + 1, page + 1);
    std::abort();
}

struct Chapter {
    std::unique_ptr<PdfDocument> doc;
    std::vector<std::vector<TextLine>> text; // per page, read once
};

// Built on the first call and kept for the whole run, so the inputs share the open documents and
// their text. A failure to load aborts, because there would be nothing to search.
const std::vector<Chapter>& chapters() {
    static const std::vector<Chapter> all = [] {
        std::vector<Chapter> out;
        const files::Result<QByteArray> zip = pdf::built_in_zip();
        const files::Result<pdf::PdfContextPtr> context = pdf::new_pdf_context();
        const files::Result<QStringList> names =
            zip ? pdf::list_pdf_entries(*zip) : files::fail(zip.reason());
        if (!context || !names)
            std::abort();
        for (const QString& name : *names) {
            const files::Result<QByteArray> bytes = pdf::read_zip_entry(*zip, name);
            files::Result<PdfDocument> opened =
                bytes ? PdfDocument::open(*bytes, *context) : files::fail(bytes.reason());
            if (!opened)
                std::abort();
            Chapter c;
            c.doc = std::make_unique<PdfDocument>(std::move(opened).value());
            for (int p = 0; p < c.doc->page_count(); ++p)
                c.text.push_back(c.doc->page_text(p));
            out.push_back(std::move(c));
        }
        // The first input byte is taken modulo the number of chapters, so a changed count would
        // send a saved input to another chapter.
        if (out.size() != 12)
            std::abort();
        return out;
    }();
    return all;
}

bool same_hits(const std::vector<PdfHit>& a, const std::vector<PdfHit>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

void check_on_page(const std::vector<PdfHit>& hits, const QRectF& page, const char* which, int c,
                   int p) {
    // The centre of a rectangle is tested, with 5 units of slack around the page, so a glyph box
    // that hangs over the edge is not reported.
    const QRectF room = page.adjusted(-5, -5, 5, 5);
    for (const PdfHit& hit : hits) {
        if (hit.empty())
            fail(which, c, p);
        for (const QRectF& r : hit)
            if (!room.contains(r.center()))
                fail("a hit lies off the page", c, p);
    }
}

} // namespace

// Loads the chapters before the first input, so that their loading time is not charged to an
// input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    (void)chapters();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const std::vector<Chapter>& all = chapters();
    const int c = data[0] % static_cast<int>(all.size());
    const Chapter& chapter = all[static_cast<std::size_t>(c)];
    // The modulo keeps each byte value usable: with twelve chapters, a first byte of 255 picks
    // index 3, and the page byte wraps in the same way.
    const int p = data[1] % chapter.doc->page_count();
    data += 2;
    size -= 2;
    QString query;
    // 0xFF does not occur in valid UTF-8, so using it as a marker takes no valid query away.
    if (size > 0 && data[0] == 0xFF) {
        // Two bytes make one unit, low byte first: 0x61 0x00 is the letter a. An odd last byte is
        // dropped.
        for (std::size_t i = 1; i + 1 < size; i += 2)
            query += QChar(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    } else {
        query =
            QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    }

    const QRectF page = chapter.doc->page_bounds(p);
    const std::vector<PdfHit> exact = chapter.doc->search(p, query);
    check_on_page(exact, page, "an exact hit without a rectangle", c, p);
    // The text read at start-up is searched, so the page is not extracted again for each input.
    const auto& lines = chapter.text[static_cast<std::size_t>(p)];
    const std::vector<PdfHit> folded = pdf::search_folded_lines(lines, query);
    check_on_page(folded, page, "a folded hit without a rectangle", c, p);

    // Only the exact search is held to this rule; the folded hits are not tested for it.
    if (query.contains(QChar(u'\0')) && !exact.empty())
        fail("a query with a NUL found hits", c, p);
    // Folding must settle after one pass, or the result would depend on how often a caller had
    // folded the query.
    const QString refolded = pdf::fold_for_search(query);
    if (pdf::fold_for_search(refolded) != refolded)
        fail("folding twice differs from folding once", c, p);
    // The search must give the same rectangles in the same order whether it receives the raw query
    // or the folded one.
    if (!same_hits(folded, pdf::search_folded_lines(lines, refolded)))
        fail("the folded query finds other hits", c, p);
    if (pdf::has_diacritics(refolded))
        fail("a folded query still has diacritics", c, p);
    return 0;
}
