/*
 * Drives a ViewerSession over a small zip of PDFs built in memory, so that chapter lookup,
 * opening, zoom, search, hit stepping and the status line are checked without a window. A session
 * starts with no document, and zoom, search and passage marking work on the one that
 * open_chapter() has put in place. Opening another chapter resets the zoom and the search. A
 * search fills two lists, the hits in the open document and those in the other chapters, while
 * marking a passage replaces the first and clears the second.
 */
#include "pdf/viewer_session.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "pdf/zoom_steps.h"
#include "support/pdf_fixture.h"
#include "support/zip_fixture.h"

using pdf::ViewerSession;

namespace {

const QString ONE = QStringLiteral("CHƯƠNG 1 XƯƠNG");
const QString TWO = QStringLiteral("CHƯƠNG 2 KHÁC");
const QString BROKEN = QStringLiteral("CHƯƠNG 3 RÁC");
const QString TEN = QStringLiteral("CHƯƠNG 10 CUỐI");

// The archive path has a folder and an extension that chapter_names() leaves out: "T/CHƯƠNG 1
// XƯƠNG.pdf" is listed as "CHƯƠNG 1 XƯƠNG".
std::string entry(const QString& name) {
    return QString("T/" + name + ".pdf").toStdString();
}

// Four chapters, stored out of order: two with "xương" in them, one that is no PDF, and
// chapter 10, which sorts after 3 and has no "xương".
QByteArray archive() {
    // Each inner list is one page and each string one row on it. The counts expected below rest on
    // these texts: chapter 1 has one "xương" on each of its two pages, chapter 2 has two on its
    // single page. A new row with that word changes the search and status tests.
    return test_support::make_zip({
        {entry(TEN), test_support::make_pdf({{QStringLiteral("trang cuối")}})},
        {entry(TWO),
         test_support::make_pdf({{QStringLiteral("gãy xương đòn"), QStringLiteral("dòng giữa"),
                                  QStringLiteral("xương bả vai")}})},
        {entry(ONE),
         test_support::make_pdf({{QStringLiteral("Xương sọ ở dòng đầu")},
                                 {QStringLiteral("dòng một"), QStringLiteral("vỡ xương hàm dưới"),
                                  QStringLiteral("Tổn thương phần mềm")}})},
        {entry(BROKEN), QByteArray("no pdf in here")},
    });
}

class Session : public ::testing::Test {
protected:
    // Built anew for each test, so no chapter, zoom or query carries over from one test to the
    // next.
    ViewerSession session{archive()};
};

TEST_F(Session, ListsTheChaptersInNaturalOrderAndFindsThemByNumberAndStep) {
    EXPECT_EQ(session.chapter_names(), (QStringList{ONE, TWO, BROKEN, TEN}));
    EXPECT_EQ(session.entries().first(), QString::fromStdString(entry(ONE)));
    // The argument is the number in the title, not the place in the list: chapter 10 stands
    // fourth, and asking for 4 finds nothing.
    EXPECT_EQ(session.chapter_named(10), TEN);
    EXPECT_EQ(session.chapter_named(2), TWO);
    EXPECT_TRUE(session.chapter_named(4).isEmpty());
    EXPECT_EQ(session.chapter_after(ONE, 1), TWO);
    // From the last of four chapters three steps back is the first. A step past either end gives
    // an empty name; chapters do not wrap round as the search hits do.
    EXPECT_EQ(session.chapter_after(TEN, -3), ONE);
    EXPECT_TRUE(session.chapter_after(ONE, -1).isEmpty());
    EXPECT_TRUE(session.chapter_after(TEN, 1).isEmpty());
    EXPECT_TRUE(session.chapter().isEmpty());
    EXPECT_EQ(session.document(), nullptr);
}

TEST(SessionArchive, BytesThatAreNoArchiveHoldNoChapter) {
    // The second input begins with the two letters a zip file starts with, so a check of the
    // opening bytes alone would not be enough to reject it.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("PK but no zip")}) {
        const ViewerSession none(bytes);
        EXPECT_TRUE(none.chapter_names().isEmpty());
        EXPECT_TRUE(none.entries().isEmpty());
    }
}

