#pragma once
// The folder of the program's own data (the recovery file).

#include <QString>

namespace files {

// The variable that names another data folder. Tests set it: Windows reads AppData from the
// user's profile, which no environment variable of one process can move.
inline constexpr const char* DATA_DIR_VARIABLE = "KORV_DATA_DIR";

// The user's application data folder (AppData\Roaming\cong-thuong-tich on Windows, the XDG
// data home on Linux), or the folder KORV_DATA_DIR names.
QString app_data_dir();

} // namespace files
