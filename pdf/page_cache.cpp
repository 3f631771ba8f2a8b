/*
 * Keeps tile images in a list ordered by use, with a map of iterators into it for lookup; both
 * change together, and bytes_ follows the list.
 */
#include "pdf/page_cache.h"

namespace pdf {

const QImage* PageCache::find(const TileKey& key) {
    auto it = index_.find(key);
    if (it == index_.end())
        return nullptr;
    entries_.splice(entries_.begin(), entries_, it->second);
    return &it->second->image;
}

void PageCache::insert(const TileKey& key, QImage image) {
    if (auto it = index_.find(key); it != index_.end()) {
        bytes_ -= it->second->image.sizeInBytes();
        entries_.erase(it->second);
        index_.erase(it);
    }
    const qint64 size = image.sizeInBytes();
    // Room is made before the tile goes in, so a tile larger than the whole budget empties the
    // cache and is still kept.
    evict_to(budget_ - size);
    entries_.push_front({key, std::move(image)});
    index_[key] = entries_.begin();
    bytes_ += size;
}

void PageCache::clear() {
    entries_.clear();
    index_.clear();
    bytes_ = 0;
}

void PageCache::evict_to(qint64 limit) {
    while (!entries_.empty() && bytes_ > limit) {
        const Entry& last = entries_.back();
        bytes_ -= last.image.sizeInBytes();
        // `last` refers into the entry, so its key is used before pop_back destroys it.
        index_.erase(last.key);
        entries_.pop_back();
    }
}

} // namespace pdf
