#pragma once
// The cards that turn a measurement into a cited rate: "Sẹo" and "Diện tích da / bỏng",
// with the tickable burn chart whose ticked share the skin card can use. Each shows the
// class or share, the rate with its citation and working, and puts it into the main grid
// with "Thêm vào bảng".
//
// Objects are named for tests: "scar_length", "scar_width", "scar_region", "scar_overlap",
// "scar_count", "scar_result"; "skin_method", "skin_palms", "skin_area", "skin_height",
// "skin_weight", "skin_item", "skin_rate", "skin_part_rule", "skin_part_confirmed", "skin_result";
// "tick_scale", "tick_list", "tick_total"; buttons by their text.

#include <QFrame>

#include <functional>
#include <optional>

#include "annex/citation.h"
#include "rules/body_surface.h"
#include "rules/cited_value.h"
#include "rules/multipliers.h"
#include "case_model/case_model.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace rate_cards {

class BurnTickChart;

// The look of the rate cards' real (focusable) buttons: the kit buttons' colours, with a
// focus frame and a disabled look.
QString rate_button_style(bool primary);

using AddToGrid = case_model::AddToGrid;
// Whether the case in the main window is assessed on records ("Giám định trên hồ sơ"): its
// annex items then enter at the lowest rate of their range. Unset: not on records.
using OnRecords = std::function<bool()>;
// The person of the case as the age notes read it (age at the assessment, sex). Unset or
// unknown parts: the card asks.
using CasePerson = std::function<rules::Person()>;

// What a card measured, as the injury keeps it: the card's own description and
// measurements, the factors of the citation after them.
case_model::InjuryNotes injury_notes(const rules::CitedValue& cited, const QString& description,
                                     const QString& measurements);

class ScarCard : public QFrame {
    Q_OBJECT
public:
    ScarCard(QWidget* parent, AddToGrid add_value);

    // Reads the fields; a failure goes to the "Lỗi" box and gives nothing.
    std::optional<rules::CitedValue> calculate();
    void add_to_grid();

private:
    AddToGrid add_to_grid_;
    QLineEdit* length_ = nullptr;
    QLineEdit* width_ = nullptr;
    QComboBox* region_ = nullptr;
    QCheckBox* overlap_ = nullptr;
    QSpinBox* count_ = nullptr;
    QLabel* result_ = nullptr;
    case_model::InjuryNotes notes_; // of the last calculation
};

// The regions of the two figures, tickable on the picture and in a list, the scale (rule of
// nines or a Lund and Browder column) and the ticked total.
class BurnTickPanel : public QFrame {
    Q_OBJECT
public:
    BurnTickPanel(QWidget* parent, const QString& image_path = {});

    BurnTickChart* chart() const { return chart_; }
    rules::AgeScale scale() const;
    int total_quarters() const;
    engine::Decimal total_percent() const;

Q_SIGNALS:
    void total_changed();

private:
    void refresh();

    BurnTickChart* chart_ = nullptr;
    QComboBox* scale_ = nullptr;
    QListWidget* list_ = nullptr;
    QLabel* total_ = nullptr;
    bool syncing_ = false;
};

class SkinAreaCard : public QFrame {
    Q_OBJECT
public:
    enum class Method { Chart, Palms, Measured };

    SkinAreaCard(QWidget* parent, AddToGrid add_value);
    // The chart whose ticked total the first method reads.
    void set_chart(BurnTickPanel* chart) { chart_ = chart; }
    // The case switch that decides the rate of a Chương 9 mục III row.
    void set_on_records(OnRecords on_records) { on_records_ = std::move(on_records); }

    std::optional<rules::CitedValue> calculate();
    void add_to_grid();

private:
    Method method() const;
    void show_method();
    bool face_neck() const;

    BurnTickPanel* chart_ = nullptr;
    AddToGrid add_to_grid_;
    OnRecords on_records_;
    QLineEdit* rate_ = nullptr;
    QList<QWidget*> rate_row_;
    QComboBox* method_ = nullptr;
    QLineEdit* palms_ = nullptr;
    QLineEdit* area_ = nullptr;
    QLineEdit* height_ = nullptr;
    QLineEdit* weight_ = nullptr;
    QComboBox* item_ = nullptr;
    QComboBox* part_rule_ = nullptr;
    QCheckBox* part_confirmed_ = nullptr;
    QLabel* result_ = nullptr;
    engine::Decimal last_share_; // of the last calculation
    case_model::InjuryNotes notes_;
    QList<QWidget*> palms_row_, measured_row_;
};

// One annex item by its id ("7.III.1.2"), the rate chosen in its range and the multipliers
// the Circular gives it: the region of a Chương 8 mục I scar (face × 3, neck × 2), Điều 3.7
// (× 30 % for a part that had lost its function), Chương 5's age notes (the age and sex
// taken from the case when it has them), and "Giám định trên hồ sơ" (Điều 2.2: the lowest
// rate), which is the case's switch: the card's box only shows it. Objects: "item_id",
// "item_rate", "item_region", "item_lost_function", "item_age", "item_sex",
// "item_on_records", "item_result".
class ItemFactorCard : public QFrame {
    Q_OBJECT
public:
    ItemFactorCard(QWidget* parent, AddToGrid add_value);

    // Looks the typed id up and shows the item; false after the "Lỗi" box.
    bool find_item();
    std::optional<rules::CitedValue> calculate();
    void add_to_grid();
    void set_on_records(OnRecords on_records);
    // Shows the case switch as it stands now.
    void sync_records();
    // Where the age and sex of the case come from; each item found takes them afresh.
    void set_case_person(CasePerson person) { person_ = std::move(person); }

private:
    AddToGrid add_to_grid_;
    OnRecords on_records_source_;
    CasePerson person_;
    QComboBox* region_ = nullptr;
    QComboBox* sex_ = nullptr;
    std::optional<annex::Citation> item_;
    QLineEdit* id_ = nullptr;
    QLineEdit* rate_ = nullptr;
    QCheckBox* lost_function_ = nullptr;
    QSpinBox* age_ = nullptr;
    QCheckBox* on_records_ = nullptr;
    QLabel* result_ = nullptr;
    case_model::InjuryNotes notes_;
};

} // namespace rate_cards
