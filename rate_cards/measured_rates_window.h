#pragma once
// "SẸO VÀ DIỆN TÍCH DA": the scar card, one item with its multipliers, the skin / burn area
// card and the tickable burn chart, opened from the formulas window.

#include <QSize>
#include <QWidget>

#include "rate_cards/rate_cards.h"

class QGridLayout;
class QScrollArea;

namespace rate_cards {

// The design's size and minimum; the screen may cut both. The cards scroll below
// CONTENT_MINIMUM_HEIGHT and stand in two columns, the chart below them, when three do not fit.
inline constexpr QSize DESIGN_SIZE{1540, 940};
inline constexpr QSize DESIGN_MINIMUM{960, 560};
inline constexpr int CONTENT_MINIMUM_HEIGHT = 900;
inline constexpr int TICKS_MINIMUM_WIDTH = 480;
inline constexpr int TICKS_MINIMUM_HEIGHT_BELOW = 640;
inline constexpr int COMBO_MINIMUM_CHARS = 16;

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
    QScrollArea* scroll_area() const { return scroll_; }
    // True while the chart stands beside the cards, false when it is below them.
    bool three_columns() const { return three_columns_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ScarCard* scar_ = nullptr;
    ItemFactorCard* item_ = nullptr;
    SkinAreaCard* skin_ = nullptr;
    BurnTickPanel* ticks_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QGridLayout* grid_ = nullptr;
    QWidget* left_ = nullptr;
    bool three_columns_ = true;
    bool arranged_ = false;

    int three_column_width() const;
    // Three columns where they fit, else the chart below the cards.
    void arrange();
};

} // namespace rate_cards
