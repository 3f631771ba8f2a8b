#pragma once
// The length guard of a grid field: a text that does not fit is refused whole, with a
// visible mark, and never cut to a part that reads as another number.

#include <QString>

#include "case_model/case_data.h"

class QLineEdit;

namespace main_window {

// Longest text a grid field holds.
inline constexpr int GRID_FIELD_MAX_CHARS = case_model::GRID_FIELD_MAX_CHARS;
inline const QString FIELD_REFUSED_TEXT =
    QStringLiteral("Không dán được: văn bản dài quá %1 ký tự.").arg(GRID_FIELD_MAX_CHARS);
// Set on a field while its last paste or key stays refused; cleared by the next change.
inline constexpr const char* FIELD_REFUSED_PROPERTY = "inputRefused";

// An edit that would make the text longer than GRID_FIELD_MAX_CHARS leaves the field as it
// was (Qt's own limit would keep the start of the paste and drop the rest silently) and
// shows FIELD_REFUSED_TEXT beside the field.
void guard_field_length(QLineEdit* field);

} // namespace main_window
