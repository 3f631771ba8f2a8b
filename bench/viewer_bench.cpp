// Costs of the viewer on the longest built-in chapter: opening it and one zoom step at
// 300 % with on-demand tiles, against rendering the pages of one 1280 x 900 view and
// rendering every page up front; the search over the chapter; the pixels held.
#include <QApplication>
#include <QScrollBar>

#include <memory>

#include <benchmark/benchmark.h>

#include "pdf/chapter_archive.h"
#include "viewer/page_view.h"
#include "pdf/pdf_document.h"
#include "pdf/zoom_steps.h"

using namespace pdf;
using namespace viewer;

namespace {

const QSize VIEW(1280, 900);

struct Chapter {
    PdfContextPtr context = new_pdf_context().value(); // as a viewer window keeps one
    QByteArray zip;
    QString entry;
    std::unique_ptr<PdfDocument> doc;
};

const Chapter& longest_chapter() {
    static const Chapter chapter = [] {
        Chapter c;
        c.zip = built_in_zip().value();
        int most = -1;
        // Held: the loop would otherwise run over a list inside a destroyed result.
        const QStringList entries = list_pdf_entries(c.zip).value();
        for (const QString& entry : entries) {
            auto doc = std::make_unique<PdfDocument>(
                PdfDocument::open(read_zip_entry(c.zip, entry).value(), c.context).value());
            if (doc->page_count() > most) {
                most = doc->page_count();
                c.entry = entry;
                c.doc = std::move(doc);
            }
        }
        return c;
    }();
    return chapter;
}

// A page view whose visible area is exactly VIEW.
std::unique_ptr<PageView> make_view() {
    auto view = std::make_unique<PageView>();
    view->resize(VIEW);
    const QSize extra = VIEW - view->viewport()->size();
    view->resize(VIEW + extra);
    return view;
}

void set_counters(benchmark::State& state, const PageView& view) {
    state.counters["cache_MiB"] = static_cast<double>(view.cache().bytes()) / (1 << 20);
    state.counters["tiles"] = view.tiles_rendered();
}

// The design's way: every page of the chapter rendered whole.
void BM_RenderAllPages(benchmark::State& state) {
    const double zoom = static_cast<double>(state.range(0)) / 100.0;
    const PdfDocument& doc = *longest_chapter().doc;
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (int p = 0; p < doc.page_count(); ++p) {
            QImage img = doc.render(p, zoom);
            bytes += img.sizeInBytes();
            benchmark::DoNotOptimize(img.constBits());
        }
    }
    state.counters["pages"] = doc.page_count();
    state.counters["pixels_MiB"] = static_cast<double>(bytes) / (1 << 20);
}

// The pages that fill a 1280 x 900 view at the top of the chapter, each rendered whole.
void BM_RenderOneView(benchmark::State& state) {
    const double zoom = static_cast<double>(state.range(0)) / 100.0;
    const PdfDocument& doc = *longest_chapter().doc;
    int pages = 0;
    for (auto _ : state) {
        int y = 0;
        pages = 0;
        for (int p = 0; p < doc.page_count() && y < VIEW.height(); ++p, ++pages) {
            QImage img = doc.render(p, zoom);
            benchmark::DoNotOptimize(img.constBits());
            y += img.height() + static_cast<int>(12.0 * zoom);
        }
    }
    state.counters["pages"] = pages;
}

// The same two measures as a chapter load meets them: the document freshly opened from
// the archive, so its fonts are loaded anew, as they are for our own opening below.
void BM_OpenAndRenderPages(benchmark::State& state) {
    const Chapter& c = longest_chapter();
    const bool whole_chapter = state.range(0) != 0;
    int pages = 0;
    for (auto _ : state) {
        PdfDocument doc =
            PdfDocument::open(read_zip_entry(c.zip, c.entry).value(), c.context).value();
        int y = 0;
        pages = 0;
        for (int p = 0; p < doc.page_count() && (whole_chapter || y < VIEW.height());
             ++p, ++pages) {
            QImage img = doc.render(p, DEFAULT_ZOOM);
            benchmark::DoNotOptimize(img.constBits());
            y += img.height() + static_cast<int>(12.0 * DEFAULT_ZOOM);
        }
    }
    state.counters["pages"] = pages;
}

