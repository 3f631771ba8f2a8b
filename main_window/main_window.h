#pragma once
// The program's first window: the grid of 30 injury percentages, the combined result
// and the buttons that open the other windows.

#include <QPointer>
#include <QWidget>

#include <map>
#include <utility>
#include <vector>

#include "document_viewer/tt22_window.h"
#include "formulas/advanced_window.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QFrame;

namespace main_window {

class StepDetailWindow;

inline constexpr int PANEL_W = 820;
inline constexpr int PANEL_H = 420;
inline constexpr const char* APP_VERSION_TEXT = "Version 1.2.1";

enum class MainButton { TinhTong, XoaHet, ChiTiet, NangCao, ThongTu22 };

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

    std::vector<double> _lay_day_thuong_tich() const;

    void tinh_cong_lui();
    void xoa_tat_ca();
    StepDetailWindow* hien_thi_chi_tiet();
    void mo_tinh_nang_cao();
    void mo_thong_tu_22();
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

    QFrame* _panel = nullptr;
    std::vector<QLineEdit*> _entries;
    std::map<std::pair<int, int>, QLineEdit*> _entry_map;
    QLabel* _result_label = nullptr;
    std::vector<QPushButton*> _buttons;
    QLabel* _owner_label = nullptr;
    QLabel* _version_label = nullptr;
    QPointer<formulas::AdvancedWindow> _advanced_win;
    QPointer<document_viewer::TT22Window> _tt22_win;
    bool _quit_confirmed = false;
    bool _shown_once = false;
};

} // namespace main_window
