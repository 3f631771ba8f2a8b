// Fuzzes the reader of annex.json, the installed form of the item table. Whatever it
// accepts keeps the table's promises and survives the compact image unchanged; whatever
// it refuses comes with a reason.
#include <QByteArray>

#include <cstddef>
#include <cstdint>

#include "annex/annex_data.h"
#include "annex_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray json(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString error;
    const std::optional<annex::Annex> annex = annex::Annex::from_json(json, &error);
    if (!annex) {
        if (error.isEmpty())
            annex_fuzz::fail("refused without a reason");
        return 0;
    }
    annex_fuzz::check_items(annex->items());
    for (std::size_t i = 0; i < annex->items().size(); ++i)
        if (annex->index_of(annex->items()[i].id) != static_cast<int>(i))
            annex_fuzz::fail("an id not found at its own place:", annex->items()[i].id);
    annex_fuzz::check_image_round_trip(annex->items());
    return 0;
}
