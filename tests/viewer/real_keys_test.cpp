// The viewer's zoom keys as a real X server delivers them: xdotool types through XTEST, so
// the events take the platform's own path (key maps, possible key combinations) that the
// synthetic events of the other tests skip. Run under xvfb-run with QT_QPA_PLATFORM=xcb.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "imaging/image_threads.h"
#include "support/scripted_dialogs.h"
#include "support/viewer_parts.h"
#include "viewer/tt22_window.h"

namespace {

using viewer::TT22Window;

// Types `keys` (xdotool key names) into the focused window and lets the events arrive.
void type_keys(const QString& keys) {
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), keys}), 0)
        << "xdotool key " << keys.toStdString();
    QTest::qWait(150);
}

TEST(RealKeys, KeypadPlusAndMinusWithCtrlLeaveTheZoom) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
        << "needs a real X server (xvfb-run, QT_QPA_PLATFORM=xcb)";
    test_support::ScriptedDialogs dialogs;
    viewer::pdf_facility_available = true;
    const std::unique_ptr<TT22Window> win(TT22Window::create(nullptr));
    ASSERT_NE(win, nullptr);
    win->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                                {QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                                 QString::number(win->winId())}),
              0);

    // The main keys zoom: the events arrive and the shortcuts work.
    type_keys(QStringLiteral("ctrl+equal"));
    EXPECT_EQ(viewer_parts::zoom_label(win.get())->text().toStdString(), "149%");
    type_keys(QStringLiteral("ctrl+minus"));
    EXPECT_EQ(viewer_parts::zoom_label(win.get())->text().toStdString(), "130%");

    // The keypad's do not, wherever the focus is.
    const std::vector<QWidget*> focus_targets = {viewer_parts::query_entry(win.get()),
                                                 viewer_parts::canvas(win.get())};
    for (QWidget* focus : focus_targets) {
        focus->setFocus();
        for (const char* keys : {"ctrl+KP_Add", "ctrl+KP_Subtract"}) {
            type_keys(QString::fromLatin1(keys));
            EXPECT_EQ(viewer_parts::zoom_label(win.get())->text().toStdString(), "130%") << keys;
        }
    }
    EXPECT_TRUE(viewer_parts::query_entry(win.get())->text().isEmpty()) << "nor are they typed";
}

} // namespace