TEST_F(Session, OpeningAChapterShowsTheNewDocumentBeforeTheOldOneGoes) {
    ASSERT_TRUE(session.open_chapter(ONE).ok());
    const pdf::PdfDocument* first = session.document();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->page_count(), 2);
    // A zoom other than the default and a live search are set up first, otherwise the resets
    // checked at the end would prove nothing.
    ASSERT_TRUE(session.set_zoom(2.0));
    ASSERT_TRUE(session.search(QStringLiteral("xương")).ok());
    ASSERT_FALSE(session.hits().empty());

    const pdf::PdfDocument* shown = nullptr;
    // The callback runs once the new document is loaded but before the session lets go of the old
    // one. A view can therefore move over to the new pages while its pointer to the old ones is
    // still valid.
    const files::Status opened = session.open_chapter(TWO, [&](const pdf::PdfDocument* doc) {
        shown = doc;
        // The old document is still the session's and still readable.
        EXPECT_EQ(session.document(), first);
        EXPECT_EQ(first->page_count(), 2);
    });
    ASSERT_TRUE(opened.ok()) << opened.reason().toStdString();
    // From here on `first` must not be dereferenced; only the document handed to the callback is
    // the session's.
    EXPECT_EQ(session.document(), shown);
    EXPECT_EQ(session.chapter(), TWO);
    EXPECT_EQ(session.zoom(), pdf::DEFAULT_ZOOM);
    EXPECT_TRUE(session.query().isEmpty());
    EXPECT_TRUE(session.hits().empty());
    // -1 means that there is no current hit; with hits, the position counts from 0.
    EXPECT_EQ(session.hit_pos(), -1);
    EXPECT_TRUE(session.other_hits().empty());
}

TEST_F(Session, AChapterThatDoesNotOpenSaysWhyAndKeepsTheOldDocument) {
    ASSERT_TRUE(session.open_chapter(ONE).ok());
    const pdf::PdfDocument* before = session.document();
    bool shown = false;
    const files::Status failed =
        session.open_chapter(BROKEN, [&](const pdf::PdfDocument*) { shown = true; });
    EXPECT_FALSE(failed.ok());
    EXPECT_FALSE(failed.reason().isEmpty());
    // The callback is for a loaded document only, so a view is not told to switch when loading
    // fails.
    EXPECT_FALSE(shown);
    EXPECT_EQ(session.document(), before);
    EXPECT_EQ(session.chapter(), BROKEN); // the choice stands; the pages stay

    // An unknown name is no choice at all.
    EXPECT_TRUE(session.open_chapter(QStringLiteral("CHƯƠNG 99")).ok());
    // A status that is ok() therefore does not prove that the named chapter is open: the unknown
    // name succeeded and left both the choice and the pages as they were.
    EXPECT_EQ(session.chapter(), BROKEN);
    EXPECT_EQ(session.document(), before);
}

