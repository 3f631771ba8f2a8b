/*
 * Tests how chapter archives are listed, how entry names are decoded and how single entries are
 * read, on the built-in ZIP and on small ones built in memory. Where an answer is required,
 * must_hold() unwraps the result; the failure tests keep the result and look at its reason
 * instead. Damage is done by building a valid archive and then changing bytes at places given by
 * the ZIP format, so each case has one known defect. The built-in archive is also walked header by
 * header, independently of the code under test.
 */
#include "pdf/chapter_archive.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "pdf/natural_key.h"
#include "support/must_hold.h"
#include "support/zip_fixture.h"

using namespace pdf;
using test_support::make_zip;
using test_support::must_hold;
using test_support::ZipEntry;

namespace {

// The names as pretty_name() should give them, without folder and extension. The first test also
// builds the expected entry names from this list, so its order must be the archive's order.
const QStringList CHAPTER_DISPLAY_NAMES = {
    QStringLiteral("CHƯƠNG 01 XƯƠNG SỌ VÀ HỆ THẦN KINH"),
    QStringLiteral("CHƯƠNG 02 HỆ TIM MẠCH"),
    QStringLiteral("CHƯƠNG 03 HỆ HÔ HẤP"),
    QStringLiteral("CHƯƠNG 04 HỆ TIÊU HOÁ"),
    QStringLiteral("CHƯƠNG 05 TIẾT NIỆU SINH DỤC SẢN KHOA"),
    QStringLiteral("CHƯƠNG 06 HỆ NỘI TIẾT"),
    QStringLiteral("CHƯƠNG 07 HỆ CƠ XƯƠNG KHỚP"),
    QStringLiteral("CHƯƠNG 08 TỔN THƯƠNG PHẦN MỀM"),
    QStringLiteral("CHƯƠNG 09 TỔN THƯƠNG BỎNG"),
    QStringLiteral("CHƯƠNG 10 CƠ QUAN THỊ GIÁC"),
    QStringLiteral("CHƯƠNG 11 RĂNG HÀM MẶT"),
    QStringLiteral("CHƯƠNG 12 TAI MŨI HỌNG"),
};

// The archive's answers where they must succeed.
QStringList entries_of(const QByteArray& zip) {
    return must_hold(zip_entry_names(zip));
}
QStringList listed_pdfs(const QByteArray& zip) {
    return must_hold(list_pdf_entries(zip));
}
QByteArray entry_bytes(const QByteArray& zip, const QString& name) {
    return must_hold(read_zip_entry(zip, name));
}

// Just the opening bytes of a PDF, followed by a tag that makes the content differ between
// entries, so a test can tell which one was read.
QByteArray pdf_stub(const char* tag) {
    return QByteArray("%PDF-1.4 ") + tag;
}

std::vector<ZipEntry> pdf_entries(const std::vector<std::string>& names) {
    std::vector<ZipEntry> out;
    out.reserve(names.size());
    for (const std::string& n : names)
        out.push_back({n, pdf_stub(n.c_str())});
    return out;
}

QStringList qt_names(const std::vector<std::string>& names) {
    QStringList out;
    for (const std::string& n : names)
        out.append(QString::fromStdString(n));
    return out;
}

} // namespace

TEST(BuiltInArchive, HoldsTheFolderThenTheTwelveChaptersInOrder) {
    const QByteArray zip = must_hold(built_in_zip());
    QStringList expected_entries{QStringLiteral("Thongtu22/")};
    for (const QString& name : CHAPTER_DISPLAY_NAMES)
        expected_entries.append(QStringLiteral("Thongtu22/") + name + QStringLiteral(".pdf"));
    EXPECT_EQ(entries_of(zip), expected_entries);

    const QStringList listed = listed_pdfs(zip);
    // mid(1) drops the folder entry, which belongs to the archive's names but not to its list of
    // PDFs.
    ASSERT_EQ(listed, expected_entries.mid(1));
    QStringList display;
    for (const QString& entry : listed) {
        // Entries are looked up by exact name, and an accented letter can be stored composed or
        // decomposed. Requiring the composed form keeps one spelling for look-up and display.
        EXPECT_EQ(entry, entry.normalized(QString::NormalizationForm_C));
        display.append(pretty_name(entry));
    }
    EXPECT_EQ(display, CHAPTER_DISPLAY_NAMES);
}

