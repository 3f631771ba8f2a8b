#include "main_window/main_window.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

#include "main_window/case_details_dialog.h"
#include "main_window/field_guard.h"
#include "main_window/injury_table_window.h"
#include "main_window/step_detail_window.h"
#include "support/qt_printers.h"
#include "imaging/image_threads.h"
#include "support/scripted_dialogs.h"
#include "support/main_window_parts.h"
#include "support/viewer_parts.h"

namespace {

using main_window::MainButton;
using main_window::MainWindow;
using main_window::StepDetailWindow;

// The title also serves to pick the quit questions out of the other recorded messages.
const QString QUIT_TITLE = QStringLiteral("Thoát");
const QString QUIT_TEXT = QStringLiteral("Bạn có chắc muốn thoát chương trình không?");

// Delivers press and release straight to the widget, so it works without an active window. Escape
// may close the main window on the press; its deletion is deferred, so the target still exists
// when the release is sent.
void press_key(QWidget* target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// Deletes everything that `deleteLater` has queued, whatever the receiver, as a return to the
// event loop would. Without it a closed window would still look alive to a guarded pointer.
void run_deferred_deletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Fixture with one main window per test, not shown at first. Tests that depend on visibility or
// focus show it themselves.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override { open_window(); }
    // A test may already have closed and destroyed the window; the guarded pointer is then null
    // and deleting it does nothing.
    void TearDown() override { delete alive.data(); }

    // Also called within a test to replace a window that quitting destroyed. Both pointers are set
    // together so that they name the same window.
    void open_window() {
        window = new MainWindow;
        alive = window;
    }

    void type(int row, int col, const QString& text) { korv_test::field_at(*window, row, col)->setText(text); }
    // Fills the grid from the first field on, row by row, and leaves the fields after the last
    // text as they were. Callers that loop over cases must clear first. More than 30 texts would
    // throw from `at`.
    void type_in_order(const QStringList& texts) {
        for (qsizetype i = 0; i < texts.size(); ++i)
            korv_test::grid_fields(*window).at(static_cast<std::size_t>(i))->setText(texts[i]);
    }
    QString result() const { return korv_test::result_label(*window)->text(); }

    // Outlives the window, which `TearDown` deletes before the members go.
    test_support::ScriptedDialogs dialogs;
    MainWindow* window = nullptr; // valid while `alive` is set
    QPointer<MainWindow> alive;
};

TEST_F(MainWindowTest, FieldsAreReadRowByRow) {
    // Three values whose total depends on their order: row-major order gives 43.66,
    // the reverse 43.65, column order another total again.
    type(2, 5, QStringLiteral("28.57"));
    // The fields are filled from last to first, so the expected order can only come from their
    // position in the grid, not from the order of typing.
    type(1, 0, QStringLiteral("12.5"));
    type(0, 9, QStringLiteral("9.87"));
    // The 27 empty fields give no entries at all, not zeros.
    EXPECT_EQ(window->model().values(), (std::vector<double>{9.87, 12.5, 28.57}));
    window->button(MainButton::Total)->click();
    EXPECT_EQ(result(), QStringLiteral("43.66 %"));

    const std::vector<QLineEdit*>& entries = korv_test::grid_fields(*window);
    // The list and the row and column lookup must agree: row 2, column 5 is entry 25. The other
    // tests mix both ways of reaching a field.
    ASSERT_EQ(entries.size(), 30u);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 10; ++c)
            EXPECT_EQ(entries[static_cast<std::size_t>(r * 10 + c)], korv_test::field_at(*window, r, c));
}

