#pragma once
// What screen readers see of the program beyond Qt's own interfaces.

namespace shell {

// Exposes the program's own top-level windows (direct QWidget subclasses shown as windows)
// as frames named by their title, where Qt alone would show a nameless filler. Safe to call
// more than once; every such window calls it when built.
void install_window_roles();

} // namespace shell
