// The injuries' descriptions edited from the table of injuries, from "Chi Tiết" and from the
// menu: each edit reaches the case, and with it the signed conclusion.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <optional>

#include <gtest/gtest.h>

#include "case_model/injury_table_model.h"
#include "main_window/injury_notes_dialog.h"
#include "main_window/injury_table_window.h"
#include "main_window/main_window.h"
#include "main_window/step_detail_window.h"
#include "report/conclusion.h"
#include "support/data_home.h"
#include "support/main_window_fixture.h"
#include "support/main_window_parts.h"
#include "support/qt_printers.h"
#include "support/scripted_dialogs.h"

namespace {

using main_window::CaseCommand;
using main_window::InjuryNotesDialog;
using main_window::InjuryTableWindow;
using main_window::MainWindow;
using Table = case_model::InjuryTableModel;

// The document is built afresh from the model on each call, so a test can compare the text before
// and after an edit with nothing to refresh in between.
QString conclusion_text(const MainWindow& window) {
    return report::conclusion_document(window.model().data())->toPlainText();
}

// The heading of a "Mô tả thương tích" dialog names its field and value.
QString heading_of(const InjuryNotesDialog* dialog) {
    // The label is found by the start of its text. With no such label the result is an empty
    // string, so a comparison in a test fails instead of a null pointer being read.
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        if (label->text().startsWith(QStringLiteral("Thương tích ")))
            return label->text();
    return QString();
}

// The one dialog open over `owner`, made by the last action.
InjuryNotesDialog* open_dialog(const QWidget* owner) {
    InjuryNotesDialog* found = nullptr;
    // findChildren searches at any depth and also returns hidden dialogs that are still children
    // of `owner`, so visibility decides. If two were visible the last one found would be returned,
    // which is why a test that cares about the number of dialogs counts them itself.
    for (InjuryNotesDialog* dialog : owner->findChildren<InjuryNotesDialog*>())
        if (dialog->isVisible())
            found = dialog;
    return found;
}

// Drives the real window by key presses, clicks and commands, then reads the result from the case
// model and the windows. Three numberings meet in these tests: grid fields count from 0, the
// injury number shown is that index plus 1, and table rows count only the filled fields.
class InjuryNotesEditingTest : public korv_test::MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the lines below would use a window that may not have been made.
        if (HasFatalFailure())
            return;
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    void TearDown() override {
        // Set before the base tear-down, so that a question raised while it runs gets a yes,
        // whatever the test had chosen as its default.
        dialogs.default_answer = true;
        MainWindowFixture::TearDown();
    }
    // The index counts from 0: field(3) is the one the windows call injury 4.
    QLineEdit* field(int index) const {
        return korv_test::grid_fields(*window).at(static_cast<std::size_t>(index));
    }
    // Types into the grid as the assessor does.
    void type(int index, const QString& text) {
        field(index)->setFocus();
        // Selecting everything first makes the new text replace the old. An empty text would send
        // no key at all, so clearing a field takes Delete on the selection instead.
        field(index)->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field(index), Qt::Key_Delete);
        else
            QTest::keyClicks(field(index), text);
    }
    InjuryTableWindow* open_table() {
        window->command(CaseCommand::InjuryTable)->trigger();
        InjuryTableWindow* table = window->injury_table_window();
        // ASSERT cannot be used in a function that returns a value, so a missing table is only
        // recorded here and each caller has to assert on the pointer before using it.
        EXPECT_NE(table, nullptr);
        if (table != nullptr) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(table));
        }
        return table;
    }
    // Reads the display text, as the view shows it. `row` is a row of the table, not a grid index.
    static QString cell(const InjuryTableWindow* table, int row, int column) {
        return table->table_model()->index(row, column).data().toString();
    }
    // Gives the injury numbers from top to bottom, so one comparison checks both which fields are
    // listed and their order.
    static QStringList numbers(const InjuryTableWindow* table) {
        QStringList listed;
        for (int row = 0; row < table->table_model()->rowCount(); ++row)
            listed << cell(table, row, Table::Number);
        return listed;
    }
};

