#pragma once
// The rendered pixels of one burn chart view: the picture at the view's scale is cut into
// tiles on a grid, and only the tiles that the visible area touches are resampled (Lanczos,
// from the source, byte for byte what a render of the whole picture holds there). Tiles
// that scroll out of view stay until the cache needs their room.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <list>
#include <map>
#include <memory>

class QPainter;

namespace imaging {

struct LanczosPassTaps;
struct PixelRuns;

class BurnTileCache {
public:
    // One render's layout, all in device pixels: the size of the whole scaled picture,
    // the tile size, and where the grid starts (a tile corner lies at `origin`).
    struct Layout {
        QSize full;
        QSize tile;
        QPoint origin;
        friend bool operator==(const Layout&, const Layout&) = default;
    };

    // The tile side for a canvas of `device` pixels: six tiles across each way, so the
    // tiles that a view can touch hold about 1.4 times the view's pixels.
    static QSize tile_size_for(QSize device);

    // A new layout drops every tile of the previous one first, so two scales never coexist.
    void set_layout(const Layout& layout);
    const Layout& layout() const { return layout_; }
    // The tiles never hold more than this (at least the tiles one view can touch, at four
    // bytes a pixel; an opaque picture's tiles take three).
    std::size_t budget() const { return budget_pixels_ * 4; }
    // Rendering fails, as when memory runs out, once the tiles would hold more than this.
    void set_allocation_limit(std::size_t bytes) { allocation_limit_ = bytes; }

    // Renders the missing tiles that `visible` (device pixels of the whole picture)
    // touches, on up to `threads` threads (0: a few, at most one per hardware thread). False when
    // one could not get its memory; the tiles rendered before stay.
    bool ensure(const QImage& source, QRect visible, unsigned threads = 0);
    // The same from the picture kept as runs.
    bool ensure(const PixelRuns& source, QRect visible, unsigned threads = 0);
    // Draws the tiles that `visible` touches, the picture's corner at `at` (device pixels).
    void draw(QPainter& painter, QRect visible, QPoint at) const;
    void clear();

    std::size_t bytes() const { return bytes_; }
    // The most the tiles have held at once, new tiles being rendered included.
    std::size_t peak_bytes() const { return peak_; }
    int tile_count() const { return static_cast<int>(tiles_.size()); }
    // Tiles resampled since the cache was made: the work done.
    std::uint64_t rendered() const { return rendered_; }

private:
    struct Tile {
        QPoint index;
        QRect area; // device pixels of the whole picture
        QImage image;
    };
    bool ensure_from(const QImage* picture, const PixelRuns* runs, QRect visible,
                     unsigned threads);
    QRect tile_area(QPoint index) const;
    // The grid indices that `visible` touches (inclusive).
    QRect indices(QRect visible) const;
    void make_room(std::size_t needed_pixels, QRect keep);
    // The taps of one column or row of tiles, made once per layout: every tile of a column
    // shares its columns' taps.
    const LanczosPassTaps& column_taps(int index, QRect area, int source_width);
    const LanczosPassTaps& row_taps(int index, QRect area, int source_height);

    Layout layout_;
    std::size_t budget_pixels_ = 0;
    std::size_t allocation_limit_ = std::numeric_limits<std::size_t>::max();
    std::size_t bytes_ = 0;
    std::size_t pixels_ = 0;
    std::size_t peak_ = 0;
    std::uint64_t rendered_ = 0;
    std::list<Tile> tiles_; // most recently used first
    std::map<int, std::shared_ptr<const LanczosPassTaps>> columns_;
    std::map<int, std::shared_ptr<const LanczosPassTaps>> rows_;
};

} // namespace imaging
