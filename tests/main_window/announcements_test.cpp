// The message lines of every window, as a screen reader's bridge sees them: each result or
// refusal they show is announced where it appears, without the focus going there. Run on a
// real X screen with the accessibility bridge on, so that Qt sends its events.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "formulas/advanced_window.h"
#include "main_window/main_window.h"
#include "rate_cards/measured_rates_window.h"
#include "support/accessibility_events.h"
#include "support/main_window_parts.h"
#include "support/scripted_dialogs.h"
#include "support/viewer_parts.h"
#include "viewer/tt22_window.h"

namespace {

using main_window::MainButton;

// The tests create their recorder of events only once the windows they need are open, so that what
// Qt sends while a window appears is not counted. A recorder's counts add up for the rest of the
// test, so a second announcement by the same label is expected as 2, not as another 1.
class AnnouncementsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test_support::wait_for_bridge())
            << "needs the accessibility bridge: xcb with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1";
        // Probed before the window is built, and read again by the viewer test, which skips itself
        // when the engine is not usable.
        viewer::pdf_facility_available = viewer::probe_pdf_engine();
        window = new main_window::MainWindow;
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    // If the bridge check stops SetUp, GoogleTest still calls this with window null, and deleting
    // null does nothing.
    void TearDown() override { delete window; }

    // The label is heard as a notification (an alert for a refusal) named by its text.
    static void expect_heard(const test_support::AccessibilityEvents& events, QLabel* label,
                             int times, QAccessible::Role role) {
        // A failed ASSERT leaves only this helper, not the test that called it; it is here so that
        // a label that was not found is not dereferenced below.
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(events.count(QAccessible::Alert, label), times) << label->objectName().toStdString();
        // Qt says a label shown again is shown too.
        EXPECT_GE(events.count(QAccessible::ObjectShow, label), times);
        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(label);
        ASSERT_NE(heard, nullptr);
        // The role belongs to the message now shown, so this has to run before the label's next
        // change.
        EXPECT_EQ(heard->role(), role);
        EXPECT_EQ(heard->text(QAccessible::Name), label->text());
        EXPECT_FALSE(heard->text(QAccessible::Description).isEmpty());
    }

    test_support::ScriptedDialogs dialogs;
    main_window::MainWindow* window = nullptr;
};

TEST_F(AnnouncementsTest, TheTotalAndTheSkippedFieldsAreHeardAtEachComputation) {
    korv_test::grid_fields(*window).at(0)->setText(QStringLiteral("63"));
    korv_test::grid_fields(*window).at(1)->setText(QStringLiteral("41"));
    test_support::AccessibilityEvents events;
    window->button(MainButton::Total)->click();
    expect_heard(events, korv_test::final_label(*window), 1, QAccessible::Notification);
    auto* skipped = window->findChild<QLabel*>(QStringLiteral("skippedLabel"));
    EXPECT_EQ(events.count(QAccessible::Alert, skipped), 0);

    // The last character is the letter O, not a zero, so the field cannot be read as a number. The
    // total is announced again, now 2 in all, while the skipped label speaks for the first time.
    korv_test::grid_fields(*window).at(2)->setText(QStringLiteral("3O"));
    window->button(MainButton::Total)->click();
    expect_heard(events, korv_test::final_label(*window), 2, QAccessible::Notification);
    expect_heard(events, skipped, 1, QAccessible::AlertMessage);
}

TEST_F(AnnouncementsTest, TheCardsResultsAreHeard) {
    window->button(MainButton::Advanced)->click();
    formulas::AdvancedWindow* advanced = window->advanced_window();
    ASSERT_NE(advanced, nullptr);
    test_support::AccessibilityEvents events;
    auto* first = advanced->findChild<QLineEdit*>(QStringLiteral("card1A"));
    ASSERT_NE(first, nullptr);
    // Return in a card's field is what makes the card compute; nothing is typed, since only the
    // announcement matters here.
    QTest::keyClick(first, Qt::Key_Return);
    expect_heard(events, advanced->findChild<QLabel*>(QStringLiteral("card1Result")), 1,
                 QAccessible::Notification);

    auto* rates = qobject_cast<rate_cards::MeasuredRatesWindow*>(advanced->open_measured_rates());
    // qobject_cast gives null for a window of another type as well as for none, so this catches
    // both.
    ASSERT_NE(rates, nullptr);
    auto* length = rates->findChild<QLineEdit*>(QStringLiteral("scar_length"));
    ASSERT_NE(length, nullptr);
    QTest::keyClick(length, Qt::Key_Return);
    auto* scar = rates->findChild<QLabel*>(QStringLiteral("scar_result"));
    expect_heard(events, scar, 1, QAccessible::Notification);
    EXPECT_TRUE(scar->text().contains(QStringLiteral("Chương 8"))) << scar->text().toStdString();
}

TEST_F(AnnouncementsTest, WhatTheViewersSearchFoundIsHeard) {
    if (!viewer::pdf_facility_available)
        GTEST_SKIP() << "the PDF engine is not usable here";
    window->button(MainButton::Circular)->click();
    viewer::TT22Window* viewer = window->tt22_window();
    ASSERT_NE(viewer, nullptr);
    test_support::AccessibilityEvents events;
    // Setting the text does not search by itself here; the single announcement expected comes from
    // the one call to search().
    viewer_parts::query_entry(viewer)->setText(QStringLiteral("xương"));
    viewer->search();
    expect_heard(events, viewer_parts::status(viewer), 1, QAccessible::Notification);
}

} // namespace
