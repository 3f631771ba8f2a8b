// A chapter archive whose entries are each damaged in another way, and hostile PDFs:
// every one must end in its error box while the viewer goes on working.
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <memory>

#include <gtest/gtest.h>

#include "pdf/chapter_archive.h"
#include "pdf/pdf_document.h"
#include "support/pdf_fixture.h"
#include "support/must_hold.h"
#include "viewer/tt22_window.h"
#include "hostile_zip.h"
#include "imaging/image_threads.h"
#include "support/scripted_dialogs.h"
#include "support/viewer_parts.h"

namespace {

using viewer::TT22Window;
using hostile::RawEntry;

// Made once: QPdfWriter stamps the time into every file, so two PDFs made a second apart
// differ, and the comparisons below must see the very bytes that went into the archive.
const QByteArray& good_pdf() {
    static const QByteArray pdf = test_support::make_pdf(
        {{QStringLiteral("xương sọ và hệ thần kinh")}, {QStringLiteral("trang hai: xương")}});
    return pdf;
}

QByteArray utf8(const char* s) {
    return QByteArray(s);
}

// A one-page PDF with a sound cross-reference table whose page tree declares
// `declared_pages` pages.
QByteArray pdf_declaring(const QByteArray& declared_pages) {
    const QByteArray objects[] = {
        "<</Type/Catalog/Pages 2 0 R>>",
        "<</Type/Pages/Kids[3 0 R]/Count " + declared_pages + ">>",
        "<</Type/Page/Parent 2 0 R/MediaBox[0 0 612 792]>>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QByteArray xref = "xref\n0 4\n0000000000 65535 f \n";
    for (int i = 0; i < 3; ++i) {
        xref += QByteArray::number(pdf.size()).rightJustified(10, '0') + " 00000 n \n";
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const QByteArray start = QByteArray::number(pdf.size());
    return pdf + xref + "trailer\n<</Size 4/Root 1 0 R>>\nstartxref\n" + start + "\n%%EOF\n";
}

// One good chapter and one chapter per kind of damage; the display name says which.
struct Damage {
    const char* display;
    RawEntry entry;
    bool archive_damaged; // false: the entry is sound, the PDF inside is hostile
};

std::vector<Damage> damages() {
    const QByteArray& pdf = good_pdf();
    const auto named = [&](const char* display, RawEntry e, bool archive_damaged = true) {
        e.name = utf8("Thongtu22/") + utf8(display) + utf8(".pdf");
        e.content = e.content.isEmpty() ? pdf : e.content;
        return Damage{display, e, archive_damaged};
    };
    RawEntry bad_crc;
    bad_crc.crc_xor = 0x1;
    RawEntry bad_crc_stored;
    bad_crc_stored.deflate = false;
    bad_crc_stored.crc_xor = 0x80000000u;
    RawEntry broken_stream;
    broken_stream.break_stream = true;
    RawEntry cut;
    cut.keep_bytes = hostile::raw_deflate(pdf).size() / 2;
    RawEntry too_big;
    too_big.size_delta = 1000;
    RawEntry too_small;
    too_small.deflate = false;
    too_small.size_delta = -10;
    RawEntry not_a_pdf;
    not_a_pdf.content = QByteArray("<html>not a PDF</html>");
    RawEntry forged_count;
    forged_count.content = pdf_declaring("2000000000");
    return {
        named("CHƯƠNG 02 SAI CRC", bad_crc),
        named("CHƯƠNG 03 SAI CRC KHÔNG NÉN", bad_crc_stored),
        named("CHƯƠNG 04 DÒNG NÉN HỎNG", broken_stream),
        named("CHƯƠNG 05 CẮT NGẮN", cut),
        named("CHƯƠNG 06 KHAI LỚN HƠN", too_big),
        named("CHƯƠNG 07 KHAI NHỎ HƠN", too_small),
        named("CHƯƠNG 08 KHÔNG PHẢI PDF", not_a_pdf, false),
        named("CHƯƠNG 09 SỐ TRANG GIẢ", forged_count, false),
    };
}

const QString GOOD = QStringLiteral("CHƯƠNG 01 TỐT");
// "CH\x99\xff" without the UTF-8 flag reads as code page 437: Ö and a no-break space.
const QString CP437 = QStringLiteral("CHÖ\u00A0 10");

QByteArray damaged_archive() {
    std::vector<RawEntry> entries;
    RawEntry folder;
    folder.name = "Thongtu22/";
    folder.deflate = false;
    entries.push_back(folder);
    RawEntry good;
    good.name = utf8("Thongtu22/CHƯƠNG 01 TỐT.pdf");
    good.content = good_pdf();
    entries.push_back(good);
    for (const Damage& d : damages())
        entries.push_back(d.entry);
    RawEntry cp437;
    cp437.name = QByteArray("Thongtu22/CH\x99\xff 10.pdf");
    cp437.utf8_flag = false;
    cp437.content = good_pdf();
    entries.push_back(cp437);
    return hostile::write_zip(entries);
}

class HostileArchive : public ::testing::Test {
protected:
    void SetUp() override {
        saved_pdf_flag_ = viewer::pdf_facility_available;
        viewer::pdf_facility_available = true;
    }
    void TearDown() override {
        TT22Window::set_archive_source({});
        viewer::pdf_facility_available = saved_pdf_flag_;
    }
    static void use_archive(const QByteArray& zip) {
        TT22Window::set_archive_source([zip] { return zip; });
    }

    test_support::ScriptedDialogs dialogs_;
    bool saved_pdf_flag_ = false;
};

TEST_F(HostileArchive, EveryDamagedEntryFailsAloneWithItsOwnDescription) {
    const QByteArray zip = damaged_archive();
    // The listing is not disturbed by damaged data: the first twelve PDFs, in order.
    const QStringList listed = test_support::must_hold(pdf::list_pdf_entries(zip));
    ASSERT_EQ(listed.size(), 10);
    EXPECT_EQ(listed.front(), QStringLiteral("Thongtu22/") + CP437 + QStringLiteral(".pdf"));
    EXPECT_EQ(test_support::must_hold(
                  pdf::read_zip_entry(zip, QStringLiteral("Thongtu22/CHƯƠNG 01 TỐT.pdf"))),
              good_pdf());

    for (const Damage& d : damages()) {
        SCOPED_TRACE(d.display);
        const QString name = QString::fromUtf8(d.entry.name);
        if (!d.archive_damaged) {
            EXPECT_EQ(test_support::must_hold(pdf::read_zip_entry(zip, name)), d.entry.content);
            continue;
        }
        const files::Result<QByteArray> read = pdf::read_zip_entry(zip, name);
        EXPECT_FALSE(read.ok()) << "damaged entry was read";
        EXPECT_TRUE(read.reason().contains(name)) << read.reason().toStdString();
    }
}

TEST_F(HostileArchive, HostilePdfsFailWithAReason) {
    // The document itself is sound; only the page count is a lie.
    const files::Result<pdf::PdfDocument> sound = pdf::PdfDocument::open(pdf_declaring("1"));
    ASSERT_TRUE(sound.ok()) << sound.reason().toStdString();
    ASSERT_EQ(sound->page_count(), 1);
    const QByteArray& good = good_pdf();
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"no PDF at all", QByteArray("PK\x03\x04 definitely not a PDF")},
        {"a page count of two thousand million", pdf_declaring("2000000000")},
        {"header only", QByteArray("%PDF-1.7\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const files::Result<pdf::PdfDocument> opened = pdf::PdfDocument::open(c.bytes);
        EXPECT_FALSE(opened.ok());
        EXPECT_FALSE(opened.reason().isEmpty());
    }
    // Cut anywhere, a PDF either opens (MuPDF repairs what it can) or fails with a reason;
    // every page that opens renders or fails as a PdfError.
    for (const qsizetype keep : {good.size() / 4, good.size() / 2, good.size() - 40}) {
        SCOPED_TRACE(keep);
        const files::Result<pdf::PdfDocument> opened = pdf::PdfDocument::open(good.left(keep));
        if (!opened) {
            EXPECT_FALSE(opened.reason().isEmpty());
            continue;
        }
        for (int p = 0; p < opened->page_count(); ++p) {
            try {
                EXPECT_FALSE(opened->render(p, 0.2).isNull());
            } catch (const pdf::PdfError&) {
            }
        }
    }
}

TEST_F(HostileArchive, ViewerReportsEachBrokenChapterAndStaysUsable) {
    use_archive(damaged_archive());
    TT22Window* w = TT22Window::create(nullptr);
    ASSERT_NE(w, nullptr);
    const QPointer<TT22Window> alive = w;
    ASSERT_TRUE(dialogs_.shown.empty()) << dialogs_.shown.front().text.toStdString();
    // The code page 437 chapter comes first in natural order and opens like any other.
    EXPECT_EQ(w->session().chapter(), CP437);
    ASSERT_NE(w->session().document(), nullptr);
    EXPECT_EQ(w->session().document()->page_count(), 2);

    w->open_chapter(GOOD);
    ASSERT_TRUE(dialogs_.shown.empty());
    for (const Damage& d : damages()) {
        const QString display = QString::fromUtf8(d.display);
        SCOPED_TRACE(d.display);
        const auto* before = w->session().document();
        const QString status = viewer_parts::status(w)->text();
        dialogs_.shown.clear();

        w->open_chapter(display);
        ASSERT_EQ(dialogs_.shown.size(), 1u);
        EXPECT_EQ(dialogs_.shown[0].kind, ui_kit::MessageKind::Error);
        EXPECT_EQ(dialogs_.shown[0].title, QStringLiteral("Lỗi mở PDF"));
        const QStringList lines = dialogs_.shown[0].text.split(u'\n');
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines[0], QStringLiteral("Không mở được PDF."));
        EXPECT_FALSE(lines[1].trimmed().isEmpty()) << "no description of the failure";
        // The heading names the requested chapter; the pages stay those of the last one.
        EXPECT_EQ(viewer_parts::current_chapter_label(w)->text(), display);
        EXPECT_EQ(w->session().document(), before);
        EXPECT_EQ(viewer_parts::status(w)->text(), status);

        // Still usable: zoom, search and opening a good chapter.
        dialogs_.shown.clear();
        const double zoom = w->session().zoom();
        w->set_zoom(zoom * 1.15);
        EXPECT_GT(w->session().zoom(), zoom);
        viewer_parts::query_entry(w)->setText(QStringLiteral("xương"));
        w->search();
        EXPECT_EQ(w->session().hits().size(), 2u);
        w->open_chapter(GOOD);
        EXPECT_NE(w->session().document(), before);
        EXPECT_EQ(w->session().chapter(), GOOD);
        EXPECT_TRUE(dialogs_.shown.empty());
    }
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

TEST_F(HostileArchive, ArchiveWithoutCentralDirectoryReportsNoDataThenAGoodOneOpens) {
    const QByteArray zip = damaged_archive();
    const qsizetype central = zip.indexOf("PK\x01\x02");
    ASSERT_GT(central, 0);
    use_archive(zip.left(central));
    EXPECT_FALSE(pdf::list_pdf_entries(zip.left(central)).ok());
    EXPECT_EQ(TT22Window::create(nullptr), nullptr);
    ASSERT_EQ(dialogs_.shown.size(), 1u);
    EXPECT_EQ(dialogs_.shown[0].title, QStringLiteral("Không có dữ liệu"));
    EXPECT_EQ(dialogs_.shown[0].text, QStringLiteral("Không thấy file PDF trong ZIP nhúng."));

    dialogs_.shown.clear();
    use_archive(zip);
    TT22Window* w = TT22Window::create(nullptr);
    ASSERT_NE(w, nullptr);
    const QPointer<TT22Window> alive = w;
    EXPECT_NE(w->session().document(), nullptr);
    EXPECT_TRUE(dialogs_.shown.empty());
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
