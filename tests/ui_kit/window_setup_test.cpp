// What a closed window gives back, and that the windows still open draw as before.
#include "ui_kit/window_setup.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Whether a file whose name holds `part` is mapped into the program (Linux only).
bool mapped(const QByteArray& part) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains(part);
}

void let_events_run() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

QWidget* window_with_text(const QString& family, int size) {
    auto* window = new QWidget;
    ui_kit::set_up_window(window, {QStringLiteral("Cửa sổ"), QString(), QSize(), QSize()});
    auto* label = new QLabel(QStringLiteral("Tổng tỷ lệ phần trăm tổn thương cơ thể"), window);
    label->setFont(QFont(family, size));
    (new QVBoxLayout(window))->addWidget(label);
    window->show();
    return window;
}

TEST(ClosedWindow, GivesBackTheFontsItDrewWithAndOpenWindowsDrawAsBefore) {
#ifndef __linux__
    GTEST_SKIP() << "the mapped files are read from Linux's /proc";
#endif
    // A family no other window of this test draws with.
    const QByteArray file = "DejaVuSerif";
    const QString family = QStringLiteral("DejaVu Serif");
    if (!QFontDatabase::hasFamily(family))
        GTEST_SKIP() << "DejaVu Serif is not installed";
    ASSERT_FALSE(mapped(file));

    QWidget* open = window_with_text(QStringLiteral("DejaVu Sans"), 14);
    const QImage before = open->grab().toImage();
    QWidget* closing = window_with_text(family, 40);
    closing->grab();
    ASSERT_TRUE(mapped(file)) << "the font's file is not mapped while the window draws with it";

    closing->close(); // deleted on close
    let_events_run();
    EXPECT_FALSE(mapped(file));
    EXPECT_EQ(open->grab().toImage(), before);
    delete open;
}

} // namespace
