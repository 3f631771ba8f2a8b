// The tiled burn chart view: what it shows, what it holds, and the work it does.
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <memory>
#include <random>

#include <gtest/gtest.h>

#include "support/burn_test_support.h"
#include "formulas/burn_card.h"
#include "formulas/burn_full_window.h"
#include "imaging/burn_picture.h"
#include "formulas/burn_picture_view.h"
#include "imaging/lanczos.h"
#include "imaging/image_threads.h"
#include "support/scripted_dialogs.h"

namespace {

using namespace formulas;
using namespace imaging;

// Opaque noise: every output pixel depends on its neighbours, so a misplaced tile or a
// tap cut at a tile edge shows.
std::shared_ptr<const QImage> noise_picture(QSize size) {
    QImage img(size, QImage::Format_RGBA8888_Premultiplied);
    std::mt19937 rng(4);
    for (int y = 0; y < size.height(); ++y) {
        uchar* p = img.scanLine(y);
        for (int x = 0; x < 4 * size.width(); ++x)
            p[x] = (x % 4 == 3) ? 255 : static_cast<uchar>(rng());
    }
    return std::make_shared<const QImage>(img);
}

// The largest difference of any channel between what the canvas shows and the full
// render of the same place from `source` (by default the view's own picture).
int worst_against_full_render(BurnPictureView* view, const QImage& source = {}) {
    const QImage full =
        lanczos_resize(source.isNull() ? view->source() : source, view->photo_size().width(),
                       view->photo_size().height(), 1)
            .convertToFormat(QImage::Format_ARGB32);
    const QImage shown = view->canvas()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QPoint shift = view->scroll_offset() - view->photo_pos();
    int worst = 0;
    int compared = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QPoint at = QPoint(x, y) + shift;
            if (!full.rect().contains(at) || QRect(0, 0, 480, 60).contains(x, y))
                continue; // off the picture, or under a message box
            const QRgb a = shown.pixel(x, y);
            const QRgb b = full.pixel(at);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
            ++compared;
        }
    }
    EXPECT_GT(compared, 2000);
    return worst;
}

class BurnTilesTest : public ::testing::Test {
protected:
    std::unique_ptr<QWidget> host;
    BurnPictureView* view = nullptr;

    void open(const BurnViewLimits& limits, QSize window = {520, 440}, QSize picture = {700, 560}) {
        host = std::make_unique<QWidget>();
        auto* lay = new QVBoxLayout(host.get());
        view = new BurnPictureView(host.get(), limits);
        lay->addWidget(view);
        host->resize(window);
        host->show();
        view->set_picture(noise_picture(picture), true);
        view->render();
        ASSERT_TRUE(view->has_picture());
    }
    void zoom_to_max() {
        for (int i = 0; i < 40; ++i)
            view->zoom_in();
    }
    std::size_t visible_bytes() const {
        const QSize c = view->canvas_size();
        return static_cast<std::size_t>(c.width()) * static_cast<std::size_t>(c.height()) * 4;
    }
};

TEST_F(BurnTilesTest, ShowsTheFullRenderOfTheSameAreaAtEveryZoomAndScroll) {
    open(BURN_VIEWER_LIMITS);
    EXPECT_EQ(worst_against_full_render(view), 0) << "fit";
    for (int i = 0; i < 3; ++i)
        view->zoom_in();
    view->hbar()->setValue(view->hbar()->maximum() / 3);
    view->vbar()->setValue(view->vbar()->maximum() / 2);
    EXPECT_EQ(worst_against_full_render(view), 0) << "zoomed and scrolled";
    zoom_to_max();
    view->hbar()->setValue(view->hbar()->maximum());
    view->vbar()->setValue(137);
    EXPECT_EQ(worst_against_full_render(view), 0) << "800%";
    for (int i = 0; i < 40; ++i)
        view->zoom_out();
    EXPECT_EQ(worst_against_full_render(view), 0) << "smallest";
}