// What a chapter card does: read the entry, open it, lay the pages out and draw the view.
void BM_OpenChapter(benchmark::State& state) {
    const Chapter& c = longest_chapter();
    auto view = make_view();
    for (auto _ : state) {
        auto doc = std::make_unique<PdfDocument>(
            PdfDocument::open(read_zip_entry(c.zip, c.entry).value(), c.context).value());
        view->set_document(doc.get(), DEFAULT_ZOOM);
        view->render_visible();
        state.PauseTiming();
        set_counters(state, *view);
        view->set_document(nullptr, DEFAULT_ZOOM);
        doc.reset();
        state.ResumeTiming();
    }
}

// The parts of opening: the archive read alone, then reading and opening the document.
void BM_ReadChapterEntry(benchmark::State& state) {
    const Chapter& c = longest_chapter();
    for (auto _ : state)
        benchmark::DoNotOptimize(read_zip_entry(c.zip, c.entry).value().size());
}

void BM_OpenDocumentOnly(benchmark::State& state) {
    const Chapter& c = longest_chapter();
    const QByteArray bytes = read_zip_entry(c.zip, c.entry).value();
    for (auto _ : state) {
        PdfDocument doc = PdfDocument::open(bytes, c.context).value();
        benchmark::DoNotOptimize(doc.page_count());
    }
}

// The fixed part of a first look at a fresh document: MuPDF reads the first page and
// loads its fonts, whatever is then rasterised (here one pixel).
void BM_OpenAndLoadFirstPageFonts(benchmark::State& state) {
    const Chapter& c = longest_chapter();
    for (auto _ : state) {
        PdfDocument doc =
            PdfDocument::open(read_zip_entry(c.zip, c.entry).value(), c.context).value();
        benchmark::DoNotOptimize(doc.render_area(0, DEFAULT_ZOOM, QRect(0, 0, 1, 1)).constBits());
    }
}

// One "+" from 261 % to 300 % with the view at the given fraction of the chapter.
void BM_ZoomStepTo300(benchmark::State& state) {
    const PdfDocument& doc = *longest_chapter().doc;
    const double before = zoom_out(ZOOM_MAX);
    const double at = static_cast<double>(state.range(0)) / 100.0;
    auto view = make_view();
    for (auto _ : state) {
        state.PauseTiming();
        view->set_document(&doc, before); // no tiles of 300 % kept from the last round
        view->verticalScrollBar()->setValue(
            static_cast<int>(at * view->verticalScrollBar()->maximum()));
        view->render_visible();
        state.ResumeTiming();
        view->set_zoom(zoom_in(before));
        view->render_visible();
    }
    set_counters(state, *view);
}

void BM_SearchChapter(benchmark::State& state, const char* query) {
    const PdfDocument& doc = *longest_chapter().doc;
    const QString q = QString::fromUtf8(query);
    std::size_t hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (int p = 0; p < doc.page_count(); ++p)
            hits += doc.find(p, q).size();
    }
    state.counters["hits"] = static_cast<double>(hits);
}

// Reading the whole chapter at each zoom from top to bottom: the most pixels ever held.
void BM_ScrollThroughAllZooms(benchmark::State& state) {
    const PdfDocument& doc = *longest_chapter().doc;
    auto view = make_view();
    qint64 peak = 0;
    for (auto _ : state) {
        view->set_document(&doc, ZOOM_MIN);
        for (double z = ZOOM_MIN;; z = zoom_in(z)) {
            view->set_zoom(z);
            QScrollBar* bar = view->verticalScrollBar();
            for (int y = 0;; y += VIEW.height()) {
                bar->setValue(y);
                view->render_visible();
                peak = std::max(peak, view->cache().bytes());
                if (y >= bar->maximum())
                    break;
            }
            if (z >= ZOOM_MAX)
                break;
        }
    }
    state.counters["peak_cache_MiB"] = static_cast<double>(peak) / (1 << 20);
    state.counters["budget_MiB"] = static_cast<double>(view->cache().budget()) / (1 << 20);
    if (peak >= (qint64{64} << 20))
        state.SkipWithError("page pixels exceeded 64 MiB");
}

} // namespace

BENCHMARK(BM_RenderAllPages)->Arg(130)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderOneView)->Arg(130)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndRenderPages)
    ->ArgName("whole_chapter")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenChapter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndLoadFirstPageFonts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadChapterEntry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDocumentOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomStepTo300)->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchChapter, exact, "xương")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchChapter, folded, "xuong")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollThroughAllZooms)->Unit(benchmark::kMillisecond)->Iterations(1);

