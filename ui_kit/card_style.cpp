#include "ui_kit/card_style.h"

#include <QStringList>
#include <QWidget>

#include "imaging/fonts.h"
#include "ui_kit/theme.h"

namespace ui_kit {

namespace {

using namespace ui_kit::theme;

QString label_rule(const char* name, const char* background, const char* foreground, int point_size,
                   bool bold = false, bool mono = false) {
    return QStringLiteral("QLabel[role=\"%1\"] { background: %2; color: %3; %4 }\n")
        .arg(QLatin1String(name), QLatin1String(background), QLatin1String(foreground),
             imaging::css_font(point_size, bold, mono));
}

QString frame_rule(const char* name, const char* background, const char* border) {
    const QString border_css =
        border ? QStringLiteral("border: 1px solid %1;").arg(QLatin1String(border))
               : QStringLiteral("border: none;");
    return QStringLiteral("QFrame[role=\"%1\"] { background: %2; %3 }\n")
        .arg(QLatin1String(name), QLatin1String(background), border_css);
}

// Thin flat scrollbars: a thumb on a light trough, darker while hovered or pressed (hover
// is listed last so that it wins when both hold), and no arrow buttons.
QString scrollbar_rules(const char* name, bool vertical) {
    const QString sel = QStringLiteral("QScrollBar[role=\"%1\"]").arg(QLatin1String(name));
    const QString orient = vertical ? QStringLiteral(":vertical") : QStringLiteral(":horizontal");
    const QString thickness =
        vertical ? QStringLiteral("width: 9px;") : QStringLiteral("height: 9px;");
    const QString min_len =
        vertical ? QStringLiteral("min-height: 24px;") : QStringLiteral("min-width: 24px;");
    QString css;
    const QString handle = sel + QStringLiteral("::handle") + orient;
    css += sel + orient +
           QStringLiteral(" { background: %1; border: 0px; margin: 0px; %2 }\n")
               .arg(QLatin1String(COL_SCROLL_TROUGH), thickness);
    css += handle + QStringLiteral(" { background: %1; border: 0px; %2 }\n")
                        .arg(QLatin1String(COL_SCROLL_THUMB), min_len);
    css += handle + QStringLiteral(":pressed { background: %1; }\n")
                        .arg(QLatin1String(COL_SCROLL_THUMB_PRESSED));
    css += handle +
           QStringLiteral(":hover { background: %1; }\n").arg(QLatin1String(COL_SCROLL_THUMB_HOVER));
    css += sel + QStringLiteral("::add-line") + orient + QStringLiteral(", ") + sel +
           QStringLiteral("::sub-line") + orient +
           QStringLiteral(" { width: 0px; height: 0px; border: 0px; background: none; }\n");
    css += sel + QStringLiteral("::add-page") + orient + QStringLiteral(", ") + sel +
           QStringLiteral("::sub-page") + orient + QStringLiteral(" { background: none; }\n");
    return css;
}

} // namespace

QString card_style_sheet() {
    QString css;
    css += label_rule("pageText", COL_PAGE, COL_TEXT, 10);
    css += label_rule("text", COL_WHITE, COL_TEXT, 10);
    css += label_rule("subtitle", COL_WHITE, COL_MUTED, 9);
    css += label_rule("title", COL_WHITE, COL_BLUE_DARK, 15, true);
    css += label_rule("heading", COL_WHITE, COL_BLUE_DARK, 20, true);
    css += label_rule("subheading", COL_WHITE, COL_MUTED, 10);
    css += label_rule("result", COL_RESULT, COL_TEXT, 10, false, true);

    // Entries: a flat one-colour border; the padding is 10 × 7 plus one extra pixel above
    // and below the text.
    css += QStringLiteral("QLineEdit[role=\"field\"] { background: %1; color: %2; "
                          "border: 1px solid %3; padding: 8px 10px; "
                          "selection-background-color: %4; selection-color: %5; %6 }\n")
               .arg(QLatin1String(COL_ENTRY), QLatin1String(COL_TEXT), QLatin1String(COL_BORDER),
                    QLatin1String(COL_BLUE), QLatin1String(COL_WHITE), imaging::css_font(10));

    css += scrollbar_rules("scroll", true);
    css += scrollbar_rules("scroll", false);

    css += frame_rule("page", COL_PAGE, nullptr);
    css += frame_rule("card", COL_WHITE, COL_BORDER);
    css += frame_rule("box", COL_RESULT, COL_BORDER);
    css += frame_rule("row", COL_WHITE, nullptr);
    return css;
}

void set_card_role(QWidget* widget, const char* role) {
    widget->setProperty("role", QString::fromLatin1(role));
}

} // namespace ui_kit