TEST_F(BurnTilesTest, AZoomStepResamplesTheVisibleAreaOnly) {
    open(BURN_VIEWER_LIMITS);
    zoom_to_max();
    // At the far corner the smaller region pulls the bars back during the step; that
    // must not render tiles at the old scale.
    view->hbar()->setValue(view->hbar()->maximum());
    view->vbar()->setValue(view->vbar()->maximum());
    const std::uint64_t before = view->tiles().rendered();
    view->zoom_out();
    EXPECT_EQ(view->tiles().rendered() - before,
              static_cast<std::uint64_t>(view->tiles().tile_count()));
    // The grid starts at the view's corner: the tiles overhang it by less than a tile's
    // rounding at the far edges.
    const QSize c = view->canvas_size();
    EXPECT_LE(view->tiles().bytes(), static_cast<std::size_t>(c.width() + 6) *
                                         static_cast<std::size_t>(c.height() + 6) * 4);
    EXPECT_GE(view->tiles().bytes(), visible_bytes());
    EXPECT_EQ(worst_against_full_render(view), 0);
}

TEST_F(BurnTilesTest, ScrollingRendersOnlyWhatComesIntoViewAndTheCacheStaysBounded) {
    open(BURN_VIEWER_LIMITS);
    zoom_to_max();
    const std::uint64_t at_zoom = view->tiles().rendered();
    // One tile's width further: one new column of tiles, one per row in view.
    const int tile = view->tiles().layout().tile.width();
    const int rows = (view->canvas_size().height() + view->tiles().layout().tile.height() - 1) /
                     view->tiles().layout().tile.height();
    view->hbar()->setValue(view->hbar()->value() + tile);
    const std::uint64_t after_one = view->tiles().rendered();
    EXPECT_EQ(after_one - at_zoom, static_cast<std::uint64_t>(rows));
    view->hbar()->setValue(view->hbar()->value() - tile);
    EXPECT_EQ(view->tiles().rendered(), after_one); // still held

    // A sweep over the whole picture never holds more than the budget, and the budget is
    // under one and a half times the view.
    const std::size_t budget = view->tiles().budget();
    EXPECT_LE(budget, visible_bytes() * 3 / 2);
    for (int y = 0; y <= view->vbar()->maximum(); y += view->vbar()->pageStep()) {
        view->vbar()->setValue(y);
        for (int x = 0; x <= view->hbar()->maximum(); x += view->hbar()->pageStep() / 2) {
            view->hbar()->setValue(x);
            ASSERT_LE(view->tiles().bytes(), budget) << x << "," << y;
        }
    }
    EXPECT_EQ(worst_against_full_render(view), 0);
}

TEST_F(BurnTilesTest, AStepAtAZoomLimitDoesNoWork) {
    open(BURN_VIEWER_LIMITS);
    zoom_to_max();
    ASSERT_DOUBLE_EQ(view->zoom(), BURN_VIEWER_LIMITS.max_zoom);
    QSignalSpy renders(view, &BurnPictureView::zoom_label_changed);
    const std::uint64_t done = view->tiles().rendered();
    for (int i = 0; i < 20; ++i)
        view->zoom_in();
    EXPECT_EQ(view->tiles().rendered(), done);
    EXPECT_EQ(renders.count(), 0);

    for (int i = 0; i < 40; ++i)
        view->zoom_out();
    ASSERT_DOUBLE_EQ(view->zoom(), BURN_VIEWER_LIMITS.min_zoom);
    const std::uint64_t at_min = view->tiles().rendered();
    renders.clear();
    for (int i = 0; i < 20; ++i)
        view->zoom_out();
    EXPECT_EQ(view->tiles().rendered(), at_min);
    EXPECT_EQ(renders.count(), 0);
}

