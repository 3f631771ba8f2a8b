#pragma once
// The look of the formulas window and the rate cards, given widget by widget through their
// dynamic property "role" (set_card_role(w, "title")), in code rather than by a style sheet.
//
// Roles of labels: "pageText" (on the page colour), "text", "subtitle", "title", "heading",
// "subheading", "result" (monospace). Of a QLineEdit: "field". Of a QScrollBar: "scroll"
// (thin and flat, the thumb darker while hovered or pressed). Of frames: "page" (COL_PAGE),
// "card" (COL_WHITE, 1-px COL_BORDER border), "box" (COL_RESULT, 1-px COL_BORDER border:
// result boxes and picture areas), "row" (COL_WHITE, no border: rows inside a card). A label
// is a frame too, so no label role is also a frame role.
//
// The viewer's: a QScrollBar "pageScroll" (as "scroll", pressed shown over hovered); a
// QLineEdit "query" (a white field with a rounded VIEWER_ENTRY_BORDER line, COL_BLUE while it
// has the focus); flat QPushButtons "blue" (white on COL_BLUE) and "white" (COL_BLUE_DARK on
// white), darker while hovered or pressed, a dotted line inside the edge while focused.
//
// The role is read when it is given: give it once, before the widget is shown.

class QFont;
class QLabel;
class QWidget;

namespace ui_kit {

// Gives `widget` one of the roles above, with its colours, font and drawing.
void set_card_role(QWidget* widget, const char* role);

// A label's colours (named, in every state) and font, on its own filled background.
void set_label_look(QLabel* label, const char* background, const char* foreground,
                    const QFont& font);

} // namespace ui_kit
