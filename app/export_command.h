#pragma once
// `--export CASE.ctt OUT.pdf|OUT.odt`: the conclusion written without a window.

#include "app/command_line.h"

namespace app {

// Reads the case file and writes its conclusion; prints the reason on stderr and returns
// EXIT_EXPORT_FAILED when the case file is refused or the document cannot be written (then
// nothing is written). Needs a QGuiApplication (any platform; offscreen is enough).
int run_export(const CommandLine& command);

} // namespace app
