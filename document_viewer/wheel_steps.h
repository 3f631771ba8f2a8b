#pragma once
// How far a wheel turn scrolls the viewer's chapter list and its pages, in units.

namespace document_viewer {

// The chapter list moves 3 units per event whatever the delta: up for a positive delta,
// down for any other, zero included.
int chapter_wheel_units(int delta);

// The pages move trunc(delta / 120 x -3) units; what a fine-grained wheel sends below one
// unit is kept and added to its next deltas in the same direction.
class PageWheel {
public:
    int feed(int delta);
    void reset() { pending_ = 0; }

private:
    long long pending_ = 0; // wide: a delta near INT_MAX plus the remainder must not overflow
};

} // namespace document_viewer
