#pragma once
// "SẸO VÀ DIỆN TÍCH DA": the scar card, one item with its multipliers, the skin / burn area
// card and the tickable burn chart, opened from the formulas window.

#include <QWidget>

#include "rate_cards/rate_cards.h"

namespace rate_cards {

class MeasuredRatesWindow : public QWidget {
    Q_OBJECT
public:
    MeasuredRatesWindow(QWidget* parent, AddToGrid add_to_grid, const QString& image_path = {},
                        OnRecords on_records = {});
    // The item card shows the case switch as it stands now; the owner calls it when the
    // switch changes.
    void sync_records();
    // The case's age and sex for the item card's age notes.
    void set_case_person(CasePerson person);

    ScarCard* scar_card() const { return scar_; }
    ItemFactorCard* item_card() const { return item_; }
    SkinAreaCard* skin_card() const { return skin_; }
    BurnTickPanel* tick_panel() const { return ticks_; }

private:
    ScarCard* scar_ = nullptr;
    ItemFactorCard* item_ = nullptr;
    SkinAreaCard* skin_ = nullptr;
    BurnTickPanel* ticks_ = nullptr;
};

} // namespace rate_cards
