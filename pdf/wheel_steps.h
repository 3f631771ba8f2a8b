#pragma once
// How far a wheel turn scrolls the viewer's chapter list and its pages, in units.

#include "imaging/wheel_accumulator.h"

namespace pdf {

// The chapter list moves 3 units per event whatever the delta: up for a positive delta,
// down for any other, zero included.
int chapter_wheel_units(int delta);

// The pages move trunc(delta / 120 x -3) units (negative is up): one unit per 40 of delta.
// What a fine-grained wheel sends below one unit is kept and added to its next deltas in
// the same direction.
class PageWheel {
public:
    int feed(int delta) { return -steps_.add(delta); }

private:
    imaging::WheelAccumulator steps_{40};
};

} // namespace pdf
