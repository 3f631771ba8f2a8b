#pragma once
// The program's first window: the grid of injury percentages, the combined result
// and the buttons that open the other windows.

#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "case_model/case_data.h"
#include "case_model/case_model.h"
#include "case_model/recovery.h"
#include "viewer/tt22_window.h"
#include "formulas/advanced_window.h"
#include "lookup/lookup_window.h"
#include <korv/version.h>

class QAction;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPrinter;
class QPushButton;
class QFrame;
class QTimer;

namespace main_window {

class StepDetailWindow;
class CaseDetailsDialog;
class InjuryNotesDialog;
class InjuryTableWindow;

inline constexpr int PANEL_W = 820;
inline constexpr int PANEL_H = 420;
inline constexpr const char* APP_VERSION_TEXT = "Phiên bản " KORV_VERSION;

enum class MainButton { Total, ClearAll, Steps, Advanced, Circular, Lookup };

// The commands of the menu bar.
enum class CaseCommand {
    Open,
    Save,
    SaveAs,
    Print,
    ExportPdf,
    CaseDetails,
    SortDescending,
    Quit,
    New,
    OnRecords, // checkable: the case's "Giám định trên hồ sơ"
    ConclusionAlternatives, // checkable: the printed conclusion adds the other orders' results
    InjuryTable, // "Bảng thương tích"
    InjuryNotes  // "Mô tả thương tích" of the grid field last in focus (F2)
};

// Seconds between two writes of the recovery file while there are unsaved changes.
inline constexpr int RECOVERY_INTERVAL_MS = 5000;

// The name a new case's file is offered under: "Nguyễn Văn Ất 2025-03-15", from the person
// and the assessment date (today when none reads as a date).
QString proposed_case_name(const case_model::CaseDetails& details);

// A view of one case model: the grid shows its injuries and sends the typing to it, and
// every other window reads the case from the model, never from the fields.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    case_model::CaseModel& model() const { return *model_; }

    QPushButton* button(MainButton which) const;
    QWidget* panel() const;
    formulas::AdvancedWindow* advanced_window() const { return advanced_window_.data(); }
    viewer::TT22Window* tt22_window() const { return tt22_window_.data(); }
    lookup::LookupWindow* lookup_window() const { return lookup_window_.data(); }
    // The one step-detail window, kept while the program runs; null until first shown.
    StepDetailWindow* step_window() const;

    QMenuBar* menu_bar() const { return menu_bar_; }
    QAction* command(CaseCommand which) const;
    QTimer* recovery_timer() const { return recovery_timer_; }
    case_model::RecoverySession& recovery() const { return *recovery_; }

    // Each returns false when nothing was done (cancelled or refused, the reason shown).
    bool save();
    bool save_as();
    bool save_to(const QString& path);
    bool open();
    // An empty case: no fields, no details, no file; asks first about unsaved changes.
    bool new_case();
    bool open_file(const QString& path);
    // A case named on the command line or by the desktop: asks first about unsaved work; a
    // refused file shows its reason and leaves the case as it was.
    bool open_given_file(const QString& path);
    bool export_pdf();
    // Asks for a printer, then prints the sheet through print_to.
    void print_sheet();
    bool print_to(QPrinter& printer);
    // Non-modal; the details change when the dialog is accepted.
    CaseDetailsDialog* edit_case_details();
    // Non-modal; the notes of the injury in field `index` (from 0) change when the dialog is
    // accepted. F2 in a grid field opens it for that field.
    InjuryNotesDialog* edit_injury_notes(int index);
    // The notes of the grid field that last had the focus (the first before any had).
    InjuryNotesDialog* edit_current_injury_notes();
    // "Bảng thương tích": one window, brought back when already open.
    InjuryTableWindow* open_injury_table();
    InjuryTableWindow* injury_table_window() const;
    // Puts the values read into descending order, each with its citation; texts that are no
    // value follow them in their order, empty fields last.
    void sort_descending();
    // Writes the recovery file when there are unsaved changes (the timer's work).
    void write_recovery();
    // At start: offers the work of every copy that ended without closing, one by one; true
    // when one of them was restored.
    bool offer_recovery();

    void compute_total();
    void clear_all();
    StepDetailWindow* show_steps();
    void open_advanced();
    void open_circular();
    void open_lookup();
    // Opens the viewer at a chapter and page (from 0) with the item's row highlighted.
    void show_in_circular(int chapter, int page, const QString& text, const QString& code);
    void quit_program();
    // Moves the focus from `field` by (dr, dc) and selects the target's text; returns true
    // (the key is handled) even at the grid's edges, where nothing moves.
    bool move_focus(QLineEdit* field, int dr, int dc);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build_grid(QWidget* holder);
    QLineEdit* field_at(int row, int col) const;
    void place_children();
    bool confirm_quit();
    void build_case_actions();
    // The field of one injury follows the model.
    void show_injury(int index);
    void update_title();
    // Asks Lưu / Không lưu / Huỷ when there are unsaved changes; true when the work may go.
    bool settle_unsaved();
    void mark_skipped();
    void clear_skip_mark(int index);
    // Lays the menu bar along the top; returns its height.
    int place_menu_bar();
    // A clean end: the recovery file is not needed any more.
    void end_recovery();
    void destroy_secondary_windows();
    void make_lookup();
    void show_citation(int index);
    // The menu's check and the rate cards follow the case's switch.
    void show_on_records(bool on);
    // The result line for the values of the model now.
    void show_result();
    void show_no_result();

    case_model::CaseModel* model_ = nullptr;
    QFrame* panel_ = nullptr;
    // In reading order: row 0 columns 0..9, then rows 1 and 2.
    std::vector<QLineEdit*> fields_;
    std::map<std::pair<int, int>, QLineEdit*> field_map_;
    // The final whole number; the two-decimal total stays beside it in result_label_.
    QLabel* final_label_ = nullptr;
    QLabel* result_label_ = nullptr;
    // Said instead of a final result when the total rounds to 100.
    QLabel* conflict_label_ = nullptr;
    // Set while a field is made to show the model's text: that change is no typing.
    bool showing_model_ = false;
    std::vector<QPushButton*> buttons_;
    QLabel* owner_label_ = nullptr;
    QLabel* version_label_ = nullptr;
    QPointer<formulas::AdvancedWindow> advanced_window_;
    QPointer<viewer::TT22Window> tt22_window_;
    std::optional<viewer::ViewerPlace> viewer_place_; // of the viewer closed last
    QMenuBar* menu_bar_ = nullptr;
    std::vector<QAction*> commands_;
    QLabel* skipped_label_ = nullptr;
    QTimer* recovery_timer_ = nullptr;
    std::unique_ptr<case_model::RecoverySession> recovery_;
    QPointer<lookup::LookupWindow> lookup_window_;
    QPointer<StepDetailWindow> step_window_;
    QPointer<InjuryTableWindow> injury_table_window_;
    // In reading order, the grid field that last had the focus.
    int last_field_ = 0;
    bool quit_confirmed_ = false;
    bool shown_once_ = false;
};

} // namespace main_window
