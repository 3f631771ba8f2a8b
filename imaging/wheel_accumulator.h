#pragma once
// Turns wheel deltas into whole steps. A classic wheel sends 120 a notch; fine-grained
// wheels and touchpads send smaller deltas, whose remainders are kept so they move too.

namespace imaging {

inline constexpr int WHEEL_DELTA_PER_NOTCH = 120;

class WheelAccumulator {
public:
    explicit WheelAccumulator(int delta_per_step = WHEEL_DELTA_PER_NOTCH)
        : per_step_(delta_per_step > 0 ? delta_per_step : WHEEL_DELTA_PER_NOTCH) {}

    // Adds a delta (positive away from the user) and returns the whole steps it completes,
    // positive for up, truncated toward zero. A turn in the other direction drops the
    // remainder first, so a full notch back always moves.
    int add(int delta);

private:
    int per_step_;
    int pending_ = 0;
};

} // namespace imaging
