/*
 * Checks how resource files are looked up over an ordered list of folders, and how the icon found
 * there reaches a widget and the application. The fixture makes three empty folders below a
 * temporary one; each test fills them and passes the folders it wants, in the order it wants them
 * searched. Lookup tests need little more than a file's existence, while the icon test needs a
 * real PNG. That last test also changes the application-wide icon, so it clears it at both ends.
 */
#include "shell/resources.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Three folders standing for the package folder, the program's folder and the
// current directory.
class ResourceDirs : public ::testing::Test {
protected:
    // Made anew for each test and deleted with the fixture, so no test sees another's files.
    QTemporaryDir root;
    QString package, program, cwd;

    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on folders that
        // were not made.
        ASSERT_TRUE(root.isValid());
        QDir r(root.path());
        for (const char* name : {"package", "program", "cwd"})
            ASSERT_TRUE(r.mkdir(QString::fromLatin1(name)));
        package = r.filePath(QStringLiteral("package"));
        program = r.filePath(QStringLiteral("program"));
        cwd = r.filePath(QStringLiteral("cwd"));
    }

    // The default content is one byte, enough for lookups that don't decode the file. QFile closes
    // on leaving, so the bytes are on disk when the caller goes on.
    static void touch(const QString& dir, const QString& name, const QByteArray& bytes = "x") {
        QFile f(QDir(dir).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    static void write_png(const QString& dir, const QString& name, QColor colour) {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(QDir(dir).filePath(name), "PNG"));
    }
};

TEST_F(ResourceDirs, FirstExistingCandidateWinsInFolderOrder) {
    touch(package, "bong.png");
    touch(program, "bong.png");
    touch(cwd, "bong.png");
    EXPECT_EQ(shell::resolve_resource("bong.png", {package, program, cwd}),
              QDir(package).filePath("bong.png"));
    // Without a package folder the copy beside the program wins.
    EXPECT_EQ(shell::resolve_resource("bong.png", {program, cwd}),
              QDir(program).filePath("bong.png"));
    // Removing the winner shows the search falling through to the next folder.
    QFile::remove(QDir(program).filePath("bong.png"));
    EXPECT_EQ(shell::resolve_resource("bong.png", {program, cwd}), QDir(cwd).filePath("bong.png"));
}

TEST_F(ResourceDirs, MissingOrAbsoluteNames) {
    // When nothing exists the answer is still a path, the name placed in the first folder given,
    // not an empty string.
    EXPECT_EQ(shell::resolve_resource("none.png", {package, program, cwd}),
              QDir(package).filePath("none.png"));
    EXPECT_EQ(shell::resolve_resource("none.png", {program, cwd}),
              QDir(program).filePath("none.png"));
    // abs.png is never created, so an absolute name comes back unchanged even with no file behind
    // it.
    const QString absolute = QDir(cwd).filePath("abs.png");
    EXPECT_EQ(shell::resolve_resource(absolute, {package, program}), absolute);
}

TEST_F(ResourceDirs, FolderCountsAsFound) {
    ASSERT_TRUE(QDir(cwd).mkdir("icon.ico"));
    // A real app.ico stands in the folder searched first, yet the directory called icon.ico wins:
    // its name comes earlier in the list.
    touch(program, "app.ico");
    EXPECT_EQ(shell::find_first_resource(shell::ICON_FILE_NAMES, {program, cwd}),
              QDir(cwd).filePath("icon.ico"));
}

TEST_F(ResourceDirs, NameOrderComesBeforeFolderOrder) {
    touch(cwd, "icon.ico");
    touch(program, "app.ico");
    // icon.ico is looked for in both folders before app.ico is tried, so cwd wins although program
    // is listed first.
    EXPECT_EQ(shell::find_first_resource(shell::ICON_FILE_NAMES, {program, cwd}),
              QDir(cwd).filePath("icon.ico"));
    touch(program, "app.png");
    EXPECT_EQ(shell::find_first_resource(shell::LOGO_FILE_NAMES, {program, cwd}),
              QDir(program).filePath("app.png"));
    // Unlike resolve_resource, a search that finds nothing gives an empty string.
    EXPECT_TRUE(shell::find_first_resource(shell::LOGO_FILE_NAMES, {package}).isEmpty());
}

TEST_F(ResourceDirs, IconAppliedAndBrokenFilesIgnored) {
    // A widget without its own icon reports the application's, so one left set would break the
    // isNull checks below.
    QApplication::setWindowIcon(QIcon());
    QWidget plain;
    shell::apply_tk_icon(&plain, {package});
    EXPECT_TRUE(plain.windowIcon().isNull());
    EXPECT_FALSE(plain.property("_app_icon_photo").isValid());

    // An unreadable logo and a folder named icon.ico leave the default icon, silently.
    ASSERT_TRUE(QDir(program).mkdir("icon.ico"));
    // The name is right but the bytes don't decode, so finding the file is not enough to set an
    // icon.
    touch(program, "logo.png", "not a png");
    QWidget broken;
    shell::apply_tk_icon(&broken, {program});
    EXPECT_TRUE(broken.windowIcon().isNull());

    write_png(cwd, "logo.png", Qt::red);
    QWidget window;
    shell::apply_tk_icon(&window, {cwd});
    EXPECT_FALSE(window.windowIcon().isNull());
    EXPECT_TRUE(window.property("_app_icon_photo").isValid());
    EXPECT_FALSE(QApplication::windowIcon().isNull()) << "the logo serves later windows too";
    // Cleared again so that later tests in this process start without an icon.
    QApplication::setWindowIcon(QIcon());
}

} // namespace
