#include "pdf/pdf_document.h"

#include <gtest/gtest.h>

#include "support/pdf_fixture.h"

using pdf::PdfDocument;
using pdf::PdfError;
using pdf::PdfHit;

namespace {

class PdfDocumentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        bytes = new QByteArray(test_support::make_pdf({
            {QStringLiteral("CHƯƠNG 01 XƯƠNG SỌ VÀ HỆ THẦN KINH"),
             QStringLiteral("Vỡ xương sọ có lún, đau đầu kéo dài"),
             QStringLiteral("Tổn thương xương"), QStringLiteral("sọ ở hai bên")},
            {QStringLiteral("Trang hai: không có chữ cần tìm"), QStringLiteral("Chuong ba xuong")},
        }));
    }
    static void TearDownTestSuite() {
        delete bytes;
        bytes = nullptr;
    }
    static QByteArray* bytes;
    PdfDocument doc{std::move(PdfDocument::open(*bytes)).value()};
};

QByteArray* PdfDocumentTest::bytes = nullptr;

double line_top(int line) {
    return test_support::FIRST_BASELINE + line * test_support::LINE_STEP - 16.0;
}

// The page line a hit rectangle lies on, from its vertical centre.
int line_of(const QRectF& r) {
    return static_cast<int>((r.center().y() - line_top(0)) / test_support::LINE_STEP);
}

TEST_F(PdfDocumentTest, OpensAndMeasuresPages) {
    ASSERT_EQ(doc.page_count(), 2);
    EXPECT_EQ(doc.page_bounds(1), QRectF(0, 0, 612, 792));
    // 612 x 1.3 = 795.6 and 792 x 1.3 = 1029.6: MuPDF rounds the pixmap outward.
    EXPECT_EQ(doc.page_pixel_size(0, 1.3), QSize(796, 1030));
    EXPECT_EQ(doc.page_pixel_size(0, 0.5), QSize(306, 396));
    EXPECT_EQ(doc.page_pixel_size(0, 3.0), QSize(1836, 2376));
    EXPECT_THROW(doc.page_bounds(2), PdfError);
    EXPECT_THROW(doc.render(-1, 1.0), PdfError);
}

TEST(PdfDocumentOpen, RejectsBytesThatAreNoPdfWithMuPdfsMessage) {
    for (const QByteArray& bad : {QByteArray(), QByteArray("not a pdf at all"),
                                  test_support::make_pdf({{QStringLiteral("x")}}).left(40)}) {
        const files::Result<PdfDocument> doc = PdfDocument::open(bad);
        EXPECT_FALSE(doc.ok()) << "opened " << bad.size() << " bytes";
        EXPECT_FALSE(doc.reason().isEmpty()) << bad.size();
    }
}

TEST_F(PdfDocumentTest, RendersWholePagesAndAreasAlike) {
    const QImage page = doc.render(0, 1.3);
    ASSERT_EQ(page.size(), QSize(796, 1030));
    EXPECT_EQ(page.format(), QImage::Format_RGB888);
    // Text of the first line is dark; the bottom of the page is blank paper.
    const int y = static_cast<int>((test_support::FIRST_BASELINE - 5) * 1.3);
    int dark = 0;
    for (int x = 0; x < page.width(); ++x)
        dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(dark, 20);
    EXPECT_EQ(page.pixel(400, 1000), qRgb(255, 255, 255));

    // An area is the same pixels as the same part of the whole page, also at the edge.
    for (const QRect area : {QRect(50, 90, 300, 80), QRect(700, 1000, 200, 200)}) {
        const QImage part = doc.render_area(0, 1.3, area);
        const QRect clipped = area.intersected(page.rect());
        ASSERT_EQ(part.size(), clipped.size());
        EXPECT_EQ(part, page.copy(clipped)) << area.x() << "," << area.y();
    }
    EXPECT_TRUE(doc.render_area(0, 1.3, QRect(900, 0, 10, 10)).isNull());
}

TEST_F(PdfDocumentTest, SearchFollowsMuPdf) {
    // Letter case of Vietnamese letters is ignored, diacritics are not.
    const std::vector<PdfHit> hits = doc.search(0, QStringLiteral("xương"));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(line_of(hits[0][0]), 0);
    EXPECT_EQ(line_of(hits[1][0]), 1);
    EXPECT_EQ(line_of(hits[2][0]), 2);
    EXPECT_TRUE(doc.search(0, QStringLiteral("xuong")).empty());
    EXPECT_TRUE(doc.search(1, QStringLiteral("xương")).empty());

    // A match across a line break is one hit with a rectangle on each line.
    const std::vector<PdfHit> wrapped = doc.search(0, QStringLiteral("thương xương sọ"));
    ASSERT_EQ(wrapped.size(), 1u);
    ASSERT_EQ(wrapped[0].size(), 2u);
    EXPECT_EQ(line_of(wrapped[0][0]), 2);
    EXPECT_EQ(line_of(wrapped[0][1]), 3);
    EXPECT_LT(wrapped[0][1].left(), test_support::LEFT + 2);
}

TEST_F(PdfDocumentTest, QueryWithoutDiacriticsFindsTextWithThem) {
    const std::vector<PdfHit> folded = doc.find(0, QStringLiteral("xuong so"));
    const std::vector<PdfHit> exact = doc.search(0, QStringLiteral("xương sọ"));
    ASSERT_EQ(folded.size(), 3u); // "XƯƠNG SỌ", "xương sọ" and the one across lines
    ASSERT_EQ(exact.size(), folded.size());
    for (std::size_t i = 0; i < exact.size(); ++i) {
        ASSERT_EQ(folded[i].size(), exact[i].size());
        for (std::size_t r = 0; r < exact[i].size(); ++r) {
            EXPECT_NEAR(folded[i][r].left(), exact[i][r].left(), 1.0);
            EXPECT_NEAR(folded[i][r].right(), exact[i][r].right(), 1.0);
            EXPECT_NEAR(folded[i][r].top(), exact[i][r].top(), 1.0);
        }
    }
    EXPECT_EQ(doc.find(0, QStringLiteral("dau dau")).size(), 1u); // đ counts as d
    // Plain text on the page is still found, and a query with diacritics stays exact.
    EXPECT_EQ(doc.find(1, QStringLiteral("xuong")).size(), 1u);
    EXPECT_TRUE(doc.find(1, QStringLiteral("xương")).empty());
    EXPECT_EQ(doc.find(0, QStringLiteral("Xương")).size(), 3u);
}

} // namespace

// A control character in the query is matched as itself or finds nothing; a NUL must not
// end the query early and find the hits of what stands before it.
TEST_F(PdfDocumentTest, ControlCharactersInTheQueryNeverMatchAPrefix) {
    ASSERT_EQ(doc.search(0, QStringLiteral("xương")).size(), 3u);
    ASSERT_EQ(doc.find(0, QStringLiteral("xuong")).size(), 3u);
    for (const char16_t control : {u'\0', u'\x01', u'\x1f', u'\x7f'}) {
        SCOPED_TRACE(static_cast<int>(control));
        const QString tail = QString(QChar(control)) + QStringLiteral("sọ");
        EXPECT_TRUE(doc.search(0, QStringLiteral("xương") + tail).empty());
        EXPECT_TRUE(doc.find(0, QStringLiteral("xương") + tail).empty());
        EXPECT_TRUE(doc.find(0, QStringLiteral("xuong") + QChar(control)).empty());
        EXPECT_TRUE(doc.search(0, QString(QChar(control))).empty());
    }
}
