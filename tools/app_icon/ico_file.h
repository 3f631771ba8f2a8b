#pragma once
// Writing a Windows .ico file whose entries are PNG images (valid since Windows Vista).

#include <QByteArray>
#include <QImage>
#include <QList>

namespace app_icon {

// The .ico bytes holding every image as a 32-bit PNG entry, in the given order.
// Empty when there is no image, an image is null, or a side is outside 1..256.
QByteArray encode_ico(const QList<QImage>& images);

} // namespace app_icon