TEST_F(MainWindowTest, ResultLabelTexts) {
    struct Case {
        QStringList texts;
        QString label;
    };
    // Each value takes its share of what the ones before it left: 30 and 20 give 30 + 20 × 70 /
    // 100 = 44, and 50 and 1 give 50.5. Values beyond 100, infinity included, end at 100, while
    // negative values and NaN do not count. The last text with hex escapes is split in two
    // literals because the escape would otherwise take the following 0 as one more digit.
    const Case cases[] = {
        {{}, QStringLiteral("0.00 %")},
        {{"30", "20"}, QStringLiteral("44.00 %")},
        {{"50", "1"}, QStringLiteral("50.50 %")},
        {{"150"}, QStringLiteral("100.00 %")},
        {{"1e400"}, QStringLiteral("100.00 %")},
        {{"inf"}, QStringLiteral("100.00 %")},
        {{"0.004"}, QStringLiteral("0.00 %")},
        {{"29.999999999999999"}, QStringLiteral("30.00 %")},
        {{"nan", "-inf", "-5", "0"}, QStringLiteral("0.00 %")},
        // Bad input anywhere leaves the other values counting.
        {{"", "  ", "abc", "30", QString(10000, QLatin1Char('z')),
          QString::fromUtf8("\xF0\x9F\x92\xA5"),
          QString::fromUtf8("2\xD0\xB0"
                            "0"),
          "nan", "20"},
         QStringLiteral("44.00 %")},
    };
    for (const Case& c : cases) {
        // Shortened because one of the cases holds a text of 10000 characters.
        SCOPED_TRACE(c.texts.join(QLatin1Char('|')).left(40).toStdString());
        // Without this a shorter case would keep the values of a longer one before it in its later
        // fields.
        window->clear_all();
        type_in_order(c.texts);
        window->compute_total();
        EXPECT_EQ(result(), c.label);
    }
    // Unreadable values are passed over silently; not one of the cases may bring up a message.
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(MainWindowTest, TheWholeNumberIsTheFinalResultAndNeverAPlainHundred) {
    struct Case {
        QStringList texts;
        QString final_result;
        QString total;
        bool conflict;
    };
    // The final result is the total rounded to a whole number: 20 + 14 × 80 / 100 = 31.2 becomes
    // 31, and the half in 50.5 goes up to 51. When rounding reaches 100 the label shows a question
    // mark and the conflict text appears, while the total label still shows the figure.
    const Case cases[] = {
        {{"20", "14"}, QStringLiteral("31 %"), QStringLiteral("31.20 %"), false},
        {{"50", "1"}, QStringLiteral("51 %"), QStringLiteral("50.50 %"), false},
        // 99.99 rounds to 100, which Điều 3.1 does not allow.
        {{"99.99"}, QStringLiteral("?"), QStringLiteral("99.99 %"), true},
        {{"150"}, QStringLiteral("?"), QStringLiteral("100.00 %"), true},
    };
    // A child of a hidden window is never visible, so without this the conflict label could not
    // pass the visibility check.
    window->show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts.join(QLatin1Char('|')).toStdString());
        window->clear_all();
        type_in_order(c.texts);
        window->compute_total();
        EXPECT_EQ(korv_test::final_label(*window)->text(), c.final_result);
        EXPECT_EQ(result(), c.total);
        QLabel* conflict = korv_test::conflict_label(*window);
        EXPECT_EQ(conflict->isVisible(), c.conflict);
        if (c.conflict) {
            EXPECT_TRUE(conflict->text().contains(QStringLiteral("trái với Điều 3.1")));
            EXPECT_TRUE(conflict->text().contains(
                QStringLiteral("Giám định viên quyết định kết quả.")));
            // The question mark alone says little to a screen reader, so the label carries the
            // reason as its description.
            EXPECT_EQ(korv_test::final_label(*window)->accessibleDescription(), conflict->text());
        }
    }
    // The last case left a conflict, so this shows that clearing removes both the question mark
    // and its explanation.
    window->clear_all();
    EXPECT_EQ(korv_test::final_label(*window)->text(), QStringLiteral("0 %"));
    EXPECT_FALSE(korv_test::conflict_label(*window)->isVisible());
}

