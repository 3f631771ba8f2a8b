#include <cstddef>
#include <malloc.h>

#include <gtest/gtest.h>
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORV_HAS_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || KORV_HAS_ASAN
// The sanitizer's own count: its allocator replaces malloc, so mallinfo knows nothing.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "pdf/chapter_archive.h"
#include "pdf/natural_key.h"
#include "pdf/pdf_document.h"
#include "support/must_hold.h"

using namespace pdf;
using test_support::must_hold;
using test_support::must_open;

namespace {

// A phrase from the end of each chapter's source, in chapter order; its row or paragraph
// is the last thing typeset, so it must sit on the last page and nowhere else.
const char* const CLOSING_PHRASES[12] = {
    "Tổn thương hạ não gây biến chứng rối loạn nội tiết",
    "Vết thương động mạch, tĩnh mạch chủ đã xử lý hiện ổn định",
    "Mức độ 4: Có biểu hiện trên lâm sàng (độ 4)",
    "Mổ thăm dò ổ bụng bằng nội soi",
    "Tất cả các tổn thương ở mục XIV",
    "xảy ra trước 16 tuổi",
    "Viêm bao gân sau chấn thương",
    "Cụt, rụng một móng tay hoặc một móng chân",
    "Bỏng buốt, sẹo lồi, sẹo đổi màu, sẹo viêm",
    "phải quy đổi về bảng thập phân",
    "Gây rò kéo dài",
    "phải mở khí quản vĩnh viễn",
};

// Pages (0-based) on which MuPDF's search finds the phrase, one entry per hit.
std::vector<int> pages_with(const PdfDocument& doc, const QString& phrase) {
    std::vector<int> pages;
    for (int p = 0; p < doc.page_count(); ++p) {
        for (const PdfHit& hit : doc.search(p, phrase)) {
            EXPECT_FALSE(hit.empty());
            pages.push_back(p);
        }
    }
    return pages;
}

} // namespace

TEST(BuiltInChapters, OpenWithMuPdfOnLetterPagesAndFindTheirText) {
    const QByteArray zip = must_hold(built_in_zip());
    const QStringList entries = must_hold(list_pdf_entries(zip));
    ASSERT_EQ(entries.size(), 12);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(entries[i].toStdString());
        const std::unique_ptr<PdfDocument> opened =
            must_open(PdfDocument::open(must_hold(read_zip_entry(zip, entries[i]))));
        ASSERT_NE(opened, nullptr);
        const PdfDocument& doc = *opened;
        const int pages = doc.page_count();
        ASSERT_GT(pages, 0);
        for (int p = 0; p < pages; ++p)
            EXPECT_EQ(doc.page_bounds(p).size(), QSizeF(612, 792)) << "page " << p;

        // The heading with its diacritics, on the first page only.
        const QString heading =
            QStringLiteral("Chương %1. TỶ LỆ PHẦN TRĂM TỔN THƯƠNG CƠ THỂ").arg(i + 1);
        EXPECT_EQ(pages_with(doc, heading), std::vector<int>{0});
        // A closing phrase once, on the last page: no row lost, none printed twice.
        EXPECT_EQ(pages_with(doc, QString::fromUtf8(CLOSING_PHRASES[i])),
                  std::vector<int>{pages - 1});
        // Every page numbers itself in its footer.
        for (int p = 0; p < pages; ++p)
            EXPECT_EQ(doc.search(p, QStringLiteral("Trang %1/%2").arg(p + 1).arg(pages)).size(), 1u)
                << "page " << p;
    }
}

namespace {

// Bytes the allocator holds for the program now.
std::size_t heap_in_use() {
#if defined(__SANITIZE_ADDRESS__) || KORV_HAS_ASAN
    return __sanitizer_get_current_allocated_bytes();
#elif defined(_WIN32)
    // The C runtime's heap, block by block: Windows has no mallinfo.
    std::size_t used = 0;
    _HEAPINFO entry{};
    while (_heapwalk(&entry) == _HEAPOK) {
        if (entry._useflag == _USEDENTRY)
            used += entry._size;
    }
    return used;
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

} // namespace

// Opening a chapter and searching it with diacritics, as the viewer does each time the
// chapter is chosen again: MuPDF's page search must not keep what it loaded for a page.
TEST(BuiltInChapters, OpenAndSearchRoundsDoNotGrowTheHeap) {
    const QByteArray zip = must_hold(built_in_zip());
    const QStringList entries = must_hold(list_pdf_entries(zip));
    ASSERT_EQ(entries.size(), 12);
    const QByteArray chapter = must_hold(read_zip_entry(zip, entries[6]));
    const PdfContextPtr context = must_hold(new_pdf_context());
    const auto round = [&] {
        const files::Result<PdfDocument> doc = PdfDocument::open(chapter, context);
        // Page 3 of chapter 7 is one whose fonts MuPDF 1.21 lost on every search.
        return doc ? doc->search(2, QStringLiteral("xương")).size() : 0u;
    };
    ASSERT_GT(round(), 0u);
    const std::size_t before = heap_in_use();
    for (int i = 0; i < 200; ++i)
        round();
    const std::size_t after = heap_in_use();
    EXPECT_LT(after, before + (std::size_t{1} << 20))
        << "grew by " << (after - before) / 1024 << " KB";
}
