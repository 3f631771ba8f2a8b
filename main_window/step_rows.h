#pragma once
// The rows of the step-detail list, computed from one combination.

#include <QString>

#include <vector>

#include "engine/backward_addition.h"

namespace main_window {

struct StepRow {
    QString text;
    bool bold = false;
    QString fg;
    QString bg;

    bool operator==(const StepRow&) const = default;
};

// Two rows explaining that nothing was entered when there is no step; otherwise the
// list of injuries, one line per step, the two-decimal total and the whole number.
std::vector<StepRow> step_rows(const engine::Combination& combination);

} // namespace main_window