TEST_F(MainWindowTest, ClearingEmptiesFieldsAndResultButNotAnOpenDetail) {
    type_in_order({"30", "20"});
    type(2, 9, QStringLiteral("7"));
    window->compute_total();
    // 30 and 20 make 44, and the 7 in the last field adds 7 × 56 / 100 = 3.92.
    ASSERT_EQ(result(), QStringLiteral("47.92 %"));
    StepDetailWindow* detail = window->show_steps();
    QPointer<StepDetailWindow> detail_alive = detail;
    // A copy of the rows, to compare with what the window shows after the grid has been emptied.
    const QStringList before = detail->row_texts();

    window->button(MainButton::ClearAll)->click();

    for (const QLineEdit* field : korv_test::grid_fields(*window))
        EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(result(), QStringLiteral("0.00 %"));
    // Asserted before the raw pointer is used again, since clearing might have destroyed the
    // window.
    ASSERT_TRUE(detail_alive);
    EXPECT_EQ(detail->row_texts(), before);
}

TEST_F(MainWindowTest, EachDetailIsASnapshotInTheOneKeptWindow) {
    type_in_order({"30", "20"});
    window->button(MainButton::Steps)->click();
    StepDetailWindow* detail = window->step_window();
    ASSERT_NE(detail, nullptr);
    const QStringList first = detail->row_texts();
    // Two values give five rows and three values give six: one row for each value and three more.
    ASSERT_EQ(first.size(), 5);
    EXPECT_EQ(first[0], QStringLiteral("Dãy nhập: 30.00%  |  20.00%"));
    EXPECT_EQ(first[4], QStringLiteral("Kết quả cuối cùng: 44% (tổng trước khi làm tròn: 44.00%)"));

    // Closed, it is hidden and kept; the next press shows the grid as it is then.
    detail->close_button()->click();
    // If closing had queued a deletion, it would happen here, and the count below would find no
    // window.
    run_deferred_deletes();
    ASSERT_EQ(window->findChildren<StepDetailWindow*>().size(), 1);
    EXPECT_FALSE(detail->isVisible());
    type_in_order({"33", "17", "9"});
    window->button(MainButton::Steps)->click();
    // Clearing right after the press must not reach the open detail, which has to go on showing
    // 33, 17 and 9.
    window->clear_all();
    EXPECT_EQ(window->step_window(), detail);
    EXPECT_TRUE(detail->isVisible());
    // Typing does not change the result label; only the buttons do.
    EXPECT_EQ(result(), QStringLiteral("0.00 %"));
    const QStringList second = detail->row_texts();
    ASSERT_EQ(second.size(), 6);
    // The first two values make 33 + 17 × 67 / 100 = 44.39. The third adds 9 × 55.61 / 100 =
    // 5.0049, and 49.3949 is shown as 49.39.
    EXPECT_EQ(second[3], QStringLiteral("3. 44.39 + 9.00 × (100 - 44.39) / 100 = 49.39%"));
}

TEST_F(MainWindowTest, ArrowKeysMoveFocusAndSelectButNeverMoveTheCursor) {
    window->show();
    for (QLineEdit* field : korv_test::grid_fields(*window))
        field->setText(QStringLiteral("123"));

    struct Case {
        int row, col, key;
        int to_row, to_col; // -1: nothing moves
    };
    // One move in each direction from inside the grid, then one attempt over each edge. Focus does
    // not wrap round: Right in the last column stays there instead of going to the next row.
    const Case cases[] = {
        {0, 0, Qt::Key_Right, 0, 1}, {1, 4, Qt::Key_Left, 1, 3},    {1, 4, Qt::Key_Up, 0, 4},
        {1, 4, Qt::Key_Down, 2, 4},  {0, 9, Qt::Key_Right, -1, -1}, {2, 0, Qt::Key_Left, -1, -1},
        {0, 3, Qt::Key_Up, -1, -1},  {2, 8, Qt::Key_Down, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.col << " key " << c.key);
        QLineEdit* source = korv_test::field_at(*window, c.row, c.col);
        source->setFocus();
        // Between the first and second of three characters, where an arrow key handled by the
        // field itself could move the cursor either way.
        source->setCursorPosition(1);
        press_key(source, c.key);

        EXPECT_EQ(source->cursorPosition(), 1);
        if (c.to_row < 0) {
            // The window's own focus widget is asked for, which is known even when the window is
            // not the active one.
            EXPECT_EQ(window->focusWidget(), source);
            EXPECT_FALSE(source->hasSelectedText());
        } else {
            QLineEdit* target = korv_test::field_at(*window, c.to_row, c.to_col);
            EXPECT_EQ(window->focusWidget(), target);
            EXPECT_EQ(target->selectedText(), QStringLiteral("123"));
        }
    }
}

