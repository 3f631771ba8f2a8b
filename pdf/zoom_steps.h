#pragma once
// The viewer's zoom: limits, the 1.15 step and the label text.

#include <QString>

namespace pdf {

inline constexpr double ZOOM_MIN = 0.5;
inline constexpr double ZOOM_MAX = 3.0;
inline constexpr double ZOOM_STEP = 1.15;
inline constexpr double DEFAULT_ZOOM = 1.3;

// Limits a requested zoom to ZOOM_MIN..ZOOM_MAX.
double clamp_zoom(double zoom);
// One step in or out from the current value, nothing rounded in between.
double zoom_in(double zoom);
double zoom_out(double zoom);
// zoom x 100 cut toward zero, then "%": 1.4949999999999999 reads "149%".
QString zoom_text(double zoom);

} // namespace pdf