TEST(BuiltInArchive, EntriesAreDeflatedPdfsWithUtf8Names) {
    const QByteArray zip = must_hold(built_in_zip());
    // Walk the central directory: method at +10, flags at +8, name length at +28.
    const auto u16 = [&](qsizetype at) {
        return static_cast<unsigned>(static_cast<unsigned char>(zip[at]) |
                                     (static_cast<unsigned char>(zip[at + 1]) << 8));
    };
    int seen = 0;
    // Each record is found by its signature, and the search resumes 4 bytes later to get past the
    // one just read. Those bytes could also turn up inside compressed data, which the count at the
    // end would reveal.
    for (qsizetype at = zip.indexOf("PK\x01\x02"); at >= 0;
         at = zip.indexOf("PK\x01\x02", at + 4)) {
        const unsigned flags = u16(at + 8);
        const unsigned method = u16(at + 10);
        // The fixed part of a central directory record is 46 bytes long, and the name follows it
        // directly.
        const QString name = QString::fromUtf8(zip.mid(at + 46, u16(at + 28)));
        if (name == QStringLiteral("Thongtu22/")) {
            EXPECT_EQ(seen, 0) << "the folder entry comes first";
            EXPECT_EQ(method, 0u);
        } else {
            // Method 8 is deflate and method 0, expected of the folder, is stored. Flag bit 0x800
            // marks the name as UTF-8; without it a reader may take the Vietnamese letters for
            // another code page.
            EXPECT_EQ(method, 8u) << name.toStdString();
            EXPECT_NE(flags & 0x800u, 0u) << name.toStdString();
        }
        ++seen;
    }
    EXPECT_EQ(seen, 13);
    for (const QString& entry : listed_pdfs(zip))
        EXPECT_TRUE(entry_bytes(zip, entry).startsWith("%PDF-")) << entry.toStdString();
}

TEST(ListPdfEntries, KeepsPdfFilesInNaturalOrder) {
    struct Case {
        const char* what;
        std::vector<std::string> archive;
        std::vector<std::string> listed;
    };
    // In the second case, letter case and leading zeros do not count: "chuong 3", "Chuong 3" and
    // "Chuong 03" have equal keys and keep their archive order behind "chuong 1". In the third,
    // "d/x.pdf/" is a folder and "d/.pdf" has no name before its extension, so both are left out.
    const std::vector<Case> cases = {
        {"digits compare as numbers",
         {"x/CHƯƠNG 10.pdf", "x/CHƯƠNG 2.pdf"},
         {"x/CHƯƠNG 2.pdf", "x/CHƯƠNG 10.pdf"}},
        {"equal keys keep archive order",
         {"a/chuong 3.pdf", "a/Chuong 3.pdf", "a/Chuong 03.pdf", "a/chuong 1.pdf"},
         {"a/chuong 1.pdf", "a/chuong 3.pdf", "a/Chuong 3.pdf", "a/Chuong 03.pdf"}},
        {"extension in any case; other files and folders skipped",
         {"d/", "d/x.pdf/", "d/b.PDF", "d/c.Pdf", "d/notes.txt", "d/.pdf", "d/a.pdf.bak",
          "d/a.pdf"},
         {"d/a.pdf", "d/b.PDF", "d/c.Pdf"}},
        {"the folder part counts in the key", {"b/1.pdf", "a/2.pdf"}, {"a/2.pdf", "b/1.pdf"}},
    };
    for (const Case& c : cases) {
        std::vector<ZipEntry> entries;
        for (const std::string& n : c.archive)
            entries.push_back({n, pdf_stub(n.c_str())});
        EXPECT_EQ(listed_pdfs(make_zip(entries)), qt_names(c.listed)) << c.what;
    }
}

