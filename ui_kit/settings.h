#pragma once
// Settings built into the program. There is no configuration file: change them here.

#include <QString>

namespace ui_kit {

// Shown at the left of the main window's footer and at the head of the viewer's status line.
inline const QString OWNER_NOTICE =
    QStringLiteral("Công cụ hỗ trợ giám định viên pháp y theo Thông tư 22/2019/TT-BYT");

} // namespace ui_kit
