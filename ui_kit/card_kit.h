#pragma once
// Builders from which every card of the formulas window is made. Each builder takes the
// card (or a container in it) first and appends what it creates to that container's
// QVBoxLayout, creating the layout when the container has none; `card_button` is the one
// exception: its caller places it.

#include <QColor>
#include <QLabel>
#include <QList>
#include <QString>
#include <QStringView>

#include <functional>

#include "files/result.h"
#include "ui_kit/painted_button.h"

class QFrame;
class QLineEdit;
class QWidget;

namespace ui_kit {

// Titles, subtitles and result texts of the cards wrap at this width.
inline constexpr int WRAP_WIDTH = 360;

// A flat button drawn by itself, so its colours are the same on every platform: the mouse
// acts on the press of the left button, not on the release, and the pointer over it gives
// the hover colour. The keyboard reaches it by Tab only (a click leaves the focus where it
// was) and presses it with Space or Enter; assistive technology sees a push button with a
// press action. Focused from the keyboard, it shows a dotted frame in its text colour.
class KitButton : public PaintedButton {
    Q_OBJECT
public:
    KitButton(QWidget* parent, const QString& text, std::function<void()> command, bool primary);

    bool is_primary() const { return primary_; }
    QColor background() const;
    QColor foreground() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool primary_;
};

// The button, not yet placed. `width_chars` > 0 fixes its width to that many average
// characters of its font plus its padding; 0 makes it as wide as its text.
KitButton* card_button(QWidget* parent, const QString& text, std::function<void()> command,
                   bool primary = true, int width_chars = 0);

// Title (role "title") and, when not empty, subtitle (role "subtitle"), wrapped at 360 px.
void add_card_title(QWidget* card, const QString& title, const QString& subtitle = {});

// One entry of a field row. `entry` is the field's text holder: the caller creates it with
// its default text; the row adopts, styles and sizes it.
struct FieldItem {
    QString label;
    QLineEdit* entry;
    int width_chars;
};

// A row of "label, entry" pairs across the card. Each label is its entry's buddy and,
// without its colon, the entry's accessible name. Returns the row.
QWidget* add_field_row(QWidget* card, const QList<FieldItem>& items);

// An empty row across the card; callers add their buttons to its QHBoxLayout from the left.
QWidget* add_button_row(QWidget* card);

// The result box that takes the rest of the card; `result` (created by the caller with the
// initial text, best a ui_kit::WrapLabel) is adopted, shown in the role "result" and wrapped
// at 360 px. Returns the box.
QFrame* add_result_box(QWidget* card, QLabel* result);

// Reads a number typed into a card: trimmed, commas to points, the grid's number grammar.
// Nothing is clamped; infinities and NaN come through. The failure's reason quotes the
// normalised text.
files::Result<double> read_card_number(QStringView text);

// As read_card_number, and an infinity or NaN fails with the same reason.
files::Result<double> read_finite_card_number(QStringView text);

// The reason read_card_number gives for `text`.
QString unreadable_number_message(QStringView text);

} // namespace ui_kit
