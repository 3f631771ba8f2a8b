#pragma once
// Turns wheel deltas into whole scroll units of 120 each. Fine-grained wheels and
// touchpads send smaller deltas; their remainders are kept so they scroll too.

namespace main_window {

inline constexpr int WHEEL_DELTA_PER_UNIT = 120;

class WheelAccumulator {
public:
    // Adds a delta (positive away from the user) and returns the whole units it completes,
    // positive for up. A turn in the other direction drops the remainder first, so a full
    // notch back always scrolls.
    int add(int delta);

private:
    int pending_ = 0;
};

} // namespace main_window
