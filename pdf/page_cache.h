#pragma once
// Rendered tiles of pages, least recently used dropped first, bounded by the bytes of
// their pixels.

#include <QImage>

#include <list>
#include <map>
#include <tuple>

namespace pdf {

struct TileKey {
    int page = 0;
    double scale = 0.0; // zoom x device pixel ratio
    int col = 0;
    int row = 0;
    friend bool operator<(const TileKey& a, const TileKey& b) {
        return std::tie(a.page, a.scale, a.col, a.row) < std::tie(b.page, b.scale, b.col, b.row);
    }
};

class PageCache {
public:
    explicit PageCache(qint64 budget_bytes)
        : budget_(budget_bytes) {}

    // The tile, marked as just used, or nullptr.
    const QImage* find(const TileKey& key);
    // Stores the tile and drops the least recently used ones until the budget holds.
    void insert(const TileKey& key, QImage image);
    void clear();

    qint64 bytes() const { return bytes_; }
    qint64 budget() const { return budget_; }
    int size() const { return static_cast<int>(entries_.size()); }

private:
    struct Entry {
        TileKey key;
        QImage image;
    };
    void evict_to(qint64 limit);

    qint64 budget_;
    qint64 bytes_ = 0;
    std::list<Entry> entries_; // most recently used first
    std::map<TileKey, std::list<Entry>::iterator> index_;
};

} // namespace pdf