TEST_F(BurnTilesTest, AZoomWithoutMemoryKeepsTheLastGoodZoomAndSaysSo) {
    open(BURN_VIEWER_LIMITS);
    QSignalSpy labels(view, &BurnPictureView::zoom_label_changed);
    const QImage before = view->canvas()->grab().toImage();
    // Room for the fitted picture, not for a canvas full of tiles.
    const std::size_t limit = view->tiles().bytes() + 1000;
    view->set_memory_limit(limit);
    int steps = 0;
    while (view->memory_message().isEmpty() && steps < 20) {
        view->zoom_in();
        ++steps;
    }
    ASSERT_EQ(view->memory_message(), BURN_MEMORY_TEXT);
    const double kept = view->zoom();
    EXPECT_LT(kept, BURN_VIEWER_LIMITS.max_zoom);
    EXPECT_EQ(labels.last().at(0).toString(), burn_zoom_label(kept));
    EXPECT_TRUE(view->has_picture());
    EXPECT_LE(view->tiles().bytes(), limit);
    EXPECT_EQ(worst_against_full_render(view), 0);       // the last good zoom, drawn whole
    EXPECT_NE(view->canvas()->grab().toImage(), before); // the message box is drawn
    EXPECT_EQ(view->canvas()->accessibleDescription(), BURN_MEMORY_TEXT);

    view->set_memory_limit(SIZE_MAX);
    view->zoom_in();
    EXPECT_TRUE(view->memory_message().isEmpty());
    EXPECT_TRUE(view->canvas()->accessibleDescription().isEmpty());
    EXPECT_GT(view->zoom(), kept);
}

TEST_F(BurnTilesTest, AFirstRenderWithoutMemoryShowsOnlyTheMessage) {
    host = std::make_unique<QWidget>();
    auto* lay = new QVBoxLayout(host.get());
    view = new BurnPictureView(host.get(), BURN_CARD_LIMITS);
    lay->addWidget(view);
    host->resize(400, 300);
    host->show();
    view->set_memory_limit(0);
    view->set_picture(noise_picture({300, 200}), true);
    view->render();
    EXPECT_FALSE(view->has_picture());
    EXPECT_EQ(view->memory_message(), BURN_MEMORY_TEXT);
    EXPECT_EQ(view->tiles().bytes(), 0u);
}

// An opaque picture, as decoded in three bytes a pixel or kept as runs, has its tiles in
// three bytes a pixel, and the canvas shows what the full render holds, byte for byte.
TEST(BurnOpaqueTiles, HeldInThreeBytesAPixelAndShownAsTheFullRender) {
    // Noise with flat bands, so that the runs have both long and single pixels.
    QImage picture = noise_picture({700, 560})->convertToFormat(QImage::Format_RGB888);
    for (int y = 100; y < 200; ++y)
        std::fill_n(picture.scanLine(y), 3 * picture.width(), uchar{90});
    const auto runs = std::make_shared<const PixelRuns>(pixel_runs(picture));
    ASSERT_TRUE(runs->opaque);
    for (const bool as_runs : {false, true}) {
        SCOPED_TRACE(as_runs ? "runs" : "RGB888");
        QWidget host;
        auto* lay = new QVBoxLayout(&host);
        auto* view = new BurnPictureView(&host, BURN_VIEWER_LIMITS);
        lay->addWidget(view);
        host.resize(520, 440);
        host.show();
        if (as_runs)
            view->set_picture(runs);
        else
            view->set_picture(std::make_shared<const QImage>(picture), true);
        view->render();
        ASSERT_TRUE(view->has_picture());
        const QSize c = view->canvas_size();
        // Just after a zoom step: the canvas and the tiles' overhang, three bytes a pixel,
        // each tile row padded to whole words.
        const std::size_t three_bytes = (static_cast<std::size_t>(c.width() + 6) * 3 + 7 * 3) *
                                        static_cast<std::size_t>(c.height() + 6);
        // Ever: the budget's pixels at three bytes each, with the padding (at most 3 bytes a
        // row of each of the 7 × 7 tiles).
        const auto within_budget = [&] {
            return view->tiles().bytes() <=
                   view->tiles().budget() / 4 * 3 +
                       static_cast<std::size_t>(7 * 7 * 3 * view->tiles().layout().tile.height());
        };
        EXPECT_EQ(worst_against_full_render(view, picture), 0) << "fit";
        for (int i = 0; i < 3; ++i)
            view->zoom_in();
        EXPECT_GT(view->tiles().bytes(), 0u);
        EXPECT_LE(view->tiles().bytes(), three_bytes);
        view->hbar()->setValue(view->hbar()->maximum() / 3);
        view->vbar()->setValue(view->vbar()->maximum() / 2);
        EXPECT_EQ(worst_against_full_render(view, picture), 0) << "zoomed and scrolled";
        for (int i = 0; i < 40; ++i)
            view->zoom_in();
        EXPECT_LE(view->tiles().bytes(), three_bytes);
        view->hbar()->setValue(view->hbar()->maximum());
        view->vbar()->setValue(137);
        EXPECT_EQ(worst_against_full_render(view, picture), 0) << "800%";
        for (int y = 0; y <= view->vbar()->maximum(); y += view->vbar()->pageStep())
            for (int x = 0; x <= view->hbar()->maximum(); x += view->hbar()->pageStep() / 2) {
                view->vbar()->setValue(y);
                view->hbar()->setValue(x);
                ASSERT_TRUE(within_budget()) << x << "," << y << ": " << view->tiles().bytes();
            }
        EXPECT_EQ(worst_against_full_render(view, picture), 0) << "after the sweep";
    }
}

