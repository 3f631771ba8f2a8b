#pragma once
// The named styles of the viewer window as one Qt style sheet. Widgets pick their style
// through the dynamic property "role" (labels, buttons, the search field) or their object
// name (frames, page scrollbars).

#include <QString>

namespace viewer {

inline constexpr const char* STYLE_PROPERTY = "role";

QString tt22_style_sheet();

} // namespace viewer
