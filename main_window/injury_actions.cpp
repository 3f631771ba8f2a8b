// The main window's ways to the injuries' notes: the table of injuries and the notes of
// the current field.
#include "main_window/injury_notes_dialog.h"
#include "main_window/injury_table_window.h"
#include "main_window/main_window.h"
#include "ui_kit/window_setup.h"

namespace main_window {

InjuryNotesDialog* MainWindow::edit_current_injury_notes() {
    return edit_injury_notes(last_field_);
}

InjuryTableWindow* MainWindow::injury_table_window() const {
    return injury_table_window_.data();
}

InjuryTableWindow* MainWindow::open_injury_table() {
    if (injury_table_window_) {
        ui_kit::bring_back(injury_table_window_);
        return injury_table_window_;
    }
    injury_table_window_ = new InjuryTableWindow(this, *model_);
    // Activated, so that the keys go to the table at once.
    ui_kit::bring_back(injury_table_window_);
    return injury_table_window_;
}

} // namespace main_window
