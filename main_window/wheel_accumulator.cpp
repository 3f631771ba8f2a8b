#include "main_window/wheel_accumulator.h"

namespace main_window {

int WheelAccumulator::add(int delta)
{
    if ((delta > 0 && pending_ < 0) || (delta < 0 && pending_ > 0))
        pending_ = 0;
    // Wide sum: a freak delta near the int limits must not overflow.
    const long long sum = static_cast<long long>(pending_) + delta;
    // Integer division truncates toward zero, as the rule asks.
    const long long units = sum / WHEEL_DELTA_PER_UNIT;
    pending_ = static_cast<int>(sum - units * WHEEL_DELTA_PER_UNIT);
    return static_cast<int>(units);
}

} // namespace main_window
