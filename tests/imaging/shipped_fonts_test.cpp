/*
 * Checks which folders load_shipped_fonts() takes fonts from and what it counts. The tests build
 * temporary folders, put copies of one font in their "fonts" subfolders, and read the returned
 * count and Qt's font database.
 */
#include <QFile>
#include <QFontDatabase>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "imaging/fonts.h"

namespace {

// A font file of the test's own: DejaVu from the shipped folder's source, renamed.
QString copy_dejavu(const QString& dir, const QString& name) {
    // The path comes back whether or not the copy worked, so a caller that depends on the file
    // checks that it exists.
    const QString target = dir + QLatin1Char('/') + name;
    QFile::copy(QStringLiteral(KORV_TEST_FONT), target);
    return target;
}

TEST(ShippedFonts, TheFirstFolderWithFontsIsRegistered) {
    QTemporaryDir empty, shipped, later;
    ASSERT_TRUE(empty.isValid() && shipped.isValid() && later.isValid());
    ASSERT_TRUE(QDir(shipped.path()).mkdir(QStringLiteral("fonts")));
    ASSERT_TRUE(QDir(later.path()).mkdir(QStringLiteral("fonts")));
    ASSERT_TRUE(QFile::exists(copy_dejavu(shipped.path() + QStringLiteral("/fonts"), QStringLiteral("a.ttf"))));
    copy_dejavu(later.path() + QStringLiteral("/fonts"), QStringLiteral("b.ttf"));
    copy_dejavu(later.path() + QStringLiteral("/fonts"), QStringLiteral("c.ttf"));
    // Not a font at all: skipped, not counted.
    QFile junk(shipped.path() + QStringLiteral("/fonts/junk.ttf"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a font");
    junk.close();

    // The 1 is a.ttf alone: counting junk.ttf would give 2, and going on into the later folder
    // would add b.ttf and c.ttf.
    EXPECT_EQ(imaging::load_shipped_fonts({empty.path(), shipped.path(), later.path()}), 1);
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")));
}

TEST(ShippedFonts, NoFolderAddsNothing) {
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    EXPECT_EQ(imaging::load_shipped_fonts({empty.path()}), 0);
    EXPECT_EQ(imaging::load_shipped_fonts({}), 0);
}

} // namespace
