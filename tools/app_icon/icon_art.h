#pragma once
// The program's mark: a blue tile with a white medical cross inside a gauge ring that
// stands for the combined percentage.

#include <QImage>
#include <QList>

namespace app_icon {

// The sizes shipped in icon.ico; logo.png is the largest.
inline const QList<int> ICON_SIZES = {16, 24, 32, 48, 64, 128, 256};

// The mark drawn for a square of `size` pixels (transparent corners). Small sizes drop
// the ring and thicken the cross so that the mark stays legible.
QImage draw_app_icon(int size);

} // namespace app_icon