TEST(ListPdfEntries, KeepsTheFirstTwelveOfMore) {
    std::vector<std::string> names;
    // The names go in backwards, from 14 to 1, so the limit has to be applied after sorting.
    // Cutting first would keep 14 to 3 and lose the first two.
    for (int i = 14; i >= 1; --i)
        names.push_back("c/" + std::to_string(i) + ".pdf");
    std::vector<std::string> first12;
    for (int i = 1; i <= 12; ++i)
        first12.push_back("c/" + std::to_string(i) + ".pdf");
    EXPECT_EQ(listed_pdfs(make_zip(pdf_entries(names))), qt_names(first12));
}

TEST(ListPdfEntries, ArchiveWithoutPdfGivesAnEmptyList) {
    const QByteArray zip = make_zip({{"Thongtu22/", {}}, {"Thongtu22/readme.txt", "hello"}});
    // An archive without PDFs is a success with an empty list; listed_pdfs() would fail here if it
    // were reported as an error.
    EXPECT_TRUE(listed_pdfs(zip).isEmpty());
}

TEST(ZipNames, FlaggedNamesAreUtf8OthersCodePage437) {
    // 0x81 is "ü" and 0xE1 is "ß" in code page 437; the same bytes are no valid UTF-8.
    const QByteArray zip = make_zip({
        {"Thongtu22/CHƯƠNG 02 HỆ TIM MẠCH.pdf", pdf_stub("utf8")},
        {"\x81"
         "ber\xE1.pdf",
         pdf_stub("cp437"), true, false},
    });
    EXPECT_EQ(entries_of(zip), (QStringList{QStringLiteral("Thongtu22/CHƯƠNG 02 HỆ TIM MẠCH.pdf"),
                                            QStringLiteral("überß.pdf")}));
    // The decoded name must also work for reading, so listing and look-up have to decode names in
    // the same way.
    EXPECT_EQ(entry_bytes(zip, QStringLiteral("überß.pdf")), pdf_stub("cp437"));
}

TEST(ReadZipEntry, ReturnsTheExactBytesOfStoredAndDeflatedEntries) {
    QByteArray big;
    // The pattern repeats every 251 bytes and contains zero bytes, so it compresses well and would
    // expose code that treats the data as a C string. The largest product, about 1.58 billion,
    // still fits in an int.
    for (int i = 0; i < 200000; ++i)
        big.append(static_cast<char>((i * 7919) % 251));
    const QByteArray zip =
        make_zip({{"s.pdf", big, false}, {"d.pdf", big, true}, {"e.pdf", QByteArray(), true}});
    EXPECT_EQ(entry_bytes(zip, QStringLiteral("s.pdf")), big);
    EXPECT_EQ(entry_bytes(zip, QStringLiteral("d.pdf")), big);
    // Reading an empty entry succeeds with no bytes, which is different from a failed read.
    EXPECT_TRUE(entry_bytes(zip, QStringLiteral("e.pdf")).isEmpty());
}

namespace {

// Expects read_zip_entry to fail with a non-empty description.
void expect_read_fails(const QByteArray& zip, const QString& name, const char* what) {
    // Both outcomes are reported without ending the test, so the remaining kinds of damage are
    // still tried after one of them fails.
    const files::Result<QByteArray> read = read_zip_entry(zip, name);
    if (read)
        ADD_FAILURE() << what << ": read " << read->size() << " bytes instead of failing";
    else
        EXPECT_GT(read.reason().size(), 10) << what;
}

} // namespace

