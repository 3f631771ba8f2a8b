/*
 * Tests how resource names become paths, how a window gets its icon and logo, and how the kind of
 * file at a path is told apart, on real files in a temporary folder. Each test fills the fixture's
 * folders and passes them as an ordered list, whose order decides between copies of one name. The
 * application's icon outlives a test, so the icon tests clear it first. On POSIX, a watchdog
 * thread frees reads blocked on a FIFO, and a forked child tries permissions without root rights.
 */
#include "files/resource_paths.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include "support/sample_ico.h"
#include "ui_kit/window_icon.h"
#include "files/file_probe.h"

namespace {

// Three folders standing for the package folder, the program's folder and the
// current directory.
class ResourceDirs : public ::testing::Test {
protected:
    QTemporaryDir root;
    // The process's own current directory is never changed; cwd is just a folder passed in that
    // role.
    QString package, program, cwd;

    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        QDir r(root.path());
        for (const char* name : {"package", "program", "cwd"})
            ASSERT_TRUE(r.mkdir(QString::fromLatin1(name)));
        package = r.filePath(QStringLiteral("package"));
        program = r.filePath(QStringLiteral("program"));
        cwd = r.filePath(QStringLiteral("cwd"));
    }

    // Creates the file or empties an existing one. The QFile closes on return, so the bytes are
    // written before the next step looks. The default byte is no picture, which is enough where
    // only existence counts.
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
    EXPECT_EQ(files::resolve_resource("bong.png", {package, program, cwd}),
              QDir(package).filePath("bong.png"));
    // Without a package folder the copy beside the program wins.
    EXPECT_EQ(files::resolve_resource("bong.png", {program, cwd}),
              QDir(program).filePath("bong.png"));
    // The copy in package still exists but is not in the list below, so the lookup must go on to
    // cwd.
    QFile::remove(QDir(program).filePath("bong.png"));
    EXPECT_EQ(files::resolve_resource("bong.png", {program, cwd}), QDir(cwd).filePath("bong.png"));
}

// A name found nowhere still yields a path, the one in the first folder of the list, rather than
// an empty string.
TEST_F(ResourceDirs, MissingOrAbsoluteNames) {
    EXPECT_EQ(files::resolve_resource("none.png", {package, program, cwd}),
              QDir(package).filePath("none.png"));
    EXPECT_EQ(files::resolve_resource("none.png", {program, cwd}),
              QDir(program).filePath("none.png"));
    // This file is not created: an absolute name comes back unchanged without having to exist.
    const QString absolute = QDir(cwd).filePath("abs.png");
    EXPECT_EQ(files::resolve_resource(absolute, {package, program}), absolute);
}

// Existence alone decides, not the kind. The folder icon.ico beats the file app.ico, although cwd
// is listed last, because its name is tried first.
TEST_F(ResourceDirs, FolderCountsAsFound) {
    ASSERT_TRUE(QDir(cwd).mkdir("icon.ico"));
    touch(program, "app.ico");
    EXPECT_EQ(files::find_first_resource(files::ICON_FILE_NAMES, {program, cwd}),
              QDir(cwd).filePath("icon.ico"));
}

// One name is tried in every folder before the next name is tried, so icon.ico in the last folder
// beats app.ico in the first.
TEST_F(ResourceDirs, NameOrderComesBeforeFolderOrder) {
    touch(cwd, "icon.ico");
    touch(program, "app.ico");
    EXPECT_EQ(files::find_first_resource(files::ICON_FILE_NAMES, {program, cwd}),
              QDir(cwd).filePath("icon.ico"));
    touch(program, "app.png");
    EXPECT_EQ(files::find_first_resource(files::LOGO_FILE_NAMES, {program, cwd}),
              QDir(program).filePath("app.png"));
    // No match gives an empty string here, unlike resolve_resource, which falls back to the first
    // folder.
    EXPECT_TRUE(files::find_first_resource(files::LOGO_FILE_NAMES, {package}).isEmpty());
}

TEST_F(ResourceDirs, IconAppliedAndBrokenFilesIgnored) {
    // A widget without an icon of its own reports the application's, so one left by an earlier
    // test would break the null checks below.
    QApplication::setWindowIcon(QIcon());
    QWidget plain;
    ui_kit::apply_window_icon(&plain, {package});
    EXPECT_TRUE(plain.windowIcon().isNull());
    EXPECT_FALSE(plain.property(ui_kit::LOGO_PROPERTY).isValid());

    // An unreadable logo and a folder named icon.ico leave the default icon, silently.
    ASSERT_TRUE(QDir(program).mkdir("icon.ico"));
    touch(program, "logo.png", "not a png");
    QWidget broken;
    ui_kit::apply_window_icon(&broken, {program});
    EXPECT_TRUE(broken.windowIcon().isNull());

    // This folder has a logo but no icon file, so the window icon must come from the logo.
    write_png(cwd, "logo.png", Qt::red);
    QWidget window;
    ui_kit::apply_window_icon(&window, {cwd});
    EXPECT_FALSE(window.windowIcon().isNull());
    EXPECT_TRUE(window.property(ui_kit::LOGO_PROPERTY).isValid());
    EXPECT_FALSE(QApplication::windowIcon().isNull()) << "the logo serves later windows too";
    QApplication::setWindowIcon(QIcon());
}

} // namespace

