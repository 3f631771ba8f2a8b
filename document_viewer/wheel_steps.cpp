/*
 * Turns a wheel delta into a fixed step by its sign: 15 and 240 both give -3.
 */
#include "document_viewer/wheel_steps.h"

namespace document_viewer {

int chapter_wheel_units(int delta) {
    return delta > 0 ? -3 : 3;
}

} // namespace document_viewer
