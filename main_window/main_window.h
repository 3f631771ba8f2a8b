#pragma once
// The program's first window: the grid of 30 injury percentages, the combined result
// and the buttons that open the other windows.

#include <QPointer>
#include <QWidget>

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "annex/citation.h"
#include "case_model/case_data.h"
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

inline constexpr int PANEL_W = 820;
inline constexpr int PANEL_H = 420;
inline constexpr const char* APP_VERSION_TEXT = "Version " KORV_VERSION;

enum class MainButton { TinhTong, XoaHet, ChiTiet, NangCao, ThongTu22, TraCuu };

// The commands of the menu bar.
enum class CaseCommand {
    Mo,
    Luu,
    LuuThanh,
    In,
    XuatPdf,
    ThongTinVuViec,
    SapXepGiamDan,
    Thoat,
    Moi,
    TrenHoSo // checkable: the case's "Giám định trên hồ sơ"
};

// Seconds between two writes of the recovery file while there are unsaved changes.
inline constexpr int RECOVERY_INTERVAL_MS = 5000;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    // The 30 fields in reading order: row 0 columns 0..9, then rows 1 and 2.
    const std::vector<QLineEdit*>& entries() const { return _entries; }
    QLineEdit* entry_at(int row, int col) const;
    QLabel* result_label() const { return _result_label; }
    QPushButton* button(MainButton which) const;
    QWidget* panel() const;
    formulas::AdvancedWindow* advanced_window() const { return _advanced_win.data(); }
    viewer::TT22Window* tt22_window() const { return _tt22_win.data(); }
    lookup::LookupWindow* lookup_window() const { return _lookup_win.data(); }

    std::vector<double> _lay_day_thuong_tich() const;

    // The annex item behind field `index` (reading order), if its value came from a lookup.
    const std::optional<annex::Citation>& citation_at(int index) const;
    // Sets a field's text and citation as one edit; no citation clears the field's mark.
    void set_entry(int index, const QString& text,
                   const std::optional<annex::Citation>& citation = std::nullopt);
    // Puts a cited value into the first empty field in reading order; returns that
    // field's index, or -1 (nothing changed) when every field holds something.
    int add_cited_value(const QString& text, const annex::Citation& citation);
    // The citations of the values the grid reads now, parallel to _lay_day_thuong_tich().
    std::vector<std::optional<annex::Citation>> _citations_of_values() const;

    // The case as it stands: field texts, citations and details.
    case_model::CaseData case_data() const;
    // Replaces the whole case; the fields' marks follow the new texts.
    void load_case(const case_model::CaseData& loaded);
    const case_model::CaseDetails& case_details() const { return _details; }
    void set_case_details(const case_model::CaseDetails& details);
    // The case is assessed on records (Điều 2.2): every annex item enters the grid at the
    // lowest rate of its range (rules::entry_value decides). The "Vụ việc" menu's checkable
    // "Giám định trên hồ sơ" and the case details dialog both set it.
    bool tren_ho_so() const { return _details.tren_ho_so; }
    void set_tren_ho_so(bool on);
    // The file the case was last opened from or saved to; empty for a new case.
    const QString& case_path() const { return _case_path; }

    QMenuBar* menu_bar() const { return _menu_bar; }
    QAction* command(CaseCommand which) const;
    QLabel* skipped_label() const { return _skipped_label; }
    QTimer* recovery_timer() const { return _recovery_timer; }

    // Each returns false when nothing was done (cancelled or refused, the reason shown).
    bool luu();
    bool luu_thanh();
    bool luu_vao(const QString& path);
    bool mo();
    // An empty case: no fields, no details, no file; asks first about unsaved changes.
    bool vu_viec_moi();
    bool mo_tep(const QString& path);
    bool xuat_pdf();
    // Asks for a printer, then prints the sheet through in_vao.
    void in_ket_qua();
    bool in_vao(QPrinter& printer);
    // Non-modal; the details change when the dialog is accepted.
    CaseDetailsDialog* sua_thong_tin_vu_viec();
    // Puts the values read into descending order, each with its citation; texts that are no
    // value follow them in their order, empty fields last.
    void sap_xep_giam_dan();
    // Writes the recovery file when there are unsaved changes (the timer's work).
    void ghi_ban_khoi_phuc();
    // At start: offers the work a crashed session left in the recovery file. True when restored.
    bool de_nghi_khoi_phuc();

    void tinh_cong_lui();
    void xoa_tat_ca();
    StepDetailWindow* hien_thi_chi_tiet();
    void mo_tinh_nang_cao();
    void mo_thong_tu_22();
    void mo_tra_cuu();
    // Opens the viewer at a chapter and page (from 0) with the item's row highlighted.
    void xem_trong_thong_tu(int chapter, int page, const QString& text, const QString& code);
    void thoat_chuong_trinh();
    // Moves the focus from `field` by (dr, dc) and selects the target's text; returns true
    // (the key is handled) even at the grid's edges, where nothing moves.
    bool _move_focus(QLineEdit* field, int dr, int dc);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void _build_grid(QWidget* panel);
    void _place_children();
    bool _confirm_quit();
    void _build_case_actions();
    void _field_changed(int index);
    void _mark_modified();
    void _mark_clean();
    void _update_title();
    // Asks Lưu / Không lưu / Huỷ when there are unsaved changes; true when the work may go.
    bool _settle_unsaved();
    void _mark_skipped();
    void _clear_skip_mark(int index);
    // Lays the menu bar along the top; returns its height.
    int _place_menu_bar();
    // A clean end: the recovery file is not needed any more.
    void _end_recovery();
    void _destroy_secondary_windows();
    void _show_citation(int index);
    // The menu's check, an open details dialog and the rate cards show the case's switch.
    void _sync_records();

    QFrame* _panel = nullptr;
    std::vector<QLineEdit*> _entries;
    std::map<std::pair<int, int>, QLineEdit*> _entry_map;
    std::vector<std::optional<annex::Citation>> _citations;
    QLabel* _result_label = nullptr;
    std::vector<QPushButton*> _buttons;
    QLabel* _owner_label = nullptr;
    QLabel* _version_label = nullptr;
    QPointer<formulas::AdvancedWindow> _advanced_win;
    QPointer<viewer::TT22Window> _tt22_win;
    QMenuBar* _menu_bar = nullptr;
    std::vector<QAction*> _commands;
    QLabel* _skipped_label = nullptr;
    QTimer* _recovery_timer = nullptr;
    case_model::CaseDetails _details;
    QPointer<CaseDetailsDialog> _details_dialog;
    QString _case_path;
    bool _loading = false;
    QPointer<lookup::LookupWindow> _lookup_win;
    bool _quit_confirmed = false;
    bool _shown_once = false;
};

} // namespace main_window