TEST_F(MainWindowTest, ButtonsTakeTheFocusByTabOnlySoClearingLeavesItInTheGrid) {
    window->show();
    // Mouse clicks and Tab move the focus as for a user only in an active window, so the test
    // activates it and waits.
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QLineEdit* field = korv_test::field_at(*window, 1, 3);
    field->setFocus();
    field->setText(QStringLiteral("12"));
    QTest::mouseClick(window->button(MainButton::ClearAll), Qt::LeftButton);
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(window->focusWidget(), field);
    // Space is the telling key: a button holding the focus would take it as a press, and the field
    // would not receive it.
    QTest::keyClicks(field, QStringLiteral("5 "));
    EXPECT_EQ(field->text(), QStringLiteral("5 "))
        << "typing, Space included, goes on in the field";

    // Tab still reaches every button, in their row's order, after the last field.
    korv_test::field_at(*window, 2, 9)->setFocus();
    for (const MainButton b : {MainButton::Total, MainButton::ClearAll, MainButton::Steps,
                               MainButton::Advanced, MainButton::Circular}) {
        // Reachable by Tab but not focused by a click, which is what keeps the focus in the grid
        // above.
        EXPECT_EQ(window->button(b)->focusPolicy(), Qt::TabFocus);
        // The key goes to whatever has the focus, so each round starts from the button the last
        // one reached. A single button out of order fails the rounds after it too.
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(window->focusWidget(), window->button(b));
    }
}

TEST_F(MainWindowTest, ScreenReadersSeeANamedFrameAndNamedFields) {
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(window);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->role(), QAccessible::Window);
    EXPECT_EQ(frame->text(QAccessible::Name), QStringLiteral("Cộng Thương Tích"));
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 10; ++c) {
            QAccessibleInterface* field =
                QAccessible::queryAccessibleInterface(korv_test::field_at(*window, r, c));
            ASSERT_NE(field, nullptr);
            // Names count from 1 across the rows: row 1, column 3 is number 14.
            EXPECT_EQ(field->text(QAccessible::Name),
                      QStringLiteral("Thương tích %1").arg(r * 10 + c + 1));
        }
    }
    // Only the program's windows: a line edit built without a parent stays an edit.
    QLineEdit orphan;
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&orphan)->role(), QAccessible::EditableText);
}

// The text is put in before the window is shown, so the selection must be made on showing, and
// typing then replaces the old value.
TEST_F(MainWindowTest, FirstFieldHasFocusWithItsTextSelectedWhenShown) {
    type(0, 0, QStringLiteral("12"));
    window->show();
    EXPECT_EQ(window->focusWidget(), korv_test::field_at(*window, 0, 0));
    EXPECT_EQ(korv_test::field_at(*window, 0, 0)->selectedText(), QStringLiteral("12"));
}

