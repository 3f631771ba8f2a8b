#pragma once
// Reading the grid's texts into the percentages the engine combines.

#include <QStringList>

#include <vector>

namespace case_model {

// Every text in order: trimmed, commas made points, read as a number; texts that are no
// number are skipped. Numbers are clamped to 0..100 and only those above 0 are kept, so
// the result is finite and not-a-number never reaches the engine.
std::vector<double> read_grid_values(const QStringList& texts);

// The same reading, with the field each kept value came from.
struct GridEntry {
    double value = 0.0;
    int field = 0;
};
std::vector<GridEntry> read_grid_entries(const QStringList& texts);

// The value an injury adds to the total: another organisation's conclusion counts as its
// rounded whole number (Điều 3.8), halves up; any other value as it was read.
double value_for_total(double value, bool other_conclusion);

} // namespace case_model
