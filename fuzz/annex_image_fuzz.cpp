// Fuzzes the reader of the compact annex image (the form compiled into the program).
// Counts in it are never trusted for allocation; whatever it accepts keeps the table's
// promises and is written back unchanged; whatever it refuses comes with a reason.
#include <QByteArray>

#include <cstddef>
#include <cstdint>

#include "annex/annex_data.h"
#include "annex_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray image(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString error;
    const std::optional<annex::Annex> annex = annex::Annex::from_image(image, &error);
    if (!annex) {
        if (error.isEmpty())
            annex_fuzz::fail("refused without a reason");
        return 0;
    }
    annex_fuzz::check_items(annex->items());
    for (std::size_t i = 0; i < annex->items().size(); ++i)
        if (annex->find(annex->items()[i].id) != &annex->items()[i])
            annex_fuzz::fail("an id not found at its own item:", annex->items()[i].id);
    annex_fuzz::check_image_round_trip(annex->items());
    return 0;
}