TEST_F(MainWindowTest, QuitQuestionAnsweredNoChangesNothing) {
    window->show();
    type(0, 0, QStringLiteral("30"));
    // Saved, so nothing is unsaved and the plain quit question is asked.
    QTemporaryDir dir;
    // Giving the case a file also means that a question about unsaved changes cannot take the
    // place of the one tested here.
    ASSERT_TRUE(window->save_to(dir.filePath(QStringLiteral("vu-viec.ctt"))));
    window->open_advanced();
    QPointer<QWidget> advanced = window->advanced_window();
    ASSERT_TRUE(advanced);

    // Queued first, because the question is asked and answered inside the key press. The close
    // button below needs an answer of its own.
    dialogs.queue_answer(false); // Escape in a field
    press_key(korv_test::field_at(*window, 0, 0), Qt::Key_Escape);
    dialogs.queue_answer(false); // the window manager's close button
    // False means the close request was refused.
    EXPECT_FALSE(window->close());
    // Carries out any deletion the two refused attempts may have queued by mistake, so that the
    // checks below would notice it.
    run_deferred_deletes();

    ASSERT_EQ(dialogs.shown.size(), 2u);
    for (const test_support::ShownMessage& m : dialogs.shown) {
        EXPECT_EQ(m.kind, ui_kit::MessageKind::Question);
        EXPECT_EQ(m.title, QUIT_TITLE);
        EXPECT_EQ(m.text, QUIT_TEXT);
        // The question belongs to the main window in both cases, even though Escape was pressed in
        // a field.
        EXPECT_EQ(m.owner, window);
    }
    ASSERT_TRUE(alive);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(korv_test::field_at(*window, 0, 0)->text(), QStringLiteral("30"));
    EXPECT_TRUE(advanced);
}

TEST_F(MainWindowTest, QuitQuestionAnsweredYesDestroysEveryWindow) {
    // The viewer opens only where the PDF engine works, as the program's start-up finds.
    struct RestorePdfFlag {
        // The flag is global and outlives the test. The destructor puts it back even when a failed
        // assertion leaves the test early.
        bool saved = viewer::pdf_facility_available;
        ~RestorePdfFlag() { viewer::pdf_facility_available = saved; }
    } restore;
    viewer::pdf_facility_available = viewer::probe_pdf_engine();
    for (bool by_escape : {true, false}) {
        SCOPED_TRACE(by_escape ? "Escape" : "close button");
        // The first round destroyed the window, so the second needs a new one.
        if (!alive)
            open_window();
        window->show();
        window->open_advanced();
        window->open_circular();
        QPointer<QWidget> advanced = window->advanced_window();
        QPointer<QWidget> viewer = window->tt22_window();
        // Guarded pointers to all three secondary windows, since the raw ones would dangle once
        // the quit goes through.
        QPointer<QWidget> detail = window->show_steps();
        ASSERT_TRUE(advanced);
        ASSERT_TRUE(viewer);

        // One answer for one question: Escape and the close button must each ask once.
        dialogs.queue_answer(true);
        if (by_escape)
            press_key(window->button(MainButton::Total), Qt::Key_Escape);
        else
            window->close();
        // The formulas window and the viewer go at once, the main window and its
        // step-detail windows when control returns to the event loop.
        EXPECT_FALSE(advanced);
        EXPECT_FALSE(viewer);
        // Only now may the main window and its step detail be gone; the two windows checked above
        // had to go before this.
        run_deferred_deletes();
        EXPECT_FALSE(alive);
        EXPECT_FALSE(detail);
    }
    // Counted by title, so that other messages recorded on the way do not matter. Two rounds must
    // give two questions.
    const auto quit_questions =
        std::count_if(dialogs.shown.begin(), dialogs.shown.end(),
                      [](const test_support::ShownMessage& m) { return m.title == QUIT_TITLE; });
    EXPECT_EQ(quit_questions, 2);
}

