/*
 * Checks the chapter texts kept for searching against independent ways of getting the same answer:
 * a fresh extraction, a search of the raw text lines, and MuPDF's own search. The documents come
 * from one shared list of opened built-in chapters, while each test that needs a store makes its
 * own. Text flows from a document through extraction into prepared pages, and searches run on
 * those pages. Other tests fix which chapters the store drops at its byte bound, how a code is
 * printed, and how the line around a match is shortened.
 */
#include "pdf/chapter_texts.h"

#include <memory>

#include <gtest/gtest.h>

#include "pdf/chapter_archive.h"
#include "pdf/pdf_document.h"
#include "support/must_hold.h"
#include "support/pdf_fixture.h"

using namespace pdf;
using test_support::must_hold;
using test_support::must_open;

namespace {

// The entry name is the key under which the store keeps the chapter, and the document is what it
// extracts from when the text is not kept.
struct Chapter {
    QString entry;
    std::unique_ptr<PdfDocument> doc;
};

// Built on the first call and kept until the program ends, so the tests share the open documents
// and references into the list stay valid. All the documents are opened in one context.
const std::vector<Chapter>& built_in_chapters() {
    static const std::vector<Chapter> chapters = [] {
        std::vector<Chapter> out;
        const QByteArray zip = must_hold(built_in_zip());
        const PdfContextPtr context = must_hold(new_pdf_context());
        for (const QString& entry : must_hold(list_pdf_entries(zip)))
            out.push_back({entry, must_open(PdfDocument::open(must_hold(read_zip_entry(zip, entry)),
                                                              context))});
        return out;
    }();
    return chapters;
}

// Queries with and without diacritics, in capitals, across words, and a code.
const QStringList QUERIES = {
    QStringLiteral("xương"),
    QStringLiteral("XƯƠNG SỌ"),
    QStringLiteral("gay than xuong"),
    QStringLiteral("tổn thương"),
    QStringLiteral("mat"),
    QStringLiteral("III.1"),
    QStringLiteral("không có ở đâu cả"),
};

// The kept texts, after other searches have gone through them, give exactly the hits a
// fresh extraction of every page gives, and the same lines a match starts on as MuPDF's
// own search when the query carries diacritics.
TEST(ChapterTexts, KeptTextsGiveTheHitsOfAFreshExtraction) {
    // Filled as the viewer fills it: every chapter at once, in contexts of their own.
    ChapterTexts store;
    std::vector<ChapterBytes> bytes;
    const QByteArray zip = must_hold(built_in_zip());
    for (const Chapter& c : built_in_chapters())
        bytes.push_back({c.entry, must_hold(read_zip_entry(zip, c.entry))});
    // One entry that cannot be opened must be named in the result without stopping the others from
    // being filled.
    bytes.push_back({QStringLiteral("no pdf"), QByteArray("not a pdf")});
    EXPECT_EQ(store.fill(bytes), QStringList{QStringLiteral("no pdf")});
    // The bad entry is reported again because nothing was kept for it. The chapters already kept
    // must not be extracted a second time, which the extraction count at the end would show.
    EXPECT_EQ(store.fill(bytes), QStringList{QStringLiteral("no pdf")}); // the rest is kept
    std::size_t total = 0;
    // The results are dropped: this pass only uses the kept pages, so that a search that altered
    // them would show up in the comparison below.
    for (const Chapter& c : built_in_chapters())
        for (const QString& q : QUERIES)
            search_chapter(store.pages(c.entry, *c.doc), q);
    for (const Chapter& c : built_in_chapters()) {
        // Extracted past the store, so it does not add to the store's extraction count.
        const ChapterPages fresh_pages = extract_chapter(*c.doc);
        {
            const ChapterPages& kept = store.pages(c.entry, *c.doc);
            for (const QString& q : QUERIES) {
                const std::vector<ChapterMatch> cached = search_chapter(kept, q);
                const std::vector<ChapterMatch> fresh = search_chapter(fresh_pages, q);
                // Stops the test on a difference, since the loop below indexes both lists by the
                // size of the first.
                ASSERT_EQ(cached.size(), fresh.size()) << q.toStdString();
                for (std::size_t i = 0; i < cached.size(); ++i) {
                    EXPECT_EQ(cached[i].page, fresh[i].page);
                    EXPECT_EQ(cached[i].match.line, fresh[i].match.line);
                    EXPECT_EQ(cached[i].match.rects, fresh[i].match.rects);
                }
                total += cached.size();
            }
        }
    }
    // Two empty lists also compare equal, so a minimum number of hits shows that the comparisons
    // had something to compare.
    EXPECT_GT(total, 100u);
    // Each chapter extracted once, however often searched.
    EXPECT_EQ(store.extractions(), static_cast<int>(built_in_chapters().size()));
    // Every chapter is still kept and the sum is within the bound, so none was dropped to make
    // room.
    EXPECT_EQ(store.chapters(), built_in_chapters().size());
    EXPECT_LE(store.bytes(), CHAPTER_TEXT_BYTES);
}

// A kept page holds the extracted lines exactly: the same text line by line, and the same
// hit rectangles as a search of the extracted lines themselves.
TEST(ChapterTexts, KeptPageHoldsTheExtractedLinesExactly) {
    const Chapter& c = built_in_chapters()[6];
    std::size_t hits = 0;
    for (int p = 0; p < c.doc->page_count(); ++p) {
        const std::vector<TextLine> lines = c.doc->page_text(p);
        const PreparedPage page = prepare_page(lines);
        ASSERT_EQ(page.line_count(), static_cast<int>(lines.size()));
        for (int l = 0; l < page.line_count(); ++l) {
            const TextLine& line = lines[static_cast<std::size_t>(l)];
            // The character loop indexes both sides by this size, so a mismatch has to end the
            // test here.
            ASSERT_EQ(page.line_size(l), line.chars.size());
            EXPECT_EQ(page.line_text(l), line_text(line));
            for (std::size_t ch = 0; ch < line.chars.size(); ++ch)
                EXPECT_EQ(page.box(l, ch), line.chars[ch].box);
        }
        // Only queries without diacritics are compared, because search_folded_lines ignores
        // diacritics in the text while search_prepared respects those in a query.
        for (const QString& q : QUERIES) {
            if (has_diacritics(q))
                continue;
            const std::vector<std::vector<QRectF>> raw = search_folded_lines(lines, q);
            const std::vector<PageMatch> kept = search_prepared(page, q);
            ASSERT_EQ(kept.size(), raw.size()) << q.toStdString() << " page " << p;
            for (std::size_t i = 0; i < kept.size(); ++i)
                EXPECT_EQ(kept[i].rects, raw[i]);
            hits += kept.size();
        }
    }
    EXPECT_GT(hits, 10u);
}

// Hits are paired by index, so their number and order on each page must agree with MuPDF's. Of the
// geometry only the vertical centre of each hit's first rectangle is compared, to within 1 point:
// the starting line has to match, not the exact box.
TEST(ChapterTexts, DiacriticQueriesFindWhatMuPdfFinds) {
    for (const QString& q : {QStringLiteral("xương"), QStringLiteral("Tổn Thương"),
                             QStringLiteral("gãy thân xương")}) {
        const Chapter& c = built_in_chapters()[6];
        const ChapterPages pages = extract_chapter(*c.doc);
        for (int p = 0; p < c.doc->page_count(); ++p) {
            const std::vector<PdfHit> mupdf = c.doc->search(p, q);
            const std::vector<PageMatch> ours =
                search_prepared(pages[static_cast<std::size_t>(p)], q);
            ASSERT_EQ(ours.size(), mupdf.size()) << q.toStdString() << " page " << p;
            for (std::size_t i = 0; i < ours.size(); ++i)
                EXPECT_NEAR(ours[i].rects.front().center().y(), mupdf[i].front().center().y(), 1.0);
        }
    }
}

TEST(ChapterTexts, BoundDropsTheLeastRecentlyUsedButKeepsTheNewest) {
    const std::vector<Chapter>& all = built_in_chapters();
    std::vector<std::size_t> size;
    for (int i = 0; i < 3; ++i) {
        // A store that holds a single chapter reports that chapter's own cost in bytes.
        ChapterTexts probe;
        probe.pages(all[static_cast<std::size_t>(i)].entry, *all[static_cast<std::size_t>(i)].doc);
        size.push_back(probe.bytes());
    }
    // Room for chapter 1 with either of the others, never for all three.
    const std::size_t bound = size[0] + std::max(size[1], size[2]);
    // With sizes 5, 3 and 4 the bound would be 5 + 4 = 9: chapters 1 and 2 take 8, adding chapter
    // 3 makes 12, and dropping chapter 2 brings it back to 9.
    ChapterTexts store(bound);
    store.pages(all[0].entry, *all[0].doc);
    store.pages(all[1].entry, *all[1].doc);
    ASSERT_NE(store.find(all[0].entry), nullptr); // chapter 1 is now the most recent
    store.pages(all[2].entry, *all[2].doc);       // over the bound: chapter 2 goes
    EXPECT_EQ(store.find(all[1].entry), nullptr);
    EXPECT_NE(store.find(all[0].entry), nullptr);
    EXPECT_NE(store.find(all[2].entry), nullptr);
    EXPECT_EQ(store.bytes(), size[0] + size[2]);
    // Three calls of pages() made three extractions; looking up the dropped chapter with find()
    // returned null and extracted nothing.
    EXPECT_EQ(store.extractions(), 3);

    // A chapter alone over the bound is still kept: its search needs it.
    ChapterTexts tiny(1);
    EXPECT_FALSE(tiny.pages(all[0].entry, *all[0].doc).empty());
    tiny.pages(all[1].entry, *all[1].doc);
    // The second chapter is over the bound too, so it pushes out the first and stays as the
    // newest.
    EXPECT_EQ(tiny.chapters(), 1u);
    EXPECT_EQ(tiny.find(all[0].entry), nullptr);
}

// The part before the first dot is left out when more follows, so III.1.2 prints as 1.2, while a
// code of one part prints whole.
TEST(ChapterTexts, PrintedCodes) {
    const std::pair<const char*, const char*> cases[] = {
        {"III.1.2", "1.2"}, {"III", "III"}, {"I.7.1", "7.1"}, {"XV.3", "3"}, {"", ""}};
    for (const auto& [code, printed] : cases)
        EXPECT_EQ(printed_code(QString::fromUtf8(code)), QString::fromUtf8(printed)) << code;
}

TEST(ChapterTexts, ContextIsTheLineOfTheMatch) {
    const QString long_line =
        QStringLiteral("Gãy thân xương đùi một bên, ") + QString(120, QLatin1Char('x'));
    const std::unique_ptr<PdfDocument> doc = must_open(
        PdfDocument::open(test_support::make_pdf({{QStringLiteral("dòng đầu"), long_line}})));
    ASSERT_NE(doc, nullptr);
    const ChapterPages pages = extract_chapter(*doc);
    const std::vector<ChapterMatch> hits = search_chapter(pages, QStringLiteral("xuong dui"));
    ASSERT_EQ(hits.size(), 1u);
    const QString context = match_context(pages[0], hits[0].match, 40);
    EXPECT_TRUE(context.startsWith(QStringLiteral("Gãy thân xương đùi"))) << context.toStdString();
    // The limit of 40 includes the ellipsis, which leaves 39 characters of the line. They start at
    // the line's beginning, not at the match, which comes after "Gãy thân ".
    EXPECT_EQ(context.size(), 40);
    EXPECT_TRUE(context.endsWith(QChar(0x2026)));
}

} // namespace