// The card and every viewer of the same file draw from one decoded picture.
TEST(BurnSharedPicture, CardAndViewersShareOneDecode) {
    QTemporaryDir dir;
    test_support::ScriptedDialogs dialogs;
    const bool saved = imaging::image_library_available;
    imaging::image_library_available = true;
    const QString path =
        burn_test::write_file(dir.path(), BURN_PICTURE_NAME, burn_test::png_bytes({640, 480}));
    {
        QWidget host;
        auto* lay = new QVBoxLayout(&host);
        auto* card = new BurnCard(&host, path);
        lay->addWidget(card);
        host.show();
        BurnFullWindow* a = card->open_full_window();
        BurnFullWindow* b = card->open_full_window();
        ASSERT_TRUE(a != nullptr && b != nullptr);
        // One picture kept as runs, no decoded copy beside it.
        const imaging::PixelRuns* runs = card->view()->runs();
        ASSERT_NE(runs, nullptr);
        EXPECT_EQ(runs->width, 640);
        EXPECT_TRUE(card->view()->source().isNull());
        EXPECT_EQ(a->view()->runs(), runs);
        EXPECT_EQ(b->view()->runs(), runs);
        EXPECT_EQ(shared_burn_runs(path).value().get(), runs);
        // Without the image library the picture is kept as decoded, a picture of its own.
        const SharedBurnPicture decoded = shared_burn_picture(path, false);
        ASSERT_TRUE(decoded.ok());
        EXPECT_EQ(decoded.value()->size(), QSize(640, 480));
        const uchar* bits = decoded.value()->constBits();
        EXPECT_EQ(shared_burn_picture(path, false).value()->constBits(), bits);
    }
    // Once every view is gone, a changed file is read again.
    burn_test::write_file(dir.path(), BURN_PICTURE_NAME, burn_test::png_bytes({320, 200}));
    const SharedBurnRuns again_runs = shared_burn_runs(path);
    ASSERT_TRUE(again_runs.ok());
    EXPECT_EQ(again_runs.value()->width, 320);
    EXPECT_EQ(again_runs.value()->height, 200);
    const SharedBurnPicture again = shared_burn_picture(path, true);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.value()->size(), QSize(320, 200));
    imaging::image_library_available = saved;
}

// A picture of few equal neighbours would take more room as runs: the views share its
// decoded pixels instead, and show it all the same.
TEST(BurnSharedPicture, NoisyPictureIsSharedAsItsImage) {
    QTemporaryDir dir;
    test_support::ScriptedDialogs dialogs;
    const bool saved = imaging::image_library_available;
    imaging::image_library_available = true;
    const QString path = dir.filePath(BURN_PICTURE_NAME);
    ASSERT_TRUE(noise_picture({320, 240})->convertToFormat(QImage::Format_RGB32).save(path, "PNG"));
    {
        const SharedBurnRuns runs = shared_burn_runs(path);
        ASSERT_TRUE(runs.ok()) << runs.reason().toStdString();
        EXPECT_EQ(runs.value(), nullptr);
        QWidget host;
        auto* lay = new QVBoxLayout(&host);
        auto* card = new BurnCard(&host, path);
        lay->addWidget(card);
        host.show();
        EXPECT_EQ(card->view()->runs(), nullptr);
        EXPECT_EQ(card->view()->source().size(), QSize(320, 240));
        EXPECT_EQ(card->view()->source().constBits(),
                  shared_burn_picture(path, true).value()->constBits());
        card->view()->render();
        EXPECT_GT(card->view()->tiles().tile_count(), 0);
    }
    imaging::image_library_available = saved;
}

} // namespace
