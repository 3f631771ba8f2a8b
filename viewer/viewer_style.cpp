/*
 * Builds the style sheet text for the viewer's window, its page area, chapter list, buttons and
 * scroll bars, from one template filled with colours and fonts. Named colours go in first by plain
 * text replacement, then the numbered colours, then the fonts. Rules find their widgets by object
 * name or by the dynamic property `role`, so a widget whose name or role differs from the template
 * is left unstyled without any error.
 */
#include "viewer/viewer_style.h"

#include "imaging/fonts.h"
#include "ui_kit/theme.h"

namespace viewer {

// Returns a newly built string on each call and applies it to nothing; the caller has to set it on
// a widget.
QString tt22_style_sheet() {
    using namespace ui_kit::theme;
    // Focused buttons gain a 1px border and give up 1px of padding on each side, so they keep
    // their size: 7px 12px becomes 1 + 6 and 1 + 11. Change the two paddings together. The font
    // places stand where a whole declaration goes, not just a value.
    const QString sheet = QStringLiteral(R"(
QWidget#TT22Window { background: %1; }
QFrame#TT22Main { background: %1; }
QFrame#TT22Sidebar { background: %2; border: 1px solid %6; }
QFrame#TT22Header, QFrame#TT22TipMargin, QFrame#TT22ListArea, QFrame#TT22ChapterInner {
    background: %2; border: none; }
QFrame#TT22Tip { background: %5; border: none; }
QLabel#TT22TipText { background: %5; color: %4; border: none; padding: 10px 12px; %11 }
QScrollArea#TT22ChapterCanvas { background: %2; border: none; }
QFrame#TT22PageFrame { background: %2; border: 1px solid %6; }
QAbstractScrollArea#TT22Canvas { background: %2; border: none; }

QLabel[role="plain"] { background: %1; color: %7; %12 }
QLabel[role="title"] { background: %2; color: %4; %13 }
QLabel[role="current"] { background: %1; color: %4; %14 }
QLabel[role="status"] { background: %1; color: %8; %11 }
QLineEdit[role="query"] {
    background: %2; color: %7; border: 1px solid $entry_border; border-radius: 2px;
    padding: 8px 10px; selection-background-color: %3; %15 }
QLineEdit[role="query"]:focus { border: 1px solid %3; }

QPushButton[role="blue"] {
    background: %3; color: white; border: none; padding: 7px 12px; %16 }
QPushButton[role="blue"]:hover, QPushButton[role="blue"]:pressed { background: $blue_pressed; color: white; }
QPushButton[role="white"] {
    background: %2; color: %4; border: none; padding: 7px 10px; %16 }
QPushButton[role="white"]:hover, QPushButton[role="white"]:pressed { background: %5; color: %4; }
QPushButton[role="blue"]:focus { border: 1px dotted white; padding: 6px 11px; outline: none; }
QPushButton[role="white"]:focus { border: 1px dotted %4; padding: 6px 9px; outline: none; }

QScrollBar#TT22VerticalScrollbar:vertical, QScrollBar#TT22HorizontalScrollbar:horizontal {
    background: $scroll_trough; border: 0px; margin: 0px; }
QScrollBar#TT22VerticalScrollbar:vertical { width: 9px; }
QScrollBar#TT22HorizontalScrollbar:horizontal { height: 9px; }
QScrollBar#TT22VerticalScrollbar::handle:vertical { background: $scroll_handle; min-height: 24px; border: 0px; }
QScrollBar#TT22HorizontalScrollbar::handle:horizontal { background: $scroll_handle; min-width: 24px; border: 0px; }
QScrollBar#TT22VerticalScrollbar::handle:vertical:hover,
QScrollBar#TT22HorizontalScrollbar::handle:horizontal:hover { background: %3; }
QScrollBar#TT22VerticalScrollbar::handle:vertical:pressed,
QScrollBar#TT22HorizontalScrollbar::handle:horizontal:pressed { background: $scroll_pressed; }
QScrollBar#TT22VerticalScrollbar::add-line, QScrollBar#TT22VerticalScrollbar::sub-line,
QScrollBar#TT22HorizontalScrollbar::add-line, QScrollBar#TT22HorizontalScrollbar::sub-line {
    width: 0px; height: 0px; border: none; background: none; }
QScrollBar#TT22VerticalScrollbar::add-page, QScrollBar#TT22VerticalScrollbar::sub-page,
QScrollBar#TT22HorizontalScrollbar::add-page, QScrollBar#TT22HorizontalScrollbar::sub-page {
    background: none; }
)");
    // The viewer's own colours by name: the numbered places are all taken.
    const QString named =
        QString(sheet)
            .replace(QLatin1String("$entry_border"), QLatin1String(VIEWER_ENTRY_BORDER))
            .replace(QLatin1String("$blue_pressed"), QLatin1String(VIEWER_BLUE_PRESSED))
            .replace(QLatin1String("$scroll_trough"), QLatin1String(VIEWER_SCROLL_TROUGH))
            .replace(QLatin1String("$scroll_handle"), QLatin1String(VIEWER_SCROLL_HANDLE))
            .replace(QLatin1String("$scroll_pressed"), QLatin1String(VIEWER_SCROLL_HANDLE_PRESSED));
    // Each call fills the lowest numbers still present, in order. The first takes %1 to %8; with
    // no %9 or %10 in the template, the second starts at %11, so css_font(9) lands there and
    // css_font(10, true) at %16. Adding a %9 or dropping the last use of a number would shift the
    // values after it. Colours already inserted are scanned again by the second call, so they must
    // not contain a percent sign followed by a digit.
    return named
        .arg(QLatin1String(COL_PAGE), QLatin1String(COL_WHITE), QLatin1String(COL_BLUE),
             QLatin1String(COL_BLUE_DARK), QLatin1String(COL_BLUE_LIGHT), QLatin1String(COL_BORDER),
             QLatin1String(COL_TEXT), QLatin1String(COL_MUTED))
        .arg(imaging::css_font(9), imaging::css_font(10), imaging::css_font(18, true),
             imaging::css_font(14, true), imaging::css_font(11), imaging::css_font(10, true));
}

} // namespace viewer