TEST_F(InjuryNotesEditingTest, ADescriptionTypedInTheTableGoesIntoTheCaseAndTheConclusion) {
    type(0, QStringLiteral("20"));
    // Field 1 stays empty on purpose: this injury is then row 1 of the table, index 2 in the model
    // and number 3 on screen, so a mix-up of row and index would show.
    type(2, QStringLiteral("14"));
    // Clears the modified state left by typing the values. Whatever turns it on again later must
    // come from the edits of the notes.
    window->model().mark_saved(dir.filePath(QStringLiteral("vu-viec.ctt")));
    ASSERT_FALSE(window->isWindowModified());
    InjuryTableWindow* table = open_table();
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(table->isWindowModified());

    struct Edit {
        int column;
        QString text;
    };
    const Edit edits[] = {
        {Table::Description, QStringLiteral("Gãy kín xương đùi phải")},
        {Table::Note, QStringLiteral("Đã liền xương")},
    };
    const QString description = edits[0].text;
    // The text must be absent beforehand, or finding it at the end would prove nothing about the
    // edit.
    ASSERT_FALSE(conclusion_text(*window).contains(description));
    QTableView* view = table->table();
    for (const Edit& edit : edits) {
        const QModelIndex at = table->table_model()->index(1, edit.column);
        // F2 edits the current cell, so the cell has to be made current first.
        view->setCurrentIndex(at);
        QTest::keyClick(view, Qt::Key_F2);
        // While a cell is being edited, indexWidget() returns its editor. The cast gives null if
        // no editor opened or if it is not a line edit.
        auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(at));
        ASSERT_NE(editor, nullptr) << edit.column;
        // Vietnamese letters come as an input method commits them; QTest types ASCII only.
        editor->insert(edit.text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits and closes the editor by a queued call.
        QApplication::processEvents();
        EXPECT_EQ(view->indexWidget(at), nullptr);
        EXPECT_EQ(cell(table, 1, edit.column), edit.text);
    }

    // The model is asked by grid index, so table row 1 is notes(2) here.
    const case_model::InjuryNotes& notes = window->model().notes(2);
    EXPECT_EQ(notes.description, description);
    EXPECT_EQ(notes.note, edits[1].text);
    // The first injury's notes are still the default ones, so neither edit landed on the wrong
    // row.
    EXPECT_EQ(window->model().notes(0), case_model::InjuryNotes{});
    // Unsaved, in the main window's title and the table's.
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_TRUE(table->isWindowModified());
    // The second injury of the conclusion is field 3's, now with its description.
    const QString text = conclusion_text(*window);
    // The conclusion numbers the injuries it lists, so this one is 2 there although its field is
    // the third.
    EXPECT_TRUE(text.contains(QStringLiteral("2. ") + description + QStringLiteral(" — ")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Đã liền xương")));
}

// No Return is pressed in this test: the text is still only in the open editor when the table is
// closed, and closing has to commit it.
TEST_F(InjuryNotesEditingTest, ClosingTheTableKeepsACellStillBeingEdited) {
    type(0, QStringLiteral("20"));
    InjuryTableWindow* table = open_table();
    ASSERT_NE(table, nullptr);
    // A QPointer turns null when its object is deleted, so it can be tested after the window is
    // gone where the plain pointer could not.
    QPointer<InjuryTableWindow> open = table;
    const QModelIndex at = table->table_model()->index(0, Table::Description);
    table->table()->setCurrentIndex(at);
    QTest::keyClick(table->table(), Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(table->table()->indexWidget(at));
    ASSERT_NE(editor, nullptr);
    editor->insert(QStringLiteral("Bầm tím mu bàn tay"));
    // click() does not move the focus to the button, so the editor is not committed beforehand by
    // losing the focus.
    table->close_button()->click();
    EXPECT_EQ(window->model().notes(0).description, QStringLiteral("Bầm tím mu bàn tay"));
    // Deletion asked for with deleteLater() waits for an event loop, and none runs here, so the
    // pending deletions are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(open.isNull());
}

// The table is opened once, while the grid is empty, and stays open: each later check shows that
// it follows a change in the grid without being opened again.
TEST_F(InjuryNotesEditingTest, TableListsExactlyTheFilledFieldsInOrderAndFollowsTheGrid) {
    InjuryTableWindow* table = open_table();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->table_model()->rowCount(), 0);
    EXPECT_TRUE(table->empty_label()->isVisible());
    EXPECT_FALSE(table->full_notes_button()->isEnabled());

    type(5, QStringLiteral("12"));
    type(1, QStringLiteral("30"));
    // The fields are typed out of order, at indexes 5, 1 and 20, and the last holds a letter O
    // instead of a zero. It is listed all the same: a row needs text in its field, not a valid
    // value. The numbers come out as 2, 6 and 21, in grid order.
    type(20, QStringLiteral("3O"));
    EXPECT_EQ(numbers(table), (QStringList{"2", "6", "21"}));
    // Row 1 is the second filled field, index 5, which holds 12.
    EXPECT_EQ(cell(table, 1, Table::Value), QStringLiteral("12"));
    EXPECT_FALSE(table->empty_label()->isVisible());
    EXPECT_TRUE(table->full_notes_button()->isEnabled());

    type(5, QStringLiteral("15"));
    EXPECT_EQ(cell(table, 1, Table::Value), QStringLiteral("15"));
    // Emptying field 2 removes its row, and the other rows keep their numbers because their fields
    // have not moved.
    type(1, QString());
    EXPECT_EQ(numbers(table), (QStringList{"6", "21"}));
    // Sorting moves the contents to the front of the grid, 15 first and the unreadable text after
    // it, so the numbers change to 1 and 2.
    window->sort_descending();
    EXPECT_EQ(numbers(table), (QStringList{"1", "2"}));
    EXPECT_EQ(cell(table, 0, Table::Value), QStringLiteral("15"));
    window->clear_all();
    EXPECT_EQ(table->table_model()->rowCount(), 0);
    EXPECT_TRUE(table->empty_label()->isVisible());
}

TEST_F(InjuryNotesEditingTest, EnterOrTheButtonOpensTheWholeNotesOfTheCurrentRow) {
    type(0, QStringLiteral("20"));
    type(3, QStringLiteral("6"));
    InjuryTableWindow* table = open_table();
    ASSERT_NE(table, nullptr);
    QTableView* view = table->table();
    // Row 1 is grid field 3 with the value 6, hence the heading "Thương tích 4: 6%" below. The
    // current row is set only once, so it must survive the first dialog for the second way to
    // reach the same injury.
    view->setCurrentIndex(table->table_model()->index(1, Table::Number));

    const std::function<void()> ways[] = {
        [&] { QTest::keyClick(view, Qt::Key_Return); },
        [&] { table->full_notes_button()->click(); },
    };
    int round = 0;
    for (const auto& open : ways) {
        SCOPED_TRACE(round);
        open();
        InjuryNotesDialog* dialog = open_dialog(table);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(heading_of(dialog), QStringLiteral("Thương tích 4: 6%"));
        // `round` goes up here, so the passes write "Sẹo 1 × 0,3 cm" and "Sẹo 2 × 0,3 cm". With
        // one text for both, the second pass could succeed on what the first had stored.
        const QString measured = QStringLiteral("Sẹo %1 × 0,3 cm").arg(++round);
        dialog->measurements_edit()->setText(measured);
        dialog->ok_button()->click();
        EXPECT_EQ(window->model().notes(3).measurements, measured);
    }
    // One window, brought back rather than made again.
    EXPECT_EQ(window->open_injury_table(), table);
}

// A step's description and its button follow the case as it changes, while the rows of the working
// stay as they were when the steps were shown.
TEST_F(InjuryNotesEditingTest, StepDetailEditsTheDescriptionOfEachStepsInjury) {
    type(0, QStringLiteral("20"));
    type(1, QStringLiteral("3O")); // no value: no step
    type(3, QStringLiteral("14"));
    main_window::StepDetailWindow* steps = window->show_steps();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(steps));
    // Kept for comparison at the end of the edit: changing a description must not alter these
    // rows.
    const QStringList rows = steps->row_texts();
    // Steps count from 1 and skip the unreadable field, so step 2 is grid index 3, which is injury
    // 4. There are only two steps, and asking for the button of a third gives null.
    QLabel* second = steps->description_label(2);
    QPushButton* edit = steps->edit_description_button(2);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(steps->edit_description_button(3), nullptr);
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->text(), QStringLiteral("Sửa mô tả…"));
    EXPECT_EQ(edit->accessibleName(), QStringLiteral("Sửa mô tả thương tích 4"));
    EXPECT_EQ(second->text(), QStringLiteral("Chưa có mô tả thương tích 4."));
    // Tab walks the steps' buttons, then "Sao chép" and "Đóng".
    steps->activateWindow();
    // Tab and focusWidget() depend on the window being active, so being exposed is not enough for
    // the checks that follow.
    ASSERT_TRUE(QTest::qWaitForWindowActive(steps));
    steps->edit_description_button(1)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(steps->edit_description_button(1), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), steps->copy_button());

    edit->click();
    InjuryNotesDialog* dialog = open_dialog(steps);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(heading_of(dialog), QStringLiteral("Thương tích 4: 14%"));
    // The line break is kept in the model and in the conclusion, while the label in the step
    // window shows a space in its place.
    const QString description = QStringLiteral("Sẹo vùng trán\nbên trái");
    dialog->description_edit()->setPlainText(description);
    dialog->ok_button()->click();
    EXPECT_EQ(window->model().notes(3).description, description);
    EXPECT_EQ(second->text(), QStringLiteral("Mô tả: Sẹo vùng trán bên trái"));
    EXPECT_TRUE(conclusion_text(*window).contains(QStringLiteral("2. ") + description));
    // The working itself is the snapshot it was.
    EXPECT_EQ(steps->row_texts(), rows);

    // An edit elsewhere shows here too.
    window->model().set_notes(0, {QStringLiteral("Gãy xương sườn 5"), {}, {}, std::nullopt});
    EXPECT_EQ(steps->description_label(1)->text(), QStringLiteral("Mô tả: Gãy xương sườn 5"));

    // A field typed over after the snapshot holds another injury: no edit until the next one.
    type(3, QStringLiteral("15"));
    // The value went from 14 to 15 while the steps still show the 14. The button is disabled and
    // the label keeps the description that belonged to the step shown.
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_EQ(second->text(), QStringLiteral("Mô tả: Sẹo vùng trán bên trái"));
    window->show_steps();
    // Showing the steps again takes a new snapshot in the same window. The button is asked for
    // again instead of going through `edit`, which may not outlive the rebuilt rows.
    EXPECT_TRUE(steps->edit_description_button(2)->isEnabled());
}

