/*
 * Gives the chapter list a fixed wheel step, whatever the delta's size.
 */
#include "pdf/wheel_steps.h"

namespace pdf {

int chapter_wheel_units(int delta) {
    return delta > 0 ? -3 : 3;
}

} // namespace pdf
