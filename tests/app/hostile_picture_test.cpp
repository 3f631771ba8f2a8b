// Hostile burn chart pictures: the card and the full-size viewer write their
// unreadable-picture text, and the program goes on working with a sound picture.
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <zlib.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include "formulas/burn_card.h"
#include "formulas/burn_full_window.h"
#include "imaging/burn_picture.h"
#include "formulas/burn_picture_view.h"
#include "support/scripted_dialogs.h"

namespace {

QByteArray png(QSize size) {
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    // Noise-like content, so the compressed data is long enough to cut in the middle.
    for (int y = 0; y < size.height(); y += 4)
        for (int x = 0; x < size.width(); x += 4)
            p.fillRect(x, y, 4, 4, QColor::fromRgb((x * 7919 + y * 104729) & 0xFFFFFF));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

// A sound PNG whose IHDR, with a correct CRC, claims width x height.
QByteArray png_claiming(quint32 width, quint32 height) {
    QByteArray bytes = png(QSize(8, 8));
    const auto put = [&](qsizetype at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
    };
    put(16, width); // signature (8), length (4), "IHDR" (4), then width and height
    put(20, height);
    const auto crc =
        static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef*>(bytes.constData() + 12), 17));
    put(29, crc);
    return bytes;
}

const QString UNREADABLE_HEAD = QStringLiteral("Không mở được ảnh bong.png\n");

class HostilePicture : public ::testing::Test {
protected:
    QString write(const QByteArray& bytes) {
        QString path = dir_.filePath(QStringLiteral("bong.png"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }

    static void wheel_over(QWidget* w) {
        const QPointF at(w->width() / 2.0, w->height() / 2.0);
        QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    }

    QTemporaryDir dir_;
    test_support::ScriptedDialogs dialogs_;
};

TEST_F(HostilePicture, CardAndViewerWriteTheReasonAndTheProgramGoesOn) {
    const QByteArray sound = png(QSize(400, 300));
    const struct {
        const char* what;
        QByteArray bytes;
        const char* reason_holds; // a piece of the reason line, or empty
    } cases[] = {
        {"truncated PNG", sound.left(sound.size() / 2), ""},
        {"not a PNG", QByteArray("GIF89a? no: plain text posing as bong.png\n"), ""},
        {"header claiming 60000 x 60000", png_claiming(60000, 60000), "60000"},
        {"empty file", QByteArray(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = write(c.bytes);
        QWidget host;
        host.resize(600, 500);
        auto* card = new formulas::BurnCard(&host, path);
        card->resize(560, 460);
        host.show();
        QApplication::processEvents();

        const QString message = card->view()->message();
        ASSERT_TRUE(message.startsWith(UNREADABLE_HEAD)) << message.toStdString();
        const QString reason = message.mid(UNREADABLE_HEAD.size());
        EXPECT_FALSE(reason.trimmed().isEmpty()) << "no reason given";
        EXPECT_TRUE(reason.contains(QString::fromLatin1(c.reason_holds))) << reason.toStdString();
        EXPECT_FALSE(card->view()->has_picture());

        // The card's controls and the wheel do nothing harmful.
        card->view()->zoom_in();
        card->view()->zoom_out();
        card->view()->zoom_fit();
        wheel_over(card->view()->canvas());

        // The file exists, so the full-size viewer opens and writes the same reason.
        formulas::BurnFullWindow* full = card->open_full_window();
        ASSERT_NE(full, nullptr);
        EXPECT_FALSE(full->picture_loaded());
        EXPECT_EQ(full->view()->message(), message);
        wheel_over(full->view()->canvas());
        full->close();
        QApplication::processEvents();
        EXPECT_TRUE(dialogs_.shown.empty());
    }

    // The same place with a sound picture: both views show it.
    const QString path = write(sound);
    QWidget host;
    auto* card = new formulas::BurnCard(&host, path);
    host.resize(600, 500);
    host.show();
    EXPECT_TRUE(card->view()->message().isEmpty());
    EXPECT_EQ(card->view()->base_size(), QSize(400, 300));
    formulas::BurnFullWindow* full = card->open_full_window();
    ASSERT_NE(full, nullptr);
    EXPECT_TRUE(full->picture_loaded());
    full->view()->render();
    EXPECT_TRUE(full->view()->has_picture());
    full->close();
}

} // namespace

#ifndef _WIN32
namespace {

bool make_fifo(const QString& path) {
    return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
}

} // namespace
#endif

// What stands at bong.png's place is named: a FIFO is never opened (the card would wait
// on it for ever), a symlink loop is no "missing" file, and a picture Qt's decoder would
// refuse for its size says so instead of "Unable to read image data".
TEST_F(HostilePicture, EachFailureNamesItsRealCause) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("bong.png"));
    const struct {
        const char* what;
        std::function<bool()> make;
        QString reason;
    } cases[] = {
    // Windows has neither FIFOs in the file system nor symbolic links that Qt makes.
#ifndef _WIN32
        {"FIFO", [&] { return make_fifo(path); },
         QStringLiteral("Đây không phải là file thông thường (thư mục, FIFO hoặc thiết bị).")},
#endif
        {"folder", [&] { return QDir().mkdir(path); },
         QStringLiteral("Đây không phải là file thông thường (thư mục, FIFO hoặc thiết bị).")},
#ifndef _WIN32
        {"symlink loop", [&] { return QFile::link(path, path); },
         QStringLiteral("Đường dẫn là liên kết tượng trưng (symlink) lặp vòng.")},
#endif
        {"one-colour 6000 x 6000 picture",
         [&] {
             QImage img(6000, 6000, QImage::Format_Mono);
             img.fill(0);
             return img.save(path, "PNG");
         },
         QStringLiteral("Ảnh quá lớn (6000 × 6000 điểm ảnh cần 138 MB bộ nhớ, tối đa 128 MB).")},
        {"empty file", [&] { return QFile(path).open(QIODevice::WriteOnly); },
         QStringLiteral("File không phải là ảnh ở định dạng được hỗ trợ.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        QDir().rmdir(path);
        ASSERT_TRUE(c.make());
        // A blocked open would end here only through the write end opened below.
        std::atomic<bool> done{false};
        std::thread release([&] {
            for (int i = 0; i < 300 && !done; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
#ifndef _WIN32
            if (!done) {
                const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
            }
#endif
        });
        QWidget host;
        auto* card = new formulas::BurnCard(&host, path);
        done = true;
        release.join();
        EXPECT_EQ(card->view()->message(), UNREADABLE_HEAD + c.reason);
        formulas::BurnFullWindow* full = card->open_full_window();
        ASSERT_NE(full, nullptr) << "counted as missing";
        EXPECT_EQ(full->view()->message(), UNREADABLE_HEAD + c.reason);
        full->close();
        QApplication::processEvents();
    }
    EXPECT_TRUE(dialogs_.shown.empty());
}
