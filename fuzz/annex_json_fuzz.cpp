// Fuzzes the reader of annex.json, the installed form of the item table. Whatever it
// accepts keeps the table's promises and survives the compact image unchanged; whatever
// it refuses comes with a reason.
#include <QByteArray>

#include <cstddef>
#include <cstdint>

#include "annex_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray json(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const files::Result<annex::Annex> annex = annex::Annex::from_json(json);
    annex_fuzz::check_read(annex, [](const annex::Annex& a, std::size_t i) {
        if (a.index_of(a.items()[i].id) != static_cast<int>(i))
            annex_fuzz::fail("an id not found at its own place:", a.items()[i].id);
    });
    return 0;
}