TEST_F(InjuryNotesEditingTest, MenuEntriesAndTheirShortcutsWorkFromTheGrid) {
    // The second menu of the bar, counted from 0, so the test depends on the order of the menus.
    QMenu* case_menu = window->menu_bar()->actions().at(1)->menu();
    ASSERT_NE(case_menu, nullptr);
    struct Entry {
        CaseCommand which;
        const char* text;
        QKeySequence keys;
    };
    const Entry entries[] = {
        {CaseCommand::InjuryTable, "&Bảng thương tích…", QKeySequence(QStringLiteral("Ctrl+B"))},
        {CaseCommand::InjuryNotes, "&Mô tả thương tích…", QKeySequence(QStringLiteral("F2"))},
    };
    for (const Entry& e : entries) {
        QAction* action = window->command(e.which);
        EXPECT_EQ(action->text(), QString::fromUtf8(e.text));
        EXPECT_EQ(action->shortcut(), e.keys);
        EXPECT_TRUE(case_menu->actions().contains(action)) << e.text;
    }

    window->activateWindow();
    // Shortcuts are delivered only to an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    type(4, QStringLiteral("25"));
    // F2 from the focus elsewhere: the field that had it last.
    window->button(main_window::MainButton::Total)->setFocus();
    window->command(CaseCommand::InjuryNotes)->trigger();
    InjuryNotesDialog* dialog = open_dialog(window);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(heading_of(dialog), QStringLiteral("Thương tích 5: 25%"));
    // Closed before the next part, which expects exactly one visible dialog.
    dialog->reject();
    // F2 in the field itself opens one dialog, not one for the key and one for the menu.
    field(4)->setFocus();
    QTest::keyClick(field(4), Qt::Key_F2);
    int visible = 0;
    // Counted here because open_dialog() returns a single dialog even when two are visible.
    for (const InjuryNotesDialog* d : window->findChildren<InjuryNotesDialog*>())
        visible += d->isVisible() ? 1 : 0;
    EXPECT_EQ(visible, 1);
    ASSERT_NE(open_dialog(window), nullptr);
    EXPECT_EQ(heading_of(open_dialog(window)), QStringLiteral("Thương tích 5: 25%"));
    open_dialog(window)->reject();

    // The keys go to the grid field. The last check, that it still reads 25, shows that they ran
    // the command and were not typed into it.
    QTest::keySequence(field(4), window->command(CaseCommand::InjuryTable)->shortcut());
    InjuryTableWindow* table = window->injury_table_window();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isVisible());
    EXPECT_EQ(numbers(table), (QStringList{"5"}));
    EXPECT_EQ(field(4)->text(), QStringLiteral("25"));
}

} // namespace
namespace {

// From opening to closing, the table is used without the mouse: first focus, Tab order, names for
// a screen reader, and Escape to close.
TEST_F(InjuryNotesEditingTest, TheTableIsWorkedByKeyboardAlone) {
    type(0, QStringLiteral("20"));
    InjuryTableWindow* table = open_table();
    ASSERT_NE(table, nullptr);
    // focusWidget() is only meaningful once the table is the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(table));
    QPointer<InjuryTableWindow> open = table;
    // The keys go to the table at once, at the first row's description.
    EXPECT_EQ(QApplication::focusWidget(), table->table());
    EXPECT_EQ(table->table()->currentIndex(), table->table_model()->index(0, Table::Description));
    // Tab leaves the table for its buttons rather than walking its cells.
    QTest::keyClick(table->table(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), table->full_notes_button());
    QTest::keyClick(table->full_notes_button(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), table->close_button());
    // Each named for a screen reader (the close button by its text).
    EXPECT_EQ(table->table()->accessibleName(), QStringLiteral("Bảng thương tích"));
    EXPECT_EQ(table->full_notes_button()->accessibleName(),
              QStringLiteral("Mô tả đầy đủ của thương tích đang chọn"));
    EXPECT_EQ(table->close_button()->text(), QStringLiteral("Đóng"));
    // Escape has to close the table from one of its buttons too, and closing also deletes it,
    // which the null pointer confirms.
    QTest::keyClick(table->close_button(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(open.isNull());
}

// The dialog writes descriptions of several lines; a cell shows them on one and keeps them.
TEST_F(InjuryNotesEditingTest, ACellEditKeepsTheLinesOfALongerDescription) {
    type(0, QStringLiteral("20"));
    // Put in through the model, since a line edit in a cell could not take a line break.
    window->model().set_notes(0, {QStringLiteral("Dòng một\nDòng hai"), {}, {}, std::nullopt});
    InjuryTableWindow* table = open_table();
    ASSERT_NE(table, nullptr);
    const QModelIndex at = table->table_model()->index(0, Table::Description);
    EXPECT_EQ(at.data().toString(), QStringLiteral("Dòng một Dòng hai"));
    table->table()->setCurrentIndex(at);
    QTest::keyClick(table->table(), Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(table->table()->indexWidget(at));
    ASSERT_NE(editor, nullptr);
    // End drops any selection and puts the cursor after the text, so what is typed next is added
    // to the description instead of replacing it.
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, " (P)");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    // Only the end of the text was changed in the cell, so the break before "Dòng hai" must return
    // although the editor showed a space there.
    EXPECT_EQ(window->model().notes(0).description, QStringLiteral("Dòng một\nDòng hai (P)"));
}

} // namespace
