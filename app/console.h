#pragma once
// Text for the terminal the program was started from (--help, --version, misuse).

#include <QString>

#include <cstdio>

namespace app {

// Writes `text` to `stream` in UTF-8. A Windows GUI program starts with no console: when
// `stream` has nowhere to go, it is first joined to the console of the parent (cmd,
// PowerShell), if there is one, and that console is told to read UTF-8.
void write_console(std::FILE* stream, const QString& text);

} // namespace app
