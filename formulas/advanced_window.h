#pragma once
// The formulas window "CÔNG THỨC TỔNG HỢP": a header card over a grid of six equal cards,
// five calculators and the burn chart.
//
// Objects are named for tests and styling: the cards "card1" … "card6", each calculator's
// fields by their text holder ("a1_var", "w1_var", …) and its result label "result1_var" ….

#include <QPointer>
#include <QWidget>

#include <functional>

#include "annex/citation.h"
#include "case_model/case_model.h"

class QFrame;
class QLabel;
class QLineEdit;

namespace formulas {

class AdvancedWindow : public QWidget {
    Q_OBJECT
public:
    explicit AdvancedWindow(QWidget* master);

    // How the window's rate cards put a cited value into the owner's grid: the field taken,
    // or -1 when the grid is full.
    using AddToGrid = case_model::AddToGrid;
    void set_add_to_grid(const AddToGrid& add_to_grid);
    // Whether the owner's case is assessed on records; the rate cards follow it.
    void set_on_records(const std::function<bool()>& on_records);
    // The switch changed: an open scar and skin window shows it at once.
    void sync_records();
    // Opens (or brings back) the scar and skin area window.
    QWidget* open_measured_rates();

private:
    void _setup_style();
    void _build_ui();
    QWidget* _scroll_on_small_screens(QWidget* grid_host, QWidget* header);

    void _build_frame1(QWidget* card);
    void _build_frame2(QWidget* card);
    void _build_frame3(QWidget* card);
    void _build_frame4(QWidget* card);
    void _build_frame5(QWidget* card);
    void _build_frame6(QWidget* card);

    void _calc_frame1();
    void _calc_frame2();
    void _calc_frame3();
    void _calc_frame4();
    void _calc_frame5();
    void _swap_frame1();
    void _swap_frame2();
    void _clear_frame1();
    void _clear_frame2();
    void _clear_frame3();
    void _clear_frame4();
    void _clear_frame5();

    // Runs a card's calculation; a failure goes to the "Lỗi" box and leaves `result` as it was.
    void _run_calc(QLabel* result, const std::function<QString()>& calculate);

    QLineEdit* a1_var = nullptr;
    QLineEdit* b1_var = nullptr;
    QLabel* result1_var = nullptr;
    QLineEdit* a2_var = nullptr;
    QLineEdit* b2_var = nullptr;
    QLabel* result2_var = nullptr;
    QLineEdit* a3_var = nullptr;
    QLineEdit* b3_var = nullptr;
    QLabel* result3_var = nullptr;
    QLineEdit* a4_var = nullptr;
    QLineEdit* b4_var = nullptr;
    QLineEdit* c4_var = nullptr;
    QLineEdit* d4_var = nullptr;
    QLineEdit* alpha4_var = nullptr;
    QLineEdit* gamma4_var = nullptr;
    QLabel* result4_var = nullptr;
    QLineEdit* w1_var = nullptr;
    QLineEdit* w2_var = nullptr;
    QLineEdit* L_var = nullptr;
    QLabel* result5_var = nullptr;

    AddToGrid add_to_grid_;
    std::function<bool()> on_records_;
    QPointer<QWidget> measured_rates_;
};

} // namespace formulas
