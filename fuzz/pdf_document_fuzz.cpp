// Fuzzes opening, rendering and searching a PDF held in memory. A failed open must come
// back with a reason, a failed page as PdfError, a file that asks MuPDF for more memory than
// there is as std::bad_alloc; what succeeds must be consistent (image sizes, hit shapes).
#include <QByteArray>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>

#include "pdf/pdf_document.h"

namespace {

[[noreturn]] void fail(const char* what, int page) {
    std::fprintf(stderr, "pdf finding: %s (page %d)\n", what, page);
    std::abort();
}

constexpr int MAX_PAGES = 3;     // pages looked at per input
constexpr double TARGET_PX = 96; // renders stay small, so each input runs fast

void exercise_page(const pdf::PdfDocument& doc, int page) {
    const QRectF bounds = doc.page_bounds(page);
    const double extent = std::max({bounds.width(), bounds.height(), 1.0});
    const double scale = std::clamp(TARGET_PX / extent, 1e-3, 3.0);
    const QSize size = doc.page_pixel_size(page, scale);
    if (size.width() < 0 || size.height() < 0)
        fail("negative pixel size", page);

    if (size.width() <= 4096 && size.height() <= 4096) {
        const QImage img = doc.render(page, scale);
        if (size.isEmpty() ? !img.isNull() : img.size() != size)
            fail("rendered image has the wrong size", page);
        const QRect half(0, 0, size.width() / 2 + 1, size.height() / 2 + 1);
        const QImage part = doc.render_area(page, scale, half);
        const QRect expected = half.intersected(QRect(QPoint(0, 0), size));
        if (expected.isEmpty() ? !part.isNull() : part.size() != expected.size())
            fail("rendered area has the wrong size", page);
    }

    for (const QString& q :
         {QStringLiteral("a"), QStringLiteral("Xương sọ"), QStringLiteral("xuong so")}) {
        for (const pdf::PdfHit& hit : doc.find(page, q))
            if (hit.empty())
                fail("a hit without a rectangle", page);
    }
    (void)doc.search(page, QStringLiteral("the"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::optional<files::Result<pdf::PdfDocument>> tried;
    try {
        tried.emplace(pdf::PdfDocument::open(bytes));
    } catch (const std::bad_alloc&) {
        return 0;
    }
    const files::Result<pdf::PdfDocument>& opened = *tried;
    if (!opened)
        return 0;
    {
        const pdf::PdfDocument& doc = *opened;
        const int pages = doc.page_count();
        if (pages < 0)
            fail("negative page count", pages);
        for (int p = 0; p < std::min(pages, MAX_PAGES); ++p) {
            try {
                exercise_page(doc, p);
            } catch (const pdf::PdfError&) {
                // a damaged page: the others must still work
            } catch (const std::bad_alloc&) {
                // a page asking for more memory than there is: the same
            }
        }
        try {
            (void)doc.page_bounds(pages);
        } catch (const pdf::PdfError&) {
            return 0;
        }
        fail("a page past the end was accepted", pages);
    }
}