// The viewer's window is freed on close; opened again it is where the user left it.
TEST_F(MainWindowTest, ViewerOpenedAgainIsWhereTheUserLeftIt) {
    struct RestorePdfFlag {
        bool saved = viewer::pdf_facility_available;
        ~RestorePdfFlag() { viewer::pdf_facility_available = saved; }
    } restore;
    viewer::pdf_facility_available = viewer::probe_pdf_engine();
    if (!viewer::pdf_facility_available)
        GTEST_SKIP() << "no PDF engine here";
    window->show();
    window->open_circular();
    QPointer<viewer::TT22Window> first = window->tt22_window();
    ASSERT_TRUE(first);
    // The seventh chapter, so that a viewer starting again at the first would be caught. `value`
    // gives an empty name instead of reading past the end when there are fewer.
    const QString chapter = first->session().chapter_names().value(6);
    first->open_chapter(chapter);
    // Any zoom other than the one it opened with will do; an unchanged zoom could not show that it
    // was remembered.
    first->set_zoom(first->session().zoom() * 1.3);
    QScrollBar* bar = viewer_parts::canvas(first)->verticalScrollBar();
    // Set after the chapter and the zoom, which decide how far the bar can go, and away from both
    // ends.
    bar->setValue(bar->maximum() / 3);
    // Taken as a copy, because the viewer it describes is destroyed before the comparison.
    const viewer::ViewerPlace left = first->place();
    // At offset zero the comparison at the end would pass even if nothing had been remembered.
    ASSERT_GT(left.scroll.y(), 0);
    first->close();
    run_deferred_deletes();
    // Makes sure that the next opening builds a new viewer and does not just show the old one.
    ASSERT_FALSE(first);

    window->open_circular();
    viewer::TT22Window* again = window->tt22_window();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->session().chapter(), chapter);
    EXPECT_DOUBLE_EQ(again->session().zoom(), left.zoom);
    EXPECT_EQ(again->place().scroll, left.scroll);
}

TEST_F(MainWindowTest, SecondaryWindowsExistOnceAndComeBack) {
    window->show();
    window->button(MainButton::Advanced)->click();
    formulas::AdvancedWindow* advanced = window->advanced_window();
    ASSERT_NE(advanced, nullptr);
    QPointer<formulas::AdvancedWindow> advanced_alive = advanced;
    // Pressing the button again must bring back this same window, restored and visible, and not
    // make a second one.
    advanced->showMinimized();
    window->button(MainButton::Advanced)->click();
    EXPECT_EQ(window->advanced_window(), advanced);
    EXPECT_EQ(window->findChildren<formulas::AdvancedWindow*>().size(), 1);
    EXPECT_FALSE(advanced->isMinimized());
    EXPECT_TRUE(advanced->isVisible());

    // A maximised window comes back maximised, a hidden one shown.
    advanced->showMaximized();
    // Minimising on top of maximising: the button must undo only the minimising.
    advanced->showMinimized();
    window->button(MainButton::Advanced)->click();
    EXPECT_FALSE(advanced->isMinimized());
    EXPECT_TRUE(advanced->isMaximized());
    advanced->hide();
    window->button(MainButton::Advanced)->click();
    EXPECT_TRUE(advanced->isVisible());

    // Closed windows are opened anew.
    advanced->close();
    // Unlike the step detail, which is hidden and kept, this window is freed on closing. The
    // pointer held in `advanced` is not valid after this.
    run_deferred_deletes();
    EXPECT_FALSE(advanced_alive);
    window->button(MainButton::Advanced)->click();
    EXPECT_TRUE(window->advanced_window() != nullptr);

    window->button(MainButton::Circular)->click();
    // May be null, because this test does not first find out whether the PDF engine works. The
    // checks below accept either one viewer, the same after both presses, or a message.
    QPointer<viewer::TT22Window> viewer = window->tt22_window();
    window->button(MainButton::Circular)->click();
    EXPECT_LE(window->findChildren<viewer::TT22Window*>().size(), 1);
    if (viewer)
        EXPECT_EQ(window->tt22_window(), viewer.data());
    else // the viewer could not be built here; it must have said why
        EXPECT_FALSE(dialogs.shown.empty());
}

