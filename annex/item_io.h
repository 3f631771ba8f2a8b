#pragma once
// The two stored forms of the item table: annex.json (public, installed) and the compact
// image compiled into the program, which the build writes from that JSON so that start-up
// does not parse 1.7 MB of text. Shared by the annex library and the build-time tool.

#include <QByteArray>
#include <QString>

#include <vector>

#include "annex/item.h"

namespace annex {

// False, with *error saying why, when the JSON is not annex data.
bool items_from_json(const QByteArray& json, std::vector<Item>& items, QString* error);

// Each distinct string once, items referring to them.
QByteArray items_to_image(const std::vector<Item>& items);
bool items_from_image(const QByteArray& image, std::vector<Item>& items, QString* error);

} // namespace annex
