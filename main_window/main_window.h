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
#include "document_viewer/tt22_window.h"
#include "formulas/advanced_window.h"
#include "lookup/lookup_window.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QFrame;

namespace main_window {

class StepDetailWindow;

inline constexpr int PANEL_W = 820;
inline constexpr int PANEL_H = 420;
inline constexpr const char* APP_VERSION_TEXT = "Version 1.2.1";

enum class MainButton { TinhTong, XoaHet, ChiTiet, NangCao, ThongTu22, TraCuu };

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
    document_viewer::TT22Window* tt22_window() const { return _tt22_win.data(); }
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
    void _destroy_secondary_windows();
    void _show_citation(int index);

    QFrame* _panel = nullptr;
    std::vector<QLineEdit*> _entries;
    std::map<std::pair<int, int>, QLineEdit*> _entry_map;
    std::vector<std::optional<annex::Citation>> _citations;
    QLabel* _result_label = nullptr;
    std::vector<QPushButton*> _buttons;
    QLabel* _owner_label = nullptr;
    QLabel* _version_label = nullptr;
    QPointer<formulas::AdvancedWindow> _advanced_win;
    QPointer<document_viewer::TT22Window> _tt22_win;
    QPointer<lookup::LookupWindow> _lookup_win;
    bool _quit_confirmed = false;
    bool _shown_once = false;
};

} // namespace main_window
