#include "annex/annex_data.h"

#include <QFile>

#include "annex/item_io.h"

namespace annex {

Annex::Annex(std::vector<Item> items)
    : items_(std::move(items)) {
    by_id_.reserve(static_cast<qsizetype>(items_.size()));
    for (std::size_t i = 0; i < items_.size(); ++i)
        by_id_.insert(items_[i].id, static_cast<int>(i));
}

std::optional<Annex> Annex::from_json(const QByteArray& json, QString* error) {
    std::vector<Item> items;
    if (!items_from_json(json, items, error))
        return std::nullopt;
    return Annex(std::move(items));
}

std::optional<Annex> Annex::from_image(const QByteArray& image, QString* error) {
    std::vector<Item> items;
    if (!items_from_image(image, items, error))
        return std::nullopt;
    return Annex(std::move(items));
}

const Annex& Annex::builtin() {
    static const Annex annex = [] {
        QFile f(QStringLiteral(":/annex/annex.bin"));
        QString error = QStringLiteral("the compiled-in annex data is missing");
        std::optional<Annex> read;
        if (f.open(QIODevice::ReadOnly))
            read = from_image(f.readAll(), &error);
        // The data is generated and checked at build time: failing here is a broken build.
        if (!read)
            qFatal("annex::Annex::builtin: %s", qPrintable(error));
        return std::move(*read);
    }();
    return annex;
}

int Annex::index_of(QStringView id) const {
    const auto it = by_id_.constFind(id.toString());
    return it == by_id_.constEnd() ? -1 : it.value();
}

const Item* Annex::find(QStringView id) const {
    const int i = index_of(id);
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
