// The lookup as a screen reader's bridge sees it: where the focus is said to be while one
// types and moves in the results, and which labels announce their changes. Run on a real
// X screen with the accessibility bridge on, so that Qt's widgets send their events.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "annex/results_model.h"
#include "lookup/lookup_window.h"
#include "support/accessibility_events.h"
#include "support/scripted_dialogs.h"

namespace {

struct Sent {
    QAccessible::Event type;
    QPointer<QObject> object;
};

std::vector<Sent>& sent() {
    static std::vector<Sent> events;
    return events;
}

void record(QAccessibleEvent* event) {
    sent().push_back({event->type(), event->object()});
}

class LookupScreenReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test_support::wait_for_bridge())
            << "needs the accessibility bridge: xcb with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1";
        lookup::LookupActions actions;
        actions.add_to_grid = [](const QString&, const annex::Citation&,
                                 const case_model::InjuryNotes&) {
            return 0;
        };
        win = new lookup::LookupWindow(nullptr, annex::Annex::builtin(), std::move(actions));
        win->show();
        win->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(win));
        QAccessible::installUpdateHandler(record);
        sent().clear();
    }
    void TearDown() override {
        QAccessible::installUpdateHandler(nullptr);
        delete win;
    }

    void type_query(const QString& text) {
        win->search_field()->setFocus();
        win->search_field()->selectAll();
        QTest::keyClicks(win->search_field(), text);
        QApplication::processEvents();
    }
    // Events of this type sent for the object or any widget inside it.
    static int count(QAccessible::Event type, const QObject* within) {
        int n = 0;
        for (const Sent& s : sent()) {
            for (const QObject* o = s.object; o != nullptr; o = o->parent()) {
                if (s.type == type && o == within) {
                    ++n;
                    break;
                }
            }
        }
        return n;
    }

    test_support::ScriptedDialogs dialogs;
    lookup::LookupWindow* win = nullptr;
};

TEST_F(LookupScreenReaderTest, TypingAndMovingInTheResultsKeepTheFocusInTheSearchField) {
    type_query(QStringLiteral("gay xuong dui"));
    ASSERT_GT(win->model().rowCount(), 3);
    EXPECT_EQ(win->results()->currentIndex().row(), 0);
    EXPECT_EQ(QApplication::focusWidget(), win->search_field());
    EXPECT_EQ(count(QAccessible::Focus, win->results()), 0);

    // Down moves in the results; the row is read out from the search field it is chosen in.
    QTest::keyClick(win->search_field(), Qt::Key_Down);
    QTest::keyClick(win->search_field(), Qt::Key_Down);
    EXPECT_EQ(win->results()->currentIndex().row(), 2);
    EXPECT_EQ(QApplication::focusWidget(), win->search_field());
    EXPECT_EQ(count(QAccessible::Focus, win->results()), 0);
    EXPECT_GE(count(QAccessible::DescriptionChanged, win->search_field()), 2);
    EXPECT_EQ(win->search_field()->accessibleDescription(),
              annex::result_line(*win->model().item_at(2)));

    // In the list itself, the rows take the focus as Qt has them do.
    win->results()->setFocus();
    QTest::keyClick(win->results(), Qt::Key_Down);
    EXPECT_EQ(win->results()->currentIndex().row(), 3);
    EXPECT_GE(count(QAccessible::Focus, win->results()), 1);
}

TEST_F(LookupScreenReaderTest, TheCountIsAnnouncedWhenTheTypingPausesAndEveryMessageAtOnce) {
    type_query(QStringLiteral("gay xuong dui"));
    EXPECT_EQ(count(QAccessible::Alert, win->count_label()), 0);
    for (int i = 0; i < 60 && count(QAccessible::Alert, win->count_label()) == 0; ++i)
        QTest::qWait(50);
    EXPECT_EQ(count(QAccessible::Alert, win->count_label()), 1);
    EXPECT_EQ(count(QAccessible::ObjectShow, win->count_label()), 1);

    type_query(QStringLiteral("7 VII.8.2"));
    QTest::keyClick(win->search_field(), Qt::Key_Return);
    ASSERT_NE(win->chosen(), nullptr);
    sent().clear();
    win->value_field()->setText(QStringLiteral("40"));
    win->add_button()->click();
    EXPECT_EQ(count(QAccessible::Alert, win->message()), 1);
    EXPECT_EQ(count(QAccessible::ObjectShow, win->message()), 1);
    QAccessibleInterface* message = QAccessible::queryAccessibleInterface(win->message());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->role(), QAccessible::AlertMessage);
    EXPECT_TRUE(message->text(QAccessible::Name).contains(QStringLiteral("nằm ngoài khoảng")));

    win->value_field()->setText(QStringLiteral("33"));
    win->add_button()->click();
    EXPECT_EQ(count(QAccessible::Alert, win->message()), 2);
    EXPECT_EQ(message->role(), QAccessible::Notification);
    EXPECT_EQ(message->text(QAccessible::Name), win->message()->text());
}

} // namespace
