/*
 * Steps the zoom by a fixed factor within its limits and formats its label.
 */
#include "pdf/zoom_steps.h"

#include <algorithm>
#include <cmath>

namespace pdf {

double clamp_zoom(double zoom) {
    return std::clamp(zoom, ZOOM_MIN, ZOOM_MAX);
}

double zoom_in(double zoom) {
    // From 2.8 this gives 3.22, held at 3.0; zooming out then gives about 2.61, not 2.8.
    return clamp_zoom(zoom * ZOOM_STEP);
}

double zoom_out(double zoom) {
    return clamp_zoom(zoom / ZOOM_STEP);
}

QString zoom_text(double zoom) {
    return QString::number(static_cast<long long>(std::trunc(zoom * 100.0))) + QLatin1Char('%');
}

} // namespace pdf
