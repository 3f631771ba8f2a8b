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
    // On a step's line: the step's index among the combined values (from 1); 0 elsewhere.
    int step = 0;

    bool operator==(const StepRow&) const = default;
};

// Two rows explaining that nothing was entered when there is no step; otherwise the
// list of injuries, one line per step, the two-decimal total and the whole number.
// A step whose value came from the annex is followed by a row citing its item; `citations`
// runs parallel to the values that were combined (a step's index - 1) and may be shorter.
using StepCitations = std::vector<std::optional<annex::Citation>>;
std::vector<StepRow> step_rows(const engine::Combination& combination,
                               const StepCitations& citations = {});

// Điều 3.1 wants a total below 100 %; a whole number of 100 is no result to state.
bool conflicts_with_below_100(const engine::Combination& combination);
// Said wherever such a total would be shown, leaving the decision to the assessor.
QString below_100_conflict_text(const engine::Combination& combination);
// The final result (the whole number, Điều 4.1.đ) with the two-decimal total beside it, or
// the conflict when the whole number reaches 100.
QString final_result_text(const engine::Combination& combination);
// The notes beside the working: the records rule, then each result another order or another
// treatment of the decimals would give, said to be an alternative and not the result.
QStringList step_notes(const engine::Combination& combination, bool on_records);

} // namespace main_window