// FIFOs, symbolic links and a second user are POSIX matters; on Windows only the kinds of
// file it has are tried.
#ifndef _WIN32
namespace {

// Opens a FIFO's writing end if a reader still waits on it after a while, so that a
// reader blocked in open() comes back and the test fails instead of hanging.
class FifoWatchdog {
public:
    // The thread sleeps until finish() is called or three seconds pass. The predicate also covers
    // a finish() that comes before the wait begins, when the notification alone would be lost.
    explicit FifoWatchdog(QString fifo)
        : fifo_(std::move(fifo))
        , thread_([this] {
            std::unique_lock lock(m_);
            if (cv_.wait_for(lock, std::chrono::seconds(3), [this] { return done_; }))
                return;
            // Opening a FIFO for writing with O_NONBLOCK fails while no reader has it open, so a
            // valid descriptor proves that one was there. It also lets the reader's open() return,
            // and the close then gives it end of file.
            const int fd = ::open(QFile::encodeName(fifo_).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                unblocked_ = true;
                ::close(fd);
            }
        }) {}
    ~FifoWatchdog() { finish(); }
    // True when a reader had to be released.
    bool finish() {
        {
            const std::lock_guard lock(m_);
            done_ = true;
        }
        cv_.notify_all();
        // After the join the answer is final. The joinable() check lets the destructor call
        // finish() again after a test already has.
        if (thread_.joinable())
            thread_.join();
        return unblocked_;
    }

private:
    QString fifo_;
    std::mutex m_;
    std::condition_variable cv_;
    bool done_ = false;
    std::atomic<bool> unblocked_{false};
    // Must stay the last member: members are initialised in order, and the thread uses the ones
    // above as soon as it starts.
    std::thread thread_;
};

QString make_fifo(const QString& dir, const QString& name) {
    QString path = QDir(dir).filePath(name);
    // EXPECT, because the ASSERT macros need a function that returns void.
    EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    return path;
}

// The kind of file as a user without root rights sees it: root reads every file.
files::FileKind probe_as_ordinary_user(const QString& path) {
    if (::geteuid() != 0)
        return files::probe_file(path);
    const QByteArray native = QFile::encodeName(path);
    // Root rights once given up cannot be taken back, so a child gives them up and returns the
    // kind as its exit status.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first, since after setuid the process may no longer change it.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(100);
        ::_exit(static_cast<int>(files::probe_file(QString::fromLocal8Bit(native))));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // An exit status holds eight bits, so a kind must fit in 0 to 255. A child that did not exit
    // normally gives 101, one that could not change its user 100.
    return static_cast<files::FileKind>(WIFEXITED(status) ? WEXITSTATUS(status) : 101);
}

} // namespace
#endif

TEST_F(ResourceDirs, EachKindOfFileHasItsOwnReason) {
    using files::FileKind;
    touch(cwd, "plain.png");
    ASSERT_TRUE(QDir(cwd).mkdir("folder.png"));
#ifndef _WIN32
    make_fifo(cwd, "fifo.png");
    // The first argument is the target, the second the new link: loop_a points to loop_b, and the
    // next line closes the circle.
    ASSERT_TRUE(QFile::link(QDir(cwd).filePath("loop_b.png"), QDir(cwd).filePath("loop_a.png")));
    ASSERT_TRUE(QFile::link(QDir(cwd).filePath("loop_a.png"), QDir(cwd).filePath("loop_b.png")));
    // The target is never created, so the link must count as missing, not as a loop.
    ASSERT_TRUE(QFile::link(QDir(cwd).filePath("gone.png"), QDir(cwd).filePath("dangling.png")));
    touch(cwd, "locked.png");
    ASSERT_TRUE(
        QFile::setPermissions(QDir(cwd).filePath("locked.png"), QFileDevice::Permissions()));
    // The folders must be open to the ordinary user the locked file is tried as.
    for (const QString& d : {root.path(), cwd})
        QFile::setPermissions(d, QFileDevice::Permissions(0x7755));
#endif

    const struct {
        const char* name;
        FileKind kind;
        const char* reason;
    } cases[] = {
        {"plain.png", FileKind::Regular, ""},
        {"none.png", FileKind::Missing, "Không tìm thấy file."},
        {"folder.png", FileKind::NotRegular,
         "Đây không phải là file thông thường (thư mục, FIFO hoặc thiết bị)."},
#ifndef _WIN32
        {"dangling.png", FileKind::Missing, "Không tìm thấy file."},
        {"fifo.png", FileKind::NotRegular,
         "Đây không phải là file thông thường (thư mục, FIFO hoặc thiết bị)."},
        {"loop_a.png", FileKind::SymlinkLoop,
         "Đường dẫn là liên kết tượng trưng (symlink) lặp vòng."},
        {"locked.png", FileKind::NoPermission, "Không có quyền đọc file."},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = QDir(cwd).filePath(QString::fromLatin1(c.name));
#ifndef _WIN32
        const FileKind kind = c.kind == FileKind::NoPermission ? probe_as_ordinary_user(path)
                                                               : files::probe_file(path);
#else
        const FileKind kind = files::probe_file(path);
#endif
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(files::file_kind_reason(kind), QString::fromUtf8(c.reason));
    }
#ifndef _WIN32
    // A loop or a FIFO is what the lookup finds, so its reason is given, not "missing".
    EXPECT_EQ(files::resolve_resource("loop_a.png", {program, cwd}),
              QDir(cwd).filePath("loop_a.png"));
    // In the lookup above cwd came second, so the loop itself counted as found. Here cwd comes
    // first, where a name found nowhere would also land.
    EXPECT_EQ(files::resolve_resource("dangling.png", {cwd, program}),
              QDir(cwd).filePath("dangling.png"));
#endif
}

