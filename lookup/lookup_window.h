#pragma once
// The lookup window: search the annex items of all twelve chapters as one types, read the
// chosen item whole, and send a rate inside its range into the main grid with its citation.
// It knows nothing of the main window: what it sends goes through the callbacks it is given.

#include <QWidget>

#include <functional>

#include <memory>

#include "annex/annex_data.h"
#include "case_model/case_model.h"
#include "rules/multipliers.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;
class QRegularExpressionValidator;
class QSpinBox;
class QTimer;

namespace annex {
class ResultsModel;
} // namespace annex

namespace lookup {

struct LookupActions {
    // Puts the value into the grid's first empty field; returns its index in reading
    // order, or -1 when every field is filled (and nothing changed).
    case_model::AddToGrid add_to_grid;
    // The field (in reading order) that already holds a value of this item, asked before an
    // add so that the same injury is not counted twice by a slip; -1 when none does, and
    // when the grid has no room left (the add then says so).
    std::function<int(const QString& item_id)> field_of;
    // Opens the viewer at the chapter and page (from 0) with the row of that text and code
    // highlighted.
    std::function<void(int chapter, int page, const QString& text, const QString& code)>
        show_in_circular;
    // Whether the case is assessed on records when the window opens: every item then enters
    // at the lowest rate of its range (Điều 2.2). Later changes come through set_on_records.
    bool on_records = false;
    // The case's age and sex for Chương 5's age notes; unset or unknown parts are asked.
    std::function<rules::Person()> person;
};

inline const QString ON_RECORDS_NOTE =
    QStringLiteral("Giám định trên hồ sơ: tỷ lệ lấy ở mức thấp nhất của khung (Điều 2.2).");

inline const QString REPEAT_TITLE = QStringLiteral("Mục đã có trong bảng");

inline const QString LOOKUP_TITLE = QStringLiteral("Tra Cứu Phụ Lục Thông Tư 22/2019/TT-BYT");

class LookupWindow : public QWidget {
    Q_OBJECT
public:
    LookupWindow(QWidget* parent, const annex::Annex& annex, LookupActions actions);
    // Holds the annex while the window lives, so that closing it lets the data go.
    LookupWindow(QWidget* parent, std::shared_ptr<const annex::Annex> annex,
                 LookupActions actions);
    ~LookupWindow() override;

    // Runs a query typed but not yet searched (the window does so on its next turn).
    void flush_query();
    // Shows the item of a result row in the detail, ready for a value.
    void pick(int row);
    // "Thêm vào bảng" and "Xem trong Thông Tư".
    void add_to_grid();
    void show_in_circular();
    // The case's records switch changed.
    void set_on_records(bool on);

    QLineEdit* search_field() const { return search_; }
    QListView* results() const { return results_; }
    const annex::ResultsModel& model() const { return *model_; }
    const annex::Item* chosen() const { return chosen_; }
    QLabel* detail_title() const { return title_; }
    QLabel* detail_text() const { return text_; }
    QLabel* detail_path() const { return path_; }
    QLabel* detail_range() const { return range_; }
    QPlainTextEdit* detail_notes() const { return notes_; }
    QLineEdit* value_field() const { return value_; }
    QLabel* message() const { return message_; }
    QLabel* records_note() const { return records_note_; }
    QLabel* count_label() const { return count_; }
    QWidget* detail_pane() const { return detail_; }
    QPushButton* add_button() const { return add_button_; }
    QPushButton* circular_button() const { return circular_button_; }
    // The Circular's factors offered for the chosen item, and the value they make.
    QComboBox* region_field() const { return region_; }
    QCheckBox* lost_function_box() const { return lost_function_; }
    QSpinBox* age_field() const { return age_; }
    QComboBox* sex_field() const { return sex_; }
    QLabel* factored_value() const { return factored_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_ui();
    void on_typed(const QString& text);
    void after_run();
    void move_current(int step);
    void say(const QString& text, bool error);
    // Whether the chosen item may go in: asks first when the grid already holds it.
    bool confirm_repeat();
    // Fixes the value at the lowest rate while the case is on records, frees it otherwise.
    void apply_records();
    // The factor part: which factors the chosen item takes, and the value they make of the
    // typed rate.
    QWidget* build_factors(QWidget* detail);
    void offer_factors();
    rules::ItemOptions factor_options() const;
    void show_factored();

    std::shared_ptr<const annex::Annex> held_;
    LookupActions actions_;
    annex::ResultsModel* model_ = nullptr;
    QTimer* coalesce_ = nullptr;
    // The count is announced once the typing pauses, not at every keystroke.
    QTimer* count_pause_ = nullptr;
    const annex::Item* chosen_ = nullptr;

    QLineEdit* search_ = nullptr;
    QLabel* count_ = nullptr;
    QListView* results_ = nullptr;
    QWidget* detail_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* text_ = nullptr;
    QLabel* path_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    QLabel* range_ = nullptr;
    QLineEdit* value_ = nullptr;
    QRegularExpressionValidator* value_digits_ = nullptr;
    QLabel* message_ = nullptr;
    QLabel* records_note_ = nullptr;
    QPushButton* add_button_ = nullptr;
    QPushButton* circular_button_ = nullptr;
    QWidget* factors_ = nullptr;
    QComboBox* region_ = nullptr;
    QList<QWidget*> region_row_;
    QCheckBox* lost_function_ = nullptr;
    QSpinBox* age_ = nullptr;
    QComboBox* sex_ = nullptr;
    QList<QWidget*> age_rows_;
    QLabel* factored_ = nullptr;
};

} // namespace lookup
