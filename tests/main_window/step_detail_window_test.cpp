/*
 * Drives the step-detail window with Qt events and checks how it lists a combination, scrolls,
 * resizes, hides and takes over a new snapshot. The fixture's open() runs the values through the
 * engine, shows the window and lets the event loop work, so the layout is settled before a test
 * reads the scroll bar or a size. Wheel and key events are sent straight to a chosen widget, which
 * keeps the tests independent of the real pointer and focus. A guarded pointer beside the raw one
 * tells whether the window still exists.
 */
#include "main_window/step_detail_window.h"

#include <QApplication>
#include <QBackingStore>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QWheelEvent>

#include <climits>
#include <memory>

#include <gtest/gtest.h>

#include "support/qt_printers.h"
#include "support/scripted_dialogs.h"

namespace {

using main_window::StepDetailWindow;

// Sends one mouse-wheel event. A notch is 120, and a negative delta scrolls down. The pixel delta
// is left empty, so the window has to work from the angle delta. sendEvent() returns after the
// event was handled, so the bar can be read at once.
void wheel(QWidget* target, int delta) {
    const QPointF pos(5, 5);
    QWheelEvent event(pos, target->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

// Delivers the press and the release directly to the target. Qt passes a key event that a widget
// ignores on to its parent, which is how a key sent to a button can reach the window.
void press_key(QWidget* target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// Handling events can post new ones, such as layout requests after a resize, so the queue is
// worked through three times.
void settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// The fixture holds the window by raw pointer and does not delete it itself. Members are destroyed
// in reverse order, so the owner widget goes before the scripted dialogs do.
class StepDetailWindowTest : public ::testing::Test {
protected:
    // A second call overwrites both pointers without deleting the earlier window, so a test that
    // opens several deletes each one first.
    void open(std::vector<double> values) {
        window = new StepDetailWindow(owner.get(), engine::combine_backward(values));
        alive = window;
        window->show();
        settle();
    }
    void open_full_grid() { open(std::vector<double>(30, 10.0)); }
    QScrollBar* bar() const { return window->scroll_area()->verticalScrollBar(); }

    test_support::ScriptedDialogs dialogs;
    std::unique_ptr<QWidget> owner = std::make_unique<QWidget>();
    StepDetailWindow* window = nullptr; // valid while `alive` is set
    QPointer<StepDetailWindow> alive;
};

TEST_F(StepDetailWindowTest, FullGridListsThirtyThreeRowsAndScrolls) {
    open_full_grid();
    const QStringList rows = window->row_texts();
    // 33 rows are the line of inputs, 30 steps, the total after the steps and the final result;
    // row 30 is therefore step 30.
    ASSERT_EQ(rows.size(), 33);
    // Each step's total is cut to two decimals before the next one: 95.25 + 10 × 4.75 / 100 =
    // 95.725, which becomes 95.72. Without the cuts, thirty times 10% would give 95.76.
    EXPECT_EQ(rows[30], QStringLiteral("30. 95.25 + 10.00 × (100 - 95.25) / 100 = 95.72%"));
    EXPECT_EQ(rows[31], QStringLiteral("Tổng sau các bước (2 chữ số thập phân): 95.72%"));
    EXPECT_EQ(rows[32], QStringLiteral("Kết quả cuối cùng: 96% (tổng trước khi làm tròn: 95.72%)"));
    EXPECT_GT(bar()->maximum(), 0);
    EXPECT_EQ(window->scroll_area()->horizontalScrollBar()->maximum(), 0);
}

TEST_F(StepDetailWindowTest, WheelAnywhereScrollsByTenthsOfTheVisibleHeight) {
    open_full_grid();
    const int unit = window->scroll_unit();
    ASSERT_EQ(unit, window->scroll_area()->viewport()->height() / 10);
    QWidget* row_label = window->findChild<QLabel*>(QStringLiteral("stepRowText"));
    ASSERT_NE(row_label, nullptr);

    wheel(row_label, -120); // one notch toward the user: down one unit
    EXPECT_EQ(bar()->value(), unit);
    // Two notches from one unit down lead to three units, even though the button lies outside the
    // scrolled list.
    wheel(window->close_button(), -240); // outside the list as well
    EXPECT_EQ(bar()->value(), 3 * unit);
    // A part of a notch is kept until a later event completes it, even when that event arrives at
    // another widget: 60 + 60 = 120 gives one unit up, from three to two.
    wheel(row_label, 60); // half a notch alone does nothing
    EXPECT_EQ(bar()->value(), 3 * unit);
    wheel(window->scroll_area()->viewport(), 60); // the second half completes it
    EXPECT_EQ(bar()->value(), 2 * unit);
    wheel(window, 10 * 120); // clamped at the top
    EXPECT_EQ(bar()->value(), 0);
}

TEST_F(StepDetailWindowTest, KeysScrollTheListWhereverTheFocusIs) {
    open_full_grid();
    // Keys sent to the close button, the one widget that takes the focus.
    QWidget* target = window->close_button();
    const int unit = window->scroll_unit();
    const int page = window->scroll_area()->viewport()->height();
    // The steps build on one another, each starting where the last one left the bar. Page Down
    // goes from unit to unit + page, and Page Up brings it back. The presses after End and Home
    // check that the bar stays at its limits.
    const struct {
        int key;
        int expected;
    } steps[] = {
        {Qt::Key_Down, unit},
        {Qt::Key_Down, 2 * unit},
        {Qt::Key_Up, unit},
        {Qt::Key_PageDown, unit + page},
        {Qt::Key_PageUp, unit},
        {Qt::Key_End, bar()->maximum()},
        {Qt::Key_Down, bar()->maximum()},
        {Qt::Key_Home, 0},
        {Qt::Key_Up, 0},
    };
    for (const auto& step : steps) {
        press_key(target, step.key);
        EXPECT_EQ(bar()->value(), step.expected) << "key " << step.key;
    }
    EXPECT_TRUE(alive) << "no key closed the window";
}

TEST_F(StepDetailWindowTest, HugeWheelDeltasScrollToTheEndsOfATallList) {
    open_full_grid();
    window->resize(880, 1500); // a unit above 120 px
    settle();
    // The unit must exceed 120 for this test to bite. INT_MIN is about 17.9 million notches, and
    // multiplied by 121 px or more that no longer fits in an int; a product that wrapped round
    // could move the list the wrong way.
    ASSERT_GT(window->scroll_unit(), 120);
    ASSERT_GT(bar()->maximum(), 0);
    wheel(window, INT_MIN);
    EXPECT_EQ(bar()->value(), bar()->maximum());
    wheel(window, INT_MAX);
    EXPECT_EQ(bar()->value(), 0);
}

TEST_F(StepDetailWindowTest, RowsSpanTheVisibleWidthWhenResized) {
    open_full_grid();
    // One size above the minimum, the minimum itself, and one below it, which the window has to
    // raise to 760 × 460.
    for (const QSize size : {QSize(1200, 700), QSize(760, 460), QSize(300, 200)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        window->resize(size);
        settle();
        // The window never gets smaller than its minimum.
        EXPECT_GE(window->width(), 760);
        EXPECT_GE(window->height(), 460);
        const int visible = window->scroll_area()->viewport()->width();
        for (const QFrame* row : window->findChildren<QFrame*>(QStringLiteral("stepRow")))
            EXPECT_EQ(row->width(), visible);
        EXPECT_EQ(window->scroll_area()->horizontalScrollBar()->maximum(), 0);
        // A wrapped row is tall enough for all its lines.
        const QLabel* first = window->findChild<QLabel*>(QStringLiteral("stepRowText"));
        EXPECT_GE(first->height(), first->heightForWidth(first->width()));
    }
}

TEST_F(StepDetailWindowTest, CloseButtonHidesItAndEscapeIsNotBound) {
    open({30.0, 20.0});
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(window->close_button(), &escape);
    // processEvents() does not carry out a pending deleteLater(), so deferred deletions are
    // flushed by name. Otherwise a window about to be deleted would still look alive here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(alive);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(dialogs.shown.empty());

    // Kept and hidden: a screen reader may still hold its objects.
    window->close_button()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(alive);
    EXPECT_FALSE(window->isVisible());
}

// Hidden, it holds no window-sized pixels; shown again, it looks as it did.
TEST_F(StepDetailWindowTest, HiddenItGivesBackItsPixelsAndShownAgainLooksTheSame) {
    open({30.0, 20.0, 10.0});
    QScreen* screen = window->screen();
    ASSERT_NE(window->backingStore(), nullptr);
    EXPECT_EQ(window->backingStore()->size(), window->size());
    // The picture is taken from the screen, so it shows what was really painted; the one taken
    // after hiding and showing must match it pixel for pixel.
    const QImage before = screen->grabWindow(window->winId()).toImage();
    ASSERT_FALSE(before.isNull());

    window->close_button()->click();
    settle();
    ASSERT_TRUE(alive);
    // Hiding shrinks the backing store to a single pixel instead of removing it, and showing
    // brings it back to the window's size.
    EXPECT_EQ(window->backingStore()->size(), QSize(1, 1));

    window->show();
    settle();
    EXPECT_EQ(window->backingStore()->size(), window->size());
    const QImage after = screen->grabWindow(window->winId()).toImage();
    EXPECT_EQ(after, before);
}

TEST_F(StepDetailWindowTest, FinalResultStandsAboveTheListWithoutScrolling) {
    struct Case {
        std::vector<double> values;
        QString result;
    };
    // The first case has a list long enough to scroll. In the second, 99.99 rounds to 100, so the
    // label carries the notice in place of a plain result.
    const Case cases[] = {
        {std::vector<double>(30, 10.0),
         QStringLiteral("Kết quả cuối cùng: 96% (tổng trước khi làm tròn: 95.72%)")},
        {{99.99},
         QStringLiteral("Tổng 99.99% làm tròn thành 100%: trái với Điều 3.1 (tổng tỷ lệ % TTCT "
                        "phải nhỏ hơn 100%). Giám định viên quyết định kết quả.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result.toStdString());
        open(c.values);
        const QLabel* result = window->result_label();
        ASSERT_NE(result, nullptr);
        EXPECT_TRUE(result->isVisible());
        EXPECT_EQ(result->text(), c.result);
        // Outside the scrolled list, and the list starts at its top.
        EXPECT_FALSE(window->scroll_area()->isAncestorOf(result));
        EXPECT_EQ(bar()->value(), 0);
        EXPECT_EQ(result->textFormat(), Qt::PlainText);
        // Deleted before the next round, because open() would otherwise leave this window behind.
        delete window;
    }
}

TEST_F(StepDetailWindowTest, AnotherSnapshotReusesTheRowsAndNeverDeletesAWidget) {
    open(std::vector<double>(30, 10.0));
    const QList<QWidget*> before = window->findChildren<QWidget*>();
    // Guarded pointers turn null when their widget is destroyed, so a row that was replaced
    // instead of reused shows up below.
    std::vector<QPointer<QWidget>> watched(before.begin(), before.end());

    window->show_combination(engine::combine_backward({30.0, 20.0}));
    settle();
    for (const QPointer<QWidget>& w : watched)
        EXPECT_FALSE(w.isNull());
    EXPECT_EQ(window->row_texts(),
              (QStringList{QStringLiteral("Dãy nhập: 30.00%  |  20.00%"),
                           QStringLiteral("1. 0.00 + 30.00 × (100 - 0.00) / 100 = 30.00%"),
                           QStringLiteral("2. 30.00 + 20.00 × (100 - 30.00) / 100 = 44.00%"),
                           QStringLiteral("Tổng sau các bước (2 chữ số thập phân): 44.00%"),
                           QStringLiteral("Kết quả cuối cùng: 44% (tổng trước khi làm tròn: "
                                          "44.00%)")}));
    // findChildren() returns hidden rows too, so the visible ones are counted: the inputs, two
    // steps, the total and the result make 5. A row that is merely scrolled out of view still
    // counts as visible.
    int visible_rows = 0;
    for (const QFrame* row : window->findChildren<QFrame*>(QStringLiteral("stepRow")))
        visible_rows += row->isVisible() ? 1 : 0;
    EXPECT_EQ(visible_rows, 5);
}

} // namespace