#ifndef _WIN32
TEST_F(ResourceDirs, FifoIconAndLogoAreNeverOpened) {
    QApplication::setWindowIcon(QIcon());
    make_fifo(cwd, "icon.ico");
    const QString logo = make_fifo(cwd, "logo.png");
    // Both watchdogs must run before the icon is applied, or a blocked read would hold this thread
    // for good.
    FifoWatchdog icon_watch(QDir(cwd).filePath("icon.ico"));
    FifoWatchdog logo_watch(logo);
    QWidget window;
    ui_kit::apply_window_icon(&window, {cwd});
    EXPECT_FALSE(icon_watch.finish()) << "the icon FIFO was opened and waited on";
    EXPECT_FALSE(logo_watch.finish()) << "the logo FIFO was opened and waited on";
    EXPECT_TRUE(window.windowIcon().isNull());
}
#endif

namespace {

// One bit per pixel keeps big squares cheap: 5790 px a side take about 4.2 MB in memory, against
// about 134 MB at four bytes per pixel.
void write_solid_png(const QString& path, int side) {
    QImage img(side, side, QImage::Format_Mono);
    img.fill(0);
    ASSERT_TRUE(img.save(path, "PNG"));
}

} // namespace

TEST_F(ResourceDirs, HugeIconsAndLogosCostLittleAndAreReadOnce) {
    QApplication::setWindowIcon(QIcon());
    // 65,535 entries: only the first few are read.
    const QByteArray ico = korv_test::ico_with_entries(65535, 4);
    ASSERT_GT(ico.size(), 1000000);
    touch(program, "icon.ico", ico);
    const QIcon icon = ui_kit::read_icon_file(QDir(program).filePath("icon.ico"));
    EXPECT_FALSE(icon.isNull());
    EXPECT_LE(icon.availableSizes().size(), ui_kit::ICON_MAX_IMAGES);

    // A one-colour logo far larger than any window is refused from its header.
    write_solid_png(QDir(cwd).filePath("logo.png"), 5790);
    EXPECT_TRUE(ui_kit::read_logo_file(QDir(cwd).filePath("logo.png")).isNull());
    QWidget refused;
    ui_kit::apply_window_icon(&refused, {cwd});
    EXPECT_FALSE(refused.property(ui_kit::LOGO_PROPERTY).isValid());

    // A large one that is allowed is scaled down once, and every window shares it.
    write_solid_png(QDir(package).filePath("logo.png"), 1500);
    QWidget first;
    QWidget second;
    ui_kit::apply_window_icon(&first, {package});
    ui_kit::apply_window_icon(&second, {package});
    const QPixmap a = first.property(ui_kit::LOGO_PROPERTY).value<QPixmap>();
    const QPixmap b = second.property(ui_kit::LOGO_PROPERTY).value<QPixmap>();
    ASSERT_FALSE(a.isNull());
    EXPECT_LE(std::max(a.width(), a.height()), ui_kit::LOGO_KEPT_SIDE);
    // Copies of one QPixmap share a cacheKey, while a second decoding would get a new one, so
    // equal keys prove a single read.
    EXPECT_EQ(a.cacheKey(), b.cacheKey()) << "read again for the second window";
    EXPECT_EQ(first.windowIcon().cacheKey(), second.windowIcon().cacheKey());
    QApplication::setWindowIcon(QIcon());
}
