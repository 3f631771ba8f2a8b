#pragma once
// The formulas window "CÔNG THỨC TỔNG HỢP": a header card over a grid of six equal cards,
// five calculators and the burn chart.
//
// Objects are named for tests and styling: the cards "card1" … "card6", each calculator's
// fields by card and key ("card1A", "card4Alpha", "card5W1", …) and its result label
// "card1Result" ….

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

#include "formulas/formula_cards.h"

#include "annex/citation.h"
#include "case_model/case_model.h"
#include "rules/multipliers.h"

class QFrame;
class QLabel;
class QLineEdit;

namespace formulas {

class AdvancedWindow : public QWidget {
    Q_OBJECT
public:
    explicit AdvancedWindow(QWidget* parent);

    // How the window's rate cards put a cited value into the owner's grid: the field taken,
    // or -1 when the grid is full.
    using AddToGrid = case_model::AddToGrid;
    void set_add_to_grid(const AddToGrid& add_to_grid);
    // Whether the owner's case is assessed on records; the rate cards follow it.
    void set_on_records(const std::function<bool()>& on_records);
    // The owner's case's age and sex, for the age notes of the item card.
    void set_case_person(const std::function<rules::Person()>& person);
    // The switch changed: an open scar and skin window shows it at once.
    void sync_records();
    // Opens (or brings back) the scar and skin area window.
    QWidget* open_measured_rates();

private:
    // One calculator card's widgets, made from its description.
    struct CardWidgets {
        const FormulaCard* card = nullptr;
        std::vector<QLineEdit*> fields;
        QLabel* result = nullptr;
    };

    void build_ui();
    QWidget* scroll_on_small_screens(QWidget* grid_host, QWidget* header);
    void build_card(int index, QWidget* frame);
    // A failure goes to the "Lỗi" box and leaves the result as it was.
    void calculate(int index);
    void swap_fields(int index);
    void clear(int index);

    std::array<CardWidgets, FORMULA_CARD_COUNT> cards_;
    AddToGrid add_to_grid_;
    std::function<bool()> on_records_;
    std::function<rules::Person()> person_;
    QPointer<QWidget> measured_rates_;
};

} // namespace formulas
