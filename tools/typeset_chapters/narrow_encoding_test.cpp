/*
 * Tests the narrowing on PDFs that QPdfWriter produces on the spot, and the glyph counter on a
 * font file built by hand. qt_pdf makes the input, with or without text, and needs the Noto Sans
 * files installed. The main test checks the rewritten bytes first, with expect_offsets_hold
 * reading the new table by its own means, and then opens both versions with PdfDocument to compare
 * drawing, text and search. The others cover input that must come back unchanged and input that
 * must throw.
 */
#include "narrow_encoding.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <stdexcept>

#include <gtest/gtest.h>

#include "pdf/pdf_document.h"

using pdf::PdfDocument;
using typeset::narrow_identity_encodings;

namespace {

// Many of these letters lie outside Latin-1, so the text comes back right only if the mapping to
// Unicode survives.
const QString TEXT = QStringLiteral("Vỡ xương sọ có lún, đau đầu kéo dài — Ảnh hưởng ỹ ữ ự");

// A page as the typesetter writes one: Noto Sans in two faces, then Qt's own PDF.
QByteArray qt_pdf(bool with_text) {
    // Runs once per process; later calls reuse the result, a failure included.
    static const bool fonts = [] {
        for (const char* file : {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf"})
            if (QFontDatabase::addApplicationFont(
                    QStringLiteral("/usr/share/fonts/truetype/noto/") + QString::fromUtf8(file)) <
                0)
                return false;
        return true;
    }();
    if (!fonts)
        throw std::runtime_error("Noto Sans is missing (package fonts-noto-core)");
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope ends painter and writer, in that order, before the buffer is read; until
        // then the PDF is not complete.
        QPdfWriter writer(&buffer);
        // At 72 dots per inch one unit is one point, so the coordinates below are points.
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&writer);
        p.fillRect(QRectF(40, 40, 200, 20), QColor("#e0f2fe"));
        if (with_text) {
            QFont regular(QStringLiteral("Noto Sans"));
            regular.setPointSizeF(11);
            p.setFont(regular);
            p.drawText(QPointF(50, 100), TEXT);
            // The second face makes Qt embed a second font, which the test below counts on.
            QFont bold = regular;
            bold.setBold(true);
            p.setFont(bold);
            p.drawText(QPointF(50, 130), TEXT.toUpper());
        }
    }
    return buffer.data();
}

// Every cross-reference entry in use points at the start of its object.
void expect_offsets_hold(const QByteArray& pdf) {
    // The line breaks around the word keep "startxref" from matching. If nothing is found, -1 + 1
    // gives 0 and the next line fails.
    const qsizetype at = pdf.lastIndexOf("\nxref\n") + 1;
    ASSERT_GT(at, 0);
    const QStringList lines = QString::fromLatin1(pdf.mid(at, pdf.indexOf("trailer", at) - at))
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3);
    const int count = lines[1].section(QLatin1Char(' '), 1, 1).toInt();
    // Two lines precede the entries: the keyword and the "0 count" line. Entry n is therefore
    // lines[n + 2].
    ASSERT_EQ(lines.size(), count + 2);
    const QRegularExpression size(QStringLiteral("/Size (\\d+)"));
    EXPECT_EQ(
        size.match(QString::fromLatin1(pdf.mid(pdf.lastIndexOf("trailer")))).captured(1).toInt(),
        count);
    for (int n = 1; n < count; ++n) {
        const QString& entry = lines[n + 2];
        ASSERT_TRUE(entry.endsWith(QStringLiteral(" n "))) << n;
        const qsizetype offset = entry.left(10).toLongLong();
        // " 0 obj" has six characters, so for object 12 eight bytes are compared with "12 0 obj".
        EXPECT_EQ(pdf.mid(offset, QByteArray::number(n).size() + 6),
                  QByteArray::number(n) + " 0 obj")
            << n;
    }
}

