// Every Vietnamese letter in the program's fonts comes from a family the program names, so
// that a letter missing from the first font is drawn in a matching design, not in whatever
// the system picks (a monospace line once took its hook-above letters from a math font).
#include <QGlyphRun>
#include <QRawFont>
#include <QSet>
#include <QTextLayout>

#include <gtest/gtest.h>

#include "imaging/fonts.h"

namespace {

const QString VIETNAMESE_LETTERS =
    QStringLiteral("aàáảãạăằắẳẵặâầấẩẫậeèéẻẽẹêềếểễệiìíỉĩịoòóỏõọôồốổỗộơờớởỡợuùúủũụưừứửữựyỳýỷỹỵđ"
                   "AÀÁẢÃẠĂẰẮẲẴẶÂẦẤẨẪẬEÈÉẺẼẸÊỀẾỂỄỆIÌÍỈĨỊOÒÓỎÕỌÔỒỐỔỖỘƠỜỚỞỠỢUÙÚỦŨỤƯỪỨỬỮỰYỲÝỶỸỴĐ");

// The families the glyphs of `text` are drawn from, in `font`.
QSet<QString> drawing_families(const QFont& font, const QString& text) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QSet<QString> families;
    for (const QGlyphRun& run : layout.glyphRuns())
        families.insert(run.rawFont().familyName());
    return families;
}

TEST(FontCoverage, VietnameseLettersComeFromTheProgramsOwnFamilies) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Wine's fonts are not a Windows desktop's";
#endif
    struct Case {
        const char* name;
        QFont font;
        QStringList families;
    };
    const Case cases[] = {
        {"interface", imaging::ui_font(10), imaging::ui_font_families()},
        {"interface, bold", imaging::ui_font(10, true), imaging::ui_font_families()},
        {"monospace", imaging::mono_font(10), imaging::mono_font_families()},
        {"monospace, bold", imaging::mono_font(10, true), imaging::mono_font_families()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QChar letter : VIETNAMESE_LETTERS) {
            for (const QString& family : drawing_families(c.font, QString(letter)))
                EXPECT_TRUE(c.families.contains(family))
                    << QString(letter).toStdString() << " drawn in " << family.toStdString();
        }
    }
}

} // namespace
