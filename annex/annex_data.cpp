/*
 * Turns checked items into an Annex that answers lookups by id, and hands out the compiled-in one.
 * Both readers go through item_io, which does the parsing and checking, and pass its failure
 * reason on unchanged. shared() and builtin() end at one copy: a mutex guards a weak reference to
 * it, and builtin() adds a strong one held until the program exits.
 */
#include "annex/annex_data.h"

#include <QFile>

#include "annex/item_io.h"

namespace annex {

Annex::Annex(std::vector<Item> items)
    : items_(std::move(items)) {
    by_id_.reserve(static_cast<qsizetype>(items_.size()));
    // insert() replaces, so of two equal ids the later item would win; the readers refuse such
    // data before it gets here.
    for (std::size_t i = 0; i < items_.size(); ++i)
        by_id_.insert(items_[i].id, static_cast<int>(i));
}

files::Result<Annex> Annex::from_json(const QByteArray& json) {
    files::Result<std::vector<Item>> items = items_from_json(json);
    if (!items)
        return files::fail(items.reason());
    return Annex(std::move(items).value());
}

files::Result<Annex> Annex::from_image(const QByteArray& image) {
    files::Result<std::vector<Item>> items = items_from_image(image);
    if (!items)
        return files::fail(items.reason());
    return Annex(std::move(items).value());
}

std::shared_ptr<const Annex> Annex::shared() {
    static std::mutex lock;
    static std::weak_ptr<const Annex> held;
    // Held across the read as well, so that callers arriving together wait for one copy instead of
    // each reading their own.
    const std::lock_guard guard(lock);
    if (std::shared_ptr<const Annex> annex = held.lock())
        return annex;
    QFile f(QStringLiteral(":/annex/annex.bin"));
    // The data is generated and checked at build time: failing here is a broken build.
    if (!f.open(QIODevice::ReadOnly))
        qFatal("annex::Annex::shared: the compiled-in annex data is missing");
    files::Result<Annex> read = from_image(f.readAll());
    if (!read)
        qFatal("annex::Annex::shared: %s", qPrintable(read.reason()));
    auto annex = std::make_shared<const Annex>(std::move(read).value());
    held = annex;
    return annex;
}

const Annex& Annex::builtin() {
    static const std::shared_ptr<const Annex> pinned = shared();
    return *pinned;
}

int Annex::index_of(QStringView id) const {
    const auto it = by_id_.constFind(id.toString());
    return it == by_id_.constEnd() ? -1 : it.value();
}

const Item* Annex::find(QStringView id) const {
    const int i = index_of(id);
    // Points into items_, so it is good no longer than this Annex.
    return i < 0 ? nullptr : &items_[static_cast<std::size_t>(i)];
}

Citation citation_of(const Item& item) {
    Citation c;
    c.item_id = item.id;
    c.chapter = item.chapter;
    c.code = item.code;
    c.text = item.text;
    c.rate_text = item.rate_text;
    return c;
}

} // namespace annex
