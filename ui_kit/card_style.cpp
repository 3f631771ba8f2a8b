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
    return QStringLiteral("QLabel[advStyle=\"%1\"] { background: %2; color: %3; %4 }\n")
        .arg(QLatin1String(name), QLatin1String(background), QLatin1String(foreground),
             imaging::css_font(point_size, bold, mono));
}

QString frame_rule(const char* name, const char* background, const char* border) {
    const QString border_css =
        border ? QStringLiteral("border: 1px solid %1;").arg(QLatin1String(border))
               : QStringLiteral("border: none;");
    return QStringLiteral("QFrame[advStyle=\"%1\"] { background: %2; %3 }\n")
        .arg(QLatin1String(name), QLatin1String(background), border_css);
}

// Thin flat scrollbars: a #03a9f4 thumb on a #e0f7ff trough, darker while hovered or
// pressed (hover is listed last so that it wins when both hold), and no arrow buttons.
QString scrollbar_rules(const char* name, bool vertical) {
    const QString sel = QStringLiteral("QScrollBar[advStyle=\"%1\"]").arg(QLatin1String(name));
    const QString orient = vertical ? QStringLiteral(":vertical") : QStringLiteral(":horizontal");
    const QString thickness =
        vertical ? QStringLiteral("width: 9px;") : QStringLiteral("height: 9px;");
    const QString min_len =
        vertical ? QStringLiteral("min-height: 24px;") : QStringLiteral("min-width: 24px;");
    QString css;
    css += sel + orient + QStringLiteral(" { background: #e0f7ff; border: 0px; margin: 0px; ") +
           thickness + QStringLiteral(" }\n");
    css += sel + QStringLiteral("::handle") + orient +
           QStringLiteral(" { background: #03a9f4; border: 0px; ") + min_len +
           QStringLiteral(" }\n");
    css += sel + QStringLiteral("::handle") + orient +
           QStringLiteral(":pressed { background: #0277bd; }\n");
    css += sel + QStringLiteral("::handle") + orient +
           QStringLiteral(":hover { background: #0288d1; }\n");
    css += sel + QStringLiteral("::add-line") + orient + QStringLiteral(", ") + sel +
           QStringLiteral("::sub-line") + orient +
           QStringLiteral(" { width: 0px; height: 0px; border: 0px; background: none; }\n");
    css += sel + QStringLiteral("::add-page") + orient + QStringLiteral(", ") + sel +
           QStringLiteral("::sub-page") + orient + QStringLiteral(" { background: none; }\n");
    return css;
}

} // namespace

QString advanced_style_sheet() {
    QString css;
    css += label_rule("Adv.TLabel", COL_PAGE, COL_TEXT, 10);
    css += label_rule("AdvWhite.TLabel", COL_WHITE, COL_TEXT, 10);
    css += label_rule("AdvMuted.TLabel", COL_WHITE, COL_MUTED, 9);
    css += label_rule("AdvTitle.TLabel", COL_WHITE, COL_BLUE_DARK, 15, true);
    css += label_rule("AdvHeader.TLabel", COL_WHITE, COL_BLUE_DARK, 20, true);
    css += label_rule("AdvSub.TLabel", COL_WHITE, COL_MUTED, 10);
    css += label_rule("AdvResult.TLabel", COL_RESULT, COL_TEXT, 10, false, true);

    // Entries: a flat one-colour border; the padding is 10 × 7 plus one extra pixel above
    // and below the text.
    css += QStringLiteral("QLineEdit[advStyle=\"Adv.TEntry\"] { background: %1; color: %2; "
                          "border: 1px solid %3; padding: 8px 10px; "
                          "selection-background-color: %4; selection-color: %5; %6 }\n")
               .arg(QLatin1String(COL_ENTRY), QLatin1String(COL_TEXT), QLatin1String(COL_BORDER),
                    QLatin1String(COL_BLUE), QLatin1String(COL_WHITE), imaging::css_font(10));

    css += scrollbar_rules("Adv.Vertical.TScrollbar", true);
    css += scrollbar_rules("Adv.Horizontal.TScrollbar", false);

    css += frame_rule("AdvPage.TFrame", COL_PAGE, nullptr);
    css += frame_rule("AdvCard.TFrame", COL_WHITE, COL_BORDER);
    css += frame_rule("AdvBox.TFrame", COL_RESULT, COL_BORDER);
    css += frame_rule("AdvWhite.TFrame", COL_WHITE, nullptr);
    return css;
}

void set_adv_style(QWidget* widget, const char* style_name) {
    widget->setProperty("advStyle", QString::fromLatin1(style_name));
}

} // namespace ui_kit