// The windows opened from this one are drawn in the font they set for themselves, which a
// style sheet of the main window reaching into them would replace with the desktop's.
TEST_F(MainWindowTest, WindowsItOpensKeepTheFontTheySet) {
    window->show();
    const QWidget* opened[] = {window->edit_case_details(), window->open_injury_table()};
    for (const QWidget* w : opened) {
        ASSERT_NE(w, nullptr);
        // The window's own font size is the yardstick for its children, so it is asserted before
        // they are compared with it.
        ASSERT_EQ(w->font().pointSize(), 11);
        const QList<QWidget*> children = w->findChildren<QWidget*>();
        ASSERT_FALSE(children.isEmpty());
        for (QWidget* child : children) {
            // A style sheet reaches a widget's font only when the widget is polished, which
            // normally waits until it is shown. Without this call a wrong size could go unseen.
            child->ensurePolished();
            // A heading may set a larger size of its own; none is drawn smaller.
            EXPECT_GE(child->font().pointSize(), 11)
                << w->metaObject()->className() << " " << child->metaObject()->className()
                << " " << child->objectName().toStdString();
        }
    }
}

} // namespace

namespace {

// Pastes through the clipboard, as Ctrl+V does.
void paste_into(QLineEdit* field, const QString& text) {
    // Goes through the application's real clipboard, so the text passes the field's own paste
    // handling, which `setText` would bypass.
    QGuiApplication::clipboard()->setText(text);
    field->setFocus();
    field->paste();
}

} // namespace

using main_window::FIELD_REFUSED_PROPERTY;
using main_window::FIELD_REFUSED_TEXT;
using main_window::GRID_FIELD_MAX_CHARS;

// A paste is held whole or refused with a mark: never cut to a start that reads as a
// different number ("5", a million spaces, "x" must not count as 5).
TEST_F(MainWindowTest, PasteThatDoesNotFitIsRefusedVisiblyAndNeverCut) {
    window->show();
    type(0, 0, QStringLiteral("30"));
    type(0, 1, QStringLiteral("20"));
    QLineEdit* field = korv_test::field_at(*window, 0, 2);
    // 1,000,002 characters with the `x` at the very end, so any cut would leave a text that reads
    // as 5.
    const QString million = QStringLiteral("5") + QString(1000000, u' ') + u'x';
    paste_into(field, million);
    // Reports only the length, so a failure does not print a million spaces.
    EXPECT_TRUE(field->text().isEmpty()) << field->text().size() << " characters kept";
    EXPECT_TRUE(field->property(FIELD_REFUSED_PROPERTY).toBool());
    EXPECT_EQ(field->toolTip(), FIELD_REFUSED_TEXT);
    window->button(MainButton::Total)->click();
    // 30 and 20 alone. A paste cut to 5 would have added 5 × 56 / 100 and given 46.80.
    EXPECT_EQ(result(), QStringLiteral("44.00 %"));

    // What fits is held whole, so it reads as what it is: no number.
    const QString fits = QStringLiteral("5") + QString(GRID_FIELD_MAX_CHARS - 2, u' ') + u'x';
    // The digit, the spaces and the `x` together are exactly `GRID_FIELD_MAX_CHARS` long, the
    // longest text that must still be accepted.
    paste_into(field, fits);
    EXPECT_EQ(field->text(), fits);
    EXPECT_FALSE(field->property(FIELD_REFUSED_PROPERTY).toBool()) << "the mark goes on a change";
    window->button(MainButton::Total)->click();
    // Held whole, the text ends in `x` and is no number, so the total stays as it was.
    EXPECT_EQ(result(), QStringLiteral("44.00 %"));

    // One key more than the field holds is refused too, and the text stays.
    field->end(false);
    // The cursor was moved to the end with nothing selected, so the key would have to add a
    // character and not replace any.
    QTest::keyClick(field, Qt::Key_7);
    EXPECT_EQ(field->text(), fits);
    // The mark that the accepted paste took away is back, so typing past the limit is shown just
    // as a refused paste is.
    EXPECT_TRUE(field->property(FIELD_REFUSED_PROPERTY).toBool());
}