TEST_F(Session, ZoomIsLimitedAndNeedsADocument) {
    EXPECT_FALSE(session.set_zoom(2.0));
    ASSERT_TRUE(session.open_chapter(ONE).ok());
    const struct {
        double asked;
        double kept;
    } cases[] = {{2.0, 2.0}, {9.0, pdf::ZOOM_MAX}, {0.1, pdf::ZOOM_MIN}, {1.0, 1.0}};
    for (const auto& c : cases) {
        // A value out of range is accepted and brought to the nearest limit, so the answer is true
        // even where the zoom kept differs from the one asked for.
        EXPECT_TRUE(session.set_zoom(c.asked)) << c.asked;
        EXPECT_EQ(session.zoom(), c.kept) << c.asked;
    }
    // NaN compares false with both limits, so limiting alone would not catch it. It is refused,
    // and the 1.0 of the last case stays.
    EXPECT_FALSE(session.set_zoom(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(session.zoom(), 1.0);
}

TEST_F(Session, SearchFindsTheHitsHereAndListsTheOtherChapters) {
    ASSERT_TRUE(session.open_chapter(ONE).ok());
    // The blanks around the query are dropped and the match ignores case and Vietnamese marks:
    // "xuong" finds both "Xương sọ" and "vỡ xương".
    ASSERT_TRUE(session.search(QStringLiteral("  xuong ")).ok());
    EXPECT_EQ(session.query(), QStringLiteral("xuong"));
    ASSERT_EQ(session.hits().size(), 2u);
    EXPECT_EQ(session.hits()[0].page, 0);
    EXPECT_EQ(session.hits()[1].page, 1);
    EXPECT_FALSE(session.hits()[1].rects.empty());
    EXPECT_EQ(session.hit_pos(), 0);

    // Chapter two's two hits; the broken chapter and chapter ten have none.
    ASSERT_EQ(session.other_hits().size(), 2u);
    EXPECT_EQ(session.other_chapter_count(), 1);
    for (int i = 0; i < 2; ++i) {
        const pdf::OtherChapterHit& hit = session.other_hits()[static_cast<std::size_t>(i)];
        EXPECT_EQ(hit.chapter, TWO);
        EXPECT_EQ(hit.page, 0);
        // The index counts the hits within that chapter, which tells apart two hits on the same
        // page.
        EXPECT_EQ(hit.index, i);
    }
    EXPECT_TRUE(session.other_hits()[0].context.startsWith(QStringLiteral("gãy xương đòn")));
    EXPECT_TRUE(session.other_hits()[1].context.startsWith(QStringLiteral("xương bả vai")));

    // The current hit goes round the ends both ways.
    EXPECT_TRUE(session.step_hit(+1));
    EXPECT_EQ(session.hit_pos(), 1);
    EXPECT_TRUE(session.step_hit(+1));
    EXPECT_EQ(session.hit_pos(), 0);
    // With two hits, three steps back from 0 lead to 1. The remainder of a negative number is
    // negative in C++, so the wrap has to correct for it.
    EXPECT_TRUE(session.step_hit(-3));
    EXPECT_EQ(session.hit_pos(), 1);
    // Unlike step_hit(), set_hit() takes a position as it is and refuses one past the end instead
    // of wrapping.
    EXPECT_FALSE(session.set_hit(2));
    EXPECT_TRUE(session.set_hit(0));
    EXPECT_EQ(session.hit_pos(), 0);

    // An empty query only clears.
    ASSERT_TRUE(session.search(QStringLiteral("   ")).ok());
    EXPECT_TRUE(session.query().isEmpty());
    EXPECT_TRUE(session.hits().empty());
    EXPECT_TRUE(session.other_hits().empty());
    EXPECT_FALSE(session.step_hit(1));
    EXPECT_EQ(session.hit_pos(), -1);
}

TEST_F(Session, StatusCountsThePagesAndTheHits) {
    EXPECT_TRUE(session.status(QStringLiteral("N")).isEmpty());
    ASSERT_TRUE(session.open_chapter(TEN).ok());
    EXPECT_EQ(session.status(QStringLiteral("N")), QStringLiteral("N | 1 trang | Thu phóng 130%"));
    ASSERT_TRUE(session.search(QStringLiteral("xương")).ok());
    // The four are two hits in chapter 1 and two in chapter 2. The chapter that is no PDF adds
    // nothing to either count and does not make the search fail.
    EXPECT_EQ(session.status(QStringLiteral("N")),
              QStringLiteral("N | 1 trang | Thu phóng 130% | 'xương': 0 (4 kết quả ở 2 chương khác)"));
}

TEST_F(Session, APassageIsItsRowOnThePageOrNoHit) {
    EXPECT_EQ(session.mark_passage(0, QStringLiteral("xương")), -1);
    ASSERT_TRUE(session.open_chapter(ONE).ok());
    // This search leaves hits and a query behind, so that the checks below can show the passage
    // replacing them.
    ASSERT_TRUE(session.search(QStringLiteral("xương")).ok());

    // Only the passage's row is marked, on its page; a row running on to the next page is
    // found by its opening.
    EXPECT_EQ(session.mark_passage(1, QStringLiteral("vỡ xương hàm dưới và trên")), 1);
    ASSERT_EQ(session.hits().size(), 1u);
    EXPECT_EQ(session.hits()[0].page, 1);
    EXPECT_EQ(session.hit_pos(), 0);
    EXPECT_TRUE(session.query().isEmpty());
    EXPECT_TRUE(session.other_hits().empty());

    // A page past the end is the last page; text the page does not show marks nothing.
    EXPECT_EQ(session.mark_passage(7, QStringLiteral("không có ở đây")), 1);
    EXPECT_TRUE(session.hits().empty());
    EXPECT_EQ(session.hit_pos(), -1);
}

} // namespace
