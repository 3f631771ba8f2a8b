#pragma once
// The rows of the step-detail list, computed from one combination.

#include <QString>

#include <optional>
#include <vector>

#include "annex/citation.h"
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
// A step whose value came from the annex is followed by a row citing its item; `citations`
// runs parallel to the values that were combined (a step's index - 1) and may be shorter.
using StepCitations = std::vector<std::optional<annex::Citation>>;
std::vector<StepRow> step_rows(const engine::Combination& combination,
                               const StepCitations& citations = {});

} // namespace main_window
