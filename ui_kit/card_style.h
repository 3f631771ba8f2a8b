#pragma once
// The look of the formulas window and the rate cards: one style sheet built from the theme,
// whose rules select widgets by their dynamic property "role" (set_card_role(w, "title")).
//
// Roles of labels: "pageText" (on the page colour), "text", "subtitle", "title", "heading",
// "subheading", "result" (monospace). Of a QLineEdit: "field". Of a QScrollBar: "scroll".
// Of frames: "page" (COL_PAGE), "card" (COL_WHITE, 1-px COL_BORDER border), "box" (COL_RESULT,
// 1-px COL_BORDER border: result boxes and picture areas), "row" (COL_WHITE, no border: rows
// inside a card). A label is a frame too, so no label role is also a frame role.

#include <QString>

class QWidget;

namespace ui_kit {

// The style sheet of the whole formulas window; children (and child windows such as the
// full-size burn chart viewer) inherit it.
QString card_style_sheet();

// Gives `widget` one of the roles of card_style_sheet().
void set_card_role(QWidget* widget, const char* role);

} // namespace ui_kit
