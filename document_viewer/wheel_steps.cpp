#include "document_viewer/wheel_steps.h"

namespace document_viewer {

int chapter_wheel_units(int delta)
{
    return delta > 0 ? -3 : 3;
}

int PageWheel::feed(int delta)
{
    if (delta == 0)
        return 0;
    if ((delta > 0) != (pending_ > 0))
        pending_ = 0;
    pending_ += delta;
    // 40 of delta make one unit: 120 a notch, 3 units a notch.
    const auto units = static_cast<int>(-(pending_ / 40));
    pending_ %= 40;
    return units;
}

} // namespace document_viewer
