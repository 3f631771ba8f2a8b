/*
 * Registers font files and turns two family lists into QFont objects or style-sheet text. Both
 * forms draw on the same lists, so they ask for the same families in the same order. Qt needs its
 * GUI application object to exist before fonts are registered or measured.
 */
#include "imaging/fonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace imaging {

int load_shipped_fonts(const QStringList& dirs) {
    for (const QString& dir : dirs) {
        const QDir fonts(QDir(dir).filePath(QStringLiteral("fonts")));
        const QStringList names =
            fonts.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files, QDir::Name);
        // A missing folder lists nothing, so it is passed over just like an empty one.
        if (names.isEmpty())
            continue;
        int added = 0;
        for (const QString& name : names) {
            if (QFontDatabase::addApplicationFont(fonts.filePath(name)) >= 0)
                ++added;
        }
        // The first folder with font files ends the search, even when Qt accepted none of them and
        // the count is 0.
        return added;
    }
    return 0;
}

QStringList ui_font_families() {
    return {QStringLiteral("Segoe UI"), QStringLiteral("Noto Sans"), QStringLiteral("DejaVu Sans")};
}

QStringList mono_font_families() {
    // DejaVu Sans Mono lacks the letters with a hook above (ả, ể, ở…); its proportional
    // sibling has them, where the system would pick some other design letter by letter.
    return {QStringLiteral("Consolas"), QStringLiteral("Noto Sans Mono"),
            QStringLiteral("DejaVu Sans Mono"), QStringLiteral("DejaVu Sans")};
}

namespace {

QFont make_font(const QStringList& families, int point_size, bool bold) {
    QFont font;
    font.setFamilies(families);
    font.setPointSize(point_size);
    font.setBold(bold);
    return font;
}

} // namespace

QFont ui_font(int point_size, bool bold) {
    return make_font(ui_font_families(), point_size, bold);
}

int char_width(const QFont& font, int chars) {
    // A zero 7 pixels wide and 20 chars give 140.
    return QFontMetrics(font).horizontalAdvance(QLatin1Char('0')) * chars;
}

QFont mono_font(int point_size, bool bold) {
    QFont font = make_font(mono_font_families(), point_size, bold);
    // The hint guides Qt's choice of a substitute when none of the listed families is installed.
    font.setStyleHint(QFont::Monospace);
    return font;
}

QString css_font_family(bool mono) {
    const QStringList families = mono ? mono_font_families() : ui_font_families();
    QStringList quoted;
    quoted.reserve(families.size());
    // Quotes keep a name with spaces, such as Segoe UI, together as one family.
    for (const QString& f : families)
        quoted << QLatin1Char('"') + f + QLatin1Char('"');
    return quoted.join(QStringLiteral(", "));
}

QString css_font(int point_size, bool bold, bool mono) {
    return QStringLiteral("font-family: %1; font-size: %2pt; font-weight: %3;")
        .arg(css_font_family(mono))
        .arg(point_size)
        .arg(bold ? QStringLiteral("bold") : QStringLiteral("normal"));
}

} // namespace imaging
