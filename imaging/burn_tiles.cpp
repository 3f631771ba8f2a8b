#include "imaging/burn_tiles.h"

#include <QPainter>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include "imaging/lanczos.h"
#include "imaging/serial_image.h"

namespace imaging {

namespace {

constexpr int TILES_ACROSS = 6;
constexpr int MIN_TILE = 32;
constexpr unsigned MAX_TILE_THREADS = 4;

int floor_div(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

std::size_t pixels(QSize s) {
    return static_cast<std::size_t>(s.width()) * static_cast<std::size_t>(s.height());
}

// What a tile's image takes: four bytes a pixel, or for an opaque picture three, its rows
// padded to whole words as QImage pads them.
std::size_t tile_bytes(QSize s, bool opaque) {
    if (!opaque)
        return pixels(s) * 4;
    const std::size_t line = (static_cast<std::size_t>(s.width()) * 3 + 3) / 4 * 4;
    return line * static_cast<std::size_t>(s.height());
}

// Rows of 4-byte pixels as 3-byte ones, the alpha left out (it is 255 throughout). Each
// pixel but a row's last is copied as four bytes, the fourth overwritten by the next.
void pack_opaque(const std::uint8_t* in, std::ptrdiff_t in_stride, QImage& out) {
    const int w = out.width();
    const int h = out.height();
    const std::ptrdiff_t out_stride = out.bytesPerLine();
    std::uint8_t* const bits = out.bits();
    if (w <= 0)
        return;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* s = in + y * in_stride;
        std::uint8_t* d = bits + y * out_stride;
        for (int x = 0; x < w - 1; ++x, s += 4, d += 3)
            std::memcpy(d, s, 4);
        std::memcpy(d, s, 3);
    }
}

} // namespace

QSize BurnTileCache::tile_size_for(QSize device) {
    const auto side = [](int v) {
        return std::max(MIN_TILE, (v + TILES_ACROSS - 1) / TILES_ACROSS);
    };
    return {side(device.width()), side(device.height())};
}

void BurnTileCache::set_layout(const Layout& layout) {
    if (layout == layout_)
        return;
    clear();
    layout_ = layout;
    // A visible area of the tile-based canvas size touches at most one more tile each way.
    const std::size_t across = TILES_ACROSS + 1;
    budget_pixels_ = across * across * pixels(layout.tile);
}

void BurnTileCache::clear() {
    tiles_.clear();
    bytes_ = 0;
    pixels_ = 0;
    columns_.clear();
    rows_.clear();
}

const LanczosPassTaps& BurnTileCache::column_taps(int index, QRect area, int source_width) {
    // A long scroll across the picture would collect every column; the taps are cheap to
    // make again, so the table simply starts over.
    if (columns_.size() > 64)
        columns_.clear();
    auto& taps = columns_[index];
    if (!taps)
        taps = lanczos_pass_taps(source_width, layout_.full.width(), area.left(),
                                 area.left() + area.width());
    return *taps;
}

const LanczosPassTaps& BurnTileCache::row_taps(int index, QRect area, int source_height) {
    if (rows_.size() > 64)
        rows_.clear();
    auto& taps = rows_[index];
    if (!taps)
        taps = lanczos_pass_taps(source_height, layout_.full.height(), area.top(),
                                 area.top() + area.height());
    return *taps;
}

QRect BurnTileCache::tile_area(QPoint index) const {
    const QRect r(layout_.origin.x() + index.x() * layout_.tile.width(),
                  layout_.origin.y() + index.y() * layout_.tile.height(), layout_.tile.width(),
                  layout_.tile.height());
    return r.intersected(QRect(QPoint(0, 0), layout_.full));
}

QRect BurnTileCache::indices(QRect visible) const {
    visible = visible.intersected(QRect(QPoint(0, 0), layout_.full));
    if (visible.isEmpty() || layout_.tile.isEmpty())
        return {};
    const int tw = layout_.tile.width();
    const int th = layout_.tile.height();
    const int x0 = floor_div(visible.left() - layout_.origin.x(), tw);
    const int y0 = floor_div(visible.top() - layout_.origin.y(), th);
    const int x1 = floor_div(visible.right() - layout_.origin.x(), tw);
    const int y1 = floor_div(visible.bottom() - layout_.origin.y(), th);
    return QRect(QPoint(x0, y0), QPoint(x1, y1));
}

void BurnTileCache::make_room(std::size_t needed_pixels, QRect keep) {
    // Least recently used first, never a tile the visible area needs.
    for (auto it = tiles_.end(); it != tiles_.begin() && pixels_ + needed_pixels > budget_pixels_;) {
        --it;
        if (keep.contains(it->index))
            continue;
        bytes_ -= static_cast<std::size_t>(it->image.sizeInBytes());
        pixels_ -= pixels(it->image.size());
        it = tiles_.erase(it);
    }
}

bool BurnTileCache::ensure(const QImage& source, QRect visible, unsigned threads) {
    if (source.isNull())
        return true;
    return ensure_from(&source, nullptr, visible, threads);
}

bool BurnTileCache::ensure(const PixelRuns& source, QRect visible, unsigned threads) {
    if (source.empty())
        return true;
    return ensure_from(nullptr, &source, visible, threads);
}

bool BurnTileCache::ensure_from(const QImage* picture, const PixelRuns* runs, QRect visible,
                                unsigned threads) {
    const QRect want = indices(visible);
    if (want.isEmpty())
        return true;
    std::vector<QPoint> absent;
    for (int ty = want.top(); ty <= want.bottom(); ++ty) {
        for (int tx = want.left(); tx <= want.right(); ++tx) {
            const QPoint index(tx, ty);
            auto it = std::find_if(tiles_.begin(), tiles_.end(),
                                   [&](const Tile& t) { return t.index == index; });
            if (it != tiles_.end())
                tiles_.splice(tiles_.begin(), tiles_, it); // used now
            else
                absent.push_back(index);
        }
    }
    if (absent.empty())
        return true;

    const QImage src = picture ? resampler_source(*picture) : QImage();
    if (picture && src.isNull())
        return false;
    // An opaque picture renders opaque: its tiles keep three bytes a pixel, which draw as
    // the four-byte form would.
    const bool opaque = picture ? source_pixel_bytes(src) == 3 : runs->opaque;

    // Every tile's memory is taken before any is rendered, so a failure costs no work.
    std::size_t needed = 0;
    std::size_t needed_pixels = 0;
    for (const QPoint index : absent) {
        needed += tile_bytes(tile_area(index).size(), opaque);
        needed_pixels += pixels(tile_area(index).size());
    }
    make_room(needed_pixels, want);
    if (bytes_ + needed > allocation_limit_)
        return false;
    peak_ = std::max(peak_, bytes_ + needed);
    std::list<Tile> fresh;
    for (const QPoint index : absent) {
        const QRect area = tile_area(index);
        QImage image(area.size(),
                     opaque ? QImage::Format_RGB888 : QImage::Format_RGBA8888_Premultiplied);
        if (image.isNull())
            return false;
        fresh.push_back(Tile{index, area, std::move(image)});
    }
    const int source_width = picture ? src.width() : runs->width;
    const int source_height = picture ? src.height() : runs->height;
    struct Job {
        Tile* tile;
        const LanczosPassTaps* columns;
        const LanczosPassTaps* rows;
    };
    std::vector<Job> missing;
    try {
        for (Tile& t : fresh)
            missing.push_back(Job{&t, &column_taps(t.index.x(), t.area, source_width),
                                  &row_taps(t.index.y(), t.area, source_height)});
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Tiles are shared out between threads, each tile resampled on one of them.
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    const auto work = [&] {
        // An opaque tile is resampled here first, one tile at a time on each thread.
        std::vector<std::uint8_t> scratch;
        for (std::size_t i = next++; i < missing.size(); i = next++) {
            const Job& job = missing[i];
            QImage& image = job.tile->image;
            try {
                std::uint8_t* out = image.bits();
                std::ptrdiff_t stride = image.bytesPerLine();
                if (opaque) {
                    stride = 4 * static_cast<std::ptrdiff_t>(image.width());
                    scratch.resize(static_cast<std::size_t>(stride) *
                                   static_cast<std::size_t>(image.height()));
                    out = scratch.data();
                }
                if (runs)
                    lanczos_resample_area(*runs, *job.columns, *job.rows, out, stride, 1);
                else
                    lanczos_resample_area(src.constBits(), src.width(), src.height(),
                                          src.bytesPerLine(), *job.columns, *job.rows, out,
                                          stride, 1, source_pixel_bytes(src));
                if (opaque)
                    pack_opaque(out, stride, image);
            } catch (const std::bad_alloc&) {
                failed = true;
            }
        }
    };
    // A few threads are enough for one view's tiles; each one started keeps a memory arena
    // of its own, which eight open viewers would otherwise multiply.
    unsigned n = threads != 0 ? threads
                              : std::min(MAX_TILE_THREADS,
                                         std::max(1u, std::thread::hardware_concurrency()));
    n = std::min<unsigned>(n, static_cast<unsigned>(missing.size()));
    std::vector<std::thread> pool;
    for (unsigned i = 1; i < n; ++i) {
        try {
            pool.emplace_back(work);
        } catch (const std::system_error&) {
            break; // the caller's thread takes the rest
        }
    }
    work();
    for (std::thread& t : pool)
        t.join();
    if (failed)
        return false;
    rendered_ += missing.size();
    bytes_ += needed;
    pixels_ += needed_pixels;
    tiles_.splice(tiles_.begin(), fresh);
    return true;
}

void BurnTileCache::draw(QPainter& painter, QRect visible, QPoint at) const {
    const QRect want = indices(visible);
    for (const Tile& t : tiles_) {
        if (want.contains(t.index))
            imaging::draw_image_serially(painter, at + t.area.topLeft(), t.image);
    }
}

} // namespace imaging
