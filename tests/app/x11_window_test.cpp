// What a real X server is told about the windows (run under xvfb-run with the xcb platform).
#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QWindow>
#include <QtTest/QTest>

#include <memory>

#include <gtest/gtest.h>

#include "formulas/advanced_window.h"
#include "formulas/burn_full_window.h"
#include "imaging/burn_picture.h"
#include "lookup/lookup_window.h"
#include "main_window/main_window.h"
#include "files/resource_paths.h"

namespace {

// The window id that the X property WM_TRANSIENT_FOR of `id` names, 0 when it has none.
quint64 transient_for(WId id) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(id), QStringLiteral("WM_TRANSIENT_FOR")});
    EXPECT_TRUE(xprop.waitForFinished(10000));
    const QString out = QString::fromLocal8Bit(xprop.readAllStandardOutput());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("window id # (0x[0-9a-f]+)")).match(out);
    return m.hasMatch() ? m.captured(1).toULongLong(nullptr, 16) : 0;
}

TEST(X11Windows, FullSizeBurnViewerIsTransientForTheFormulasWindow) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    auto master = std::make_unique<QWidget>();
    auto* formulas_window = new formulas::AdvancedWindow(master.get());
    formulas_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(formulas_window));
    auto* viewer = new formulas::BurnFullWindow(formulas_window,
                                                files::resource_path(imaging::BURN_PICTURE_NAME));
    viewer->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
    QApplication::sync();
    EXPECT_EQ(transient_for(viewer->winId()), formulas_window->winId());
    EXPECT_EQ(viewer->windowHandle()->transientParent(), formulas_window->windowHandle());
}

TEST(X11Windows, LookupWindowOpensActiveWithTheKeysInItsSearchField) {
    // Pressed by keyboard, "Tra Cứu" hands the typing on to the new window: one only shown,
    // not activated, leaves the keys in the main window.
    main_window::MainWindow window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }));
    window.button(main_window::MainButton::Lookup)->click();
    lookup::LookupWindow* lookup = window.lookup_window();
    ASSERT_NE(lookup, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == lookup; }, 3000));
    EXPECT_EQ(QApplication::focusWidget(), lookup->search_field());
}

} // namespace
