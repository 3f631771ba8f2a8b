// Fuzzes the reader of the compact annex image (the form compiled into the program).
// Counts in it are never trusted for allocation; whatever it accepts keeps the table's
// promises and is written back unchanged; whatever it refuses comes with a reason.
#include <QByteArray>

#include <cstddef>
#include <cstdint>

#include "annex_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray image(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const files::Result<annex::Annex> annex = annex::Annex::from_image(image);
    annex_fuzz::check_read(annex, [](const annex::Annex& a, std::size_t i) {
        if (a.find(a.items()[i].id) != &a.items()[i])
            annex_fuzz::fail("an id not found at its own item:", a.items()[i].id);
    });
    return 0;
}
