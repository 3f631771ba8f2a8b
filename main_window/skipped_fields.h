#pragma once
// Which grid texts the reading skips because they are not a number at all (a typo such as
// "3O" or "30%"), so the window can mark them. Empty fields and numbers out of range are
// not typos.

#include <QStringList>

#include <vector>

namespace main_window {

std::vector<int> unreadable_fields(const QStringList& texts);

inline const QString SKIPPED_TOOLTIP = QStringLiteral("Không đọc được số — ô này bị bỏ qua");
// "(bỏ qua 2 ô không đọc được)"; empty for none.
QString skipped_summary(int count);

} // namespace main_window
