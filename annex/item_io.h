#pragma once
// The two stored forms of the item table: annex.json (public, installed) and the compact
// image compiled into the program, which the build writes from that JSON so that start-up
// does not parse 1.7 MB of text. Shared by the annex library and the build-time tool.

#include <QByteArray>
#include <QString>

#include <vector>

#include "annex/item.h"
#include "files/result.h"

namespace annex {

// The items, or why the JSON is not annex data.
files::Result<std::vector<Item>> items_from_json(const QByteArray& json);

// Each distinct string once, items referring to them.
[[nodiscard]] QByteArray items_to_image(const std::vector<Item>& items);
files::Result<std::vector<Item>> items_from_image(const QByteArray& image);

} // namespace annex
