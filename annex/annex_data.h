#pragma once
// The annex items of all twelve chapters, read from the JSON that the build generates from
// resources/chapters/source (compiled in, and installed as share/cong-thuong-tich/annex.json).

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "annex/citation.h"
#include "annex/item.h"
#include "files/result.h"

namespace annex {

// The items' texts prepared for matching, built on the first search.
struct SearchIndex {
    struct Entry {
        // lower_nfc() of the text and of the headings' texts above it; a word typed without
        // diacritics is matched in them folded on the way.
        QString text, path;
    };
    std::vector<Entry> entries; // parallel to Annex::items()
};

class Annex {
public:
    // The compiled-in data (the image of the generated annex.json), read on first use and
    // kept for the program's life.
    static const Annex& builtin();
    // The same data, held only while someone holds it: read again (a few milliseconds) once
    // every holder has let it go, so that a closed lookup leaves nothing behind. Every
    // holder at one time shares one copy, builtin()'s included. Thread-safe.
    static std::shared_ptr<const Annex> shared();
    // The annex, or why the JSON is not annex data.
    static files::Result<Annex> from_json(const QByteArray& json);
    // The same from the compact image (item_io.h).
    static files::Result<Annex> from_image(const QByteArray& image);
    Annex() = default;
    explicit Annex(std::vector<Item> items);

    // In chapter order, then source order.
    const std::vector<Item>& items() const { return items_; }
    const Item* find(QStringView id) const;
    // Index into items() of the item with this id, or -1.
    int index_of(QStringView id) const;

    // Thread-safe; built once per Annex.
    const SearchIndex& search_index() const;

private:
    struct Lazy {
        std::once_flag once;
        SearchIndex index;
    };
    std::vector<Item> items_;
    QHash<QString, int> by_id_;
    std::shared_ptr<Lazy> lazy_ = std::make_shared<Lazy>();
};

// The grid's record of where a value came from.
Citation citation_of(const Item& item);

} // namespace annex
