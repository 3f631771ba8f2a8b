#pragma once
// What every item table the annex readers accept must keep, whichever form it came from,
// shared by the annex fuzz targets. A broken promise aborts, naming it.

#include <QHash>
#include <QString>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "annex/annex_data.h"
#include "annex/item.h"
#include "annex/item_io.h"

namespace annex_fuzz {

[[noreturn]] inline void fail(const char* what, const QString& detail = QString()) {
    std::fprintf(stderr, "annex finding: %s %s\n", what, detail.toUtf8().constData());
    std::abort();
}

inline bool same(const annex::Item& a, const annex::Item& b) {
    return a.id == b.id && a.chapter == b.chapter && a.code == b.code && a.text == b.text &&
           a.rate_min == b.rate_min && a.rate_max == b.rate_max && a.rate_text == b.rate_text &&
           a.path == b.path && a.notes == b.notes && a.page == b.page && a.line == b.line &&
           a.heading == b.heading;
}

inline void check_items(const std::vector<annex::Item>& items) {
    if (items.empty())
        fail("accepted without items");
    QHash<QString, int> ids;
    for (const annex::Item& item : items) {
        if (ids.contains(item.id))
            fail("an id twice:", item.id);
        ids.insert(item.id, 0);
        if (item.id.isEmpty() || item.code.isEmpty() || item.text.isEmpty())
            fail("an item without id, code or text:", item.id);
        if (item.chapter < 1 || item.chapter > 12)
            fail("a chapter outside 1..12:", item.id);
        if (item.rate_min.has_value() != item.rate_max.has_value())
            fail("half a rate:", item.id);
        if (item.rate_min) {
            // A rate is a percentage of the body.
            if (!std::isfinite(*item.rate_min) || !std::isfinite(*item.rate_max) ||
                *item.rate_min < 0 || *item.rate_max > 100 || *item.rate_min > *item.rate_max)
                fail("a rate that is not a range of percentages:", item.id);
        }
        if (item.page < 1 || item.line < 1)
            fail("a page or line below 1:", item.id);
    }
}

// The compact image of accepted items reads back as the same items, and writing those
// again gives the same bytes.
inline void check_image_round_trip(const std::vector<annex::Item>& items) {
    const QByteArray image = annex::items_to_image(items);
    const files::Result<std::vector<annex::Item>> read = annex::items_from_image(image);
    if (!read)
        fail("the image of accepted items is refused:", read.reason());
    const std::vector<annex::Item>& back = read.value();
    if (back.size() != items.size())
        fail("the image holds another number of items");
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!same(items[i], back[i]))
            fail("an item changed through the image:", items[i].id);
    if (annex::items_to_image(back) != image)
        fail("writing the image twice gives other bytes");
}

// What a reader returned: refused with a reason, or an item table that keeps its promises
// and survives the compact image. `found_in_place` checks that looking up each item's id
// finds that item; the readers differ only in that and in the form they read.
template <typename FoundInPlace>
void check_read(const files::Result<annex::Annex>& annex, FoundInPlace found_in_place) {
    if (!annex) {
        if (annex.reason().isEmpty())
            fail("refused without a reason");
        return;
    }
    check_items(annex->items());
    for (std::size_t i = 0; i < annex->items().size(); ++i)
        found_in_place(*annex, i);
    check_image_round_trip(annex->items());
}

} // namespace annex_fuzz
