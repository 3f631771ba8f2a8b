#include "imaging/wheel_accumulator.h"

namespace imaging {

int WheelAccumulator::add(int delta) {
    if ((delta > 0 && pending_ < 0) || (delta < 0 && pending_ > 0))
        pending_ = 0;
    // Wide sum: a freak delta near the int limits must not overflow.
    const long long sum = static_cast<long long>(pending_) + delta;
    const long long steps = sum / per_step_;
    pending_ = static_cast<int>(sum - steps * per_step_);
    return static_cast<int>(steps);
}

} // namespace imaging