TEST(ReadZipEntry, FailsWithADescriptionOnDamage) {
    const QByteArray payload =
        QByteArray("%PDF-1.4 ") + QByteArray(4000, 'a') + QByteArray("tail of the chapter");

    QByteArray wrong_crc = make_zip({{"a.pdf", payload, false}});
    const qsizetype data = test_support::entry_data_offset(wrong_crc);
    ASSERT_EQ(wrong_crc.mid(data, 5), "%PDF-");
    // Offset 100 lies within the run of 'a', so writing 'b' is certain to change the data. The
    // entry is stored, so no decompressor can notice the change first.
    wrong_crc[data + 100] = 'b'; // same size, other bytes: only the CRC tells
    expect_read_fails(wrong_crc, QStringLiteral("a.pdf"), "stored entry with a wrong CRC");

    // An empty entry declaring the CRC of some bytes: libzip lets it through unchecked.
    QByteArray empty_wrong_crc = make_zip({{"a.pdf", QByteArray(), false}});
    const qsizetype central = empty_wrong_crc.indexOf("PK\x01\x02");
    ASSERT_GT(central, 0);
    // The CRC stands at offset 14 of the local header, which starts the archive, and at offset 16
    // of the central record. For empty data it is 0, as the check confirms. Both copies are
    // changed alike, so the headers still agree with each other and just the data contradicts
    // them.
    for (const qsizetype crc_at : {qsizetype{14}, central + 16}) {
        ASSERT_EQ(empty_wrong_crc.mid(crc_at, 4), QByteArray(4, '\0'));
        empty_wrong_crc[crc_at + 1] = '\x01';
    }
    expect_read_fails(empty_wrong_crc, QStringLiteral("a.pdf"), "empty entry with a wrong CRC");

    QByteArray broken_deflate = make_zip({{"a.pdf", payload, true}});
    const qsizetype start = test_support::entry_data_offset(broken_deflate);
    // A deflate stream that starts with 0xFF announces block type 3, which the format reserves, so
    // decoding has to stop at the first block.
    for (qsizetype i = start; i < start + 12; ++i)
        broken_deflate[i] = static_cast<char>(0xFF);
    expect_read_fails(broken_deflate, QStringLiteral("a.pdf"), "broken deflate data");

    const QByteArray good = make_zip({{"a.pdf", payload, true}});
    expect_read_fails(good, QStringLiteral("b.pdf"), "missing name");
    expect_read_fails(good, QStringLiteral("A.PDF"), "names match exactly");
    // The end-of-directory record takes at least 22 bytes, so losing the last 30 removes it along
    // with part of the directory.
    expect_read_fails(good.left(good.size() - 30), QStringLiteral("a.pdf"), "truncated archive");
    expect_read_fails(good.left(good.size() / 2), QStringLiteral("a.pdf"), "archive cut in half");
}

TEST(ReadZipEntry, BuiltInChaptersStayIntactUnderAFlippedByte) {
    const QByteArray zip = must_hold(built_in_zip());
    const QString first = listed_pdfs(zip).front();
    QByteArray damaged = zip;
    // The folder entry has no data, so the first chapter's local header follows it.
    const qsizetype header = damaged.indexOf("PK\x03\x04", 4);
    const qsizetype at = test_support::entry_data_offset(damaged, header) + 5000;
    // Exclusive-or with a nonzero value changes a byte whatever it was. The offset of 5000
    // requires the first chapter's compressed data to be longer than that.
    damaged[at] = static_cast<char>(damaged[at] ^ 0x5A);
    expect_read_fails(damaged, first, "flipped byte in a chapter");
}

TEST(ArchiveOpening, NonZipBytesFailWithAReason) {
    // No bytes at all, plain text, zero bytes, and a PDF that is not inside an archive: both
    // functions must refuse each of them with a reason.
    const std::vector<QByteArray> not_zips = {QByteArray(), QByteArray("not a zip at all"),
                                              QByteArray(100, '\0'), pdf_stub("plain")};
    for (const QByteArray& bytes : not_zips) {
        const files::Result<QStringList> listed = list_pdf_entries(bytes);
        EXPECT_FALSE(listed.ok()) << bytes.size();
        EXPECT_FALSE(listed.reason().isEmpty()) << bytes.size();
        const files::Result<QByteArray> read = read_zip_entry(bytes, QStringLiteral("a.pdf"));
        EXPECT_FALSE(read.ok()) << bytes.size();
        EXPECT_FALSE(read.reason().isEmpty()) << bytes.size();
    }
    // Empty input has a message of its own. Other bytes that are not a ZIP get a fixed opening,
    // after which the detail may vary, so only the start is compared.
    EXPECT_EQ(list_pdf_entries(QByteArray()).reason(), QStringLiteral("Dữ liệu ZIP trống."));
    EXPECT_TRUE(read_zip_entry(QByteArray("not a zip at all"), QStringLiteral("a.pdf"))
                    .reason()
                    .startsWith(QStringLiteral("Dữ liệu không phải tệp ZIP hợp lệ: ")));
}