TEST(NarrowEncoding, EachFontGetsItsOwnEncodingAndThePageStaysTheSame) {
    const QByteArray original = qt_pdf(true);
    // Makes sure of the premise: without two such fonts the counts below would prove nothing.
    ASSERT_EQ(original.count("/Encoding /Identity-H"), 2);
    const QByteArray narrowed = narrow_identity_encodings(original);

    EXPECT_EQ(narrowed.count("/Encoding /Identity-H"), 0);
    EXPECT_EQ(narrowed.count("/Type /CMap"), 2);
    // Each encoding spans far fewer codes than the 65536 of Identity-H.
    const QRegularExpression range(
        QStringLiteral("begincidrange\\n<0000> <([0-9A-F]{4})> 0\\nendcidrange"));
    // Latin-1 turns each byte into one character, so binary streams in the file do not disturb the
    // search.
    auto it = range.globalMatch(QString::fromLatin1(narrowed));
    int ranges = 0;
    while (it.hasNext()) {
        EXPECT_LT(it.next().captured(1).toInt(nullptr, 16), 0x400);
        ++ranges;
    }
    EXPECT_EQ(ranges, 2);
    expect_offsets_hold(narrowed);

    // The same glyphs in the same places, and the same text for selection and search.
    const PdfDocument before = PdfDocument::open(original).value();
    const PdfDocument after = PdfDocument::open(narrowed).value();
    ASSERT_EQ(after.page_count(), 1);
    EXPECT_TRUE(after.render(0, 1.3) == before.render(0, 1.3))
        << "the narrowed page draws differently";
    const auto text = [](const PdfDocument& doc) {
        QString s;
        for (const pdf::TextLine& line : doc.page_text(0)) {
            for (const auto& c : line.chars)
                s += QString::fromUcs4(&c.c, 1);
            s += QLatin1Char('\n');
        }
        return s;
    };
    EXPECT_EQ(text(after).toStdString(), text(before).toStdString());
    // Equal texts could both be empty; this shows that the page's line is really there.
    EXPECT_TRUE(text(after).contains(TEXT)) << text(after).toStdString();
    // The query has no accents and matches both the line as drawn and its upper-case copy.
    EXPECT_EQ(after.find(0, QStringLiteral("xuong so")).size(), 2u);
}

TEST(NarrowEncoding, LeavesFilesWithoutFontsAloneAndRejectsOtherShapes) {
    const QByteArray plain = qt_pdf(false);
    EXPECT_EQ(narrow_identity_encodings(plain), plain);

    const QByteArray good = qt_pdf(true);
    const qsizetype xref = good.lastIndexOf("\nxref\n") + 1;
    QByteArray updated = good; // an incremental update: a second cross-reference section
    // Puts /Prev into the trailer, which is enough for the constructor to refuse the file.
    updated.replace(updated.lastIndexOf("/Size"), 5, "/Prev 9 /Size");
    QByteArray cut_font = good; // a font file that no longer inflates
    const qsizetype font = cut_font.indexOf("/FontFile2");
    // Overwrites the first 40 bytes of the font data with as many others, so the offsets still
    // hold and it is the inflating that fails.
    cut_font.replace(cut_font.indexOf("stream\n", cut_font.indexOf("/Length1", font)) + 7, 40,
                     QByteArray(40, 'x'));
    // The first three have no "startxref" left; the last two get past that and fail at /Prev and
    // at the font data.
    for (const QByteArray& bad :
         {QByteArray(), QByteArray("%PDF-1.4\nnothing"), good.left(xref + 30), updated, cut_font})
        EXPECT_THROW(narrow_identity_encodings(bad), std::runtime_error) << bad.size();
}

TEST(NarrowEncoding, CountsTheGlyphsOfAFontFile) {
    // A table directory of one table, "maxp", whose glyph count is 300.
    QByteArray font(12 + 16 + 6, '\0');
    // The fields are big-endian, so setting the low byte is enough for small values: one table
    // here, and offset 28 below, right behind the 12 + 16 bytes of header and record.
    font[5] = 1;
    font.replace(12, 4, "maxp");
    font[12 + 11] = 28; // table offset
    // 1 * 256 + 44 = 300.
    font[28 + 4] = 1;
    font[28 + 5] = 44;
    EXPECT_EQ(typeset::truetype_glyph_count(font), 300);
    // In turn: the data ends before the count at bytes 32 and 33, no record is named "maxp", and
    // there is not even a table count to read.
    for (const QByteArray& bad :
         {font.left(30), QByteArray(font).replace(12, 4, "head"), QByteArray()})
        EXPECT_THROW(typeset::truetype_glyph_count(bad), std::runtime_error) << bad.size();
}

} // namespace
