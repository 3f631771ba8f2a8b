/*
 * Drives the lookup window as a user would, with keystrokes, picks and clicks, and checks its
 * labels, its accessibility data and what it hands to its host. The fixture plays the host: its
 * callbacks write to a grid, record citations and notes, and tell where an item already stands. A
 * test types a query, lets the pending search run, picks a result, enters a value and adds it.
 * Questions to the user go through scripted dialogs, whose answers have to be queued before the
 * click that raises them.
 */
#include "lookup/lookup_window.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "annex/results_model.h"
#include "support/scripted_dialogs.h"

using lookup::LookupWindow;

namespace {

// The window against a grid of 30 texts of its own, as the main window would hand it.
class LookupWindowTest : public ::testing::Test {
protected:
    // The callbacks capture this and work on the fixture's members, so a test can change grid or
    // person after the window is built and the next call sees it.
    void SetUp() override {
        lookup::LookupActions actions;
        // Fills the first empty field and returns its index from 0, or -1 with nothing recorded
        // when the grid is full. The window's messages count from 1: index 1 is reported as "ô số
        // 2 (hàng 1, cột 2)".
        actions.add_to_grid = [this](const QString& text, const annex::Citation& citation,
                                     const case_model::InjuryNotes& injury) {
            for (std::size_t i = 0; i < grid.size(); ++i) {
                if (grid[i].isEmpty()) {
                    grid[i] = text;
                    cited.push_back(citation);
                    notes.push_back(injury);
                    cited_in[i] = citation.item_id;
                    return static_cast<int>(i);
                }
            }
            return -1;
        };
        actions.person = [this] { return person; };
        // Gives the first field that holds the item, or -1. A full grid also gives -1, even for an
        // item that is in it: nothing could be added, so there is no point in asking about a
        // repeat.
        actions.field_of = [this](const QString& item_id) {
            if (std::find(grid.begin(), grid.end(), QString()) == grid.end())
                return -1;
            const auto at = std::find(cited_in.begin(), cited_in.end(), item_id);
            return at == cited_in.end() ? -1 : static_cast<int>(at - cited_in.begin());
        };
        actions.show_in_circular = [this](int chapter, int page, const QString& text,
                                          const QString& code) {
            shown.push_back({chapter, page, text, code});
        };
        win = new LookupWindow(nullptr, annex::Annex::builtin(), std::move(actions));
        win->show();
        // The tests check hasFocus(), which needs an active window. If the wait below fails, the
        // test body is skipped, but TearDown() still runs.
        QApplication::setActiveWindow(win);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(win));
    }
    // The window has no parent to delete it. It goes here, while the members its callbacks use are
    // still alive.
    void TearDown() override { delete win; }

    // Selecting everything first makes the keystrokes replace the old query. The search is still
    // pending on return: a test runs it with flush_query(), with Return in the search field, or by
    // turning the event loop.
    void type_query(const QString& text) {
        win->search_field()->setFocus();
        win->search_field()->selectAll();
        QTest::keyClicks(win->search_field(), text);
    }
    int current_row() const { return win->results()->currentIndex().row(); }
    // Searches and picks the result of this chapter and code.
    void pick_item(int chapter, const QString& code) {
        type_query(QStringLiteral("%1 %2").arg(chapter).arg(code));
        // Without this the model would still hold the results of the query before.
        win->flush_query();
        for (int row = 0; row < win->model().rowCount(); ++row) {
            const annex::Item* item = win->model().item_at(row);
            // Both have to match: the query may bring up other items as well, so the first row is
            // not taken on trust.
            if (item->chapter == chapter && item->code == code) {
                win->pick(row);
                return;
            }
        }
        // Records a failure but does not stop the test, and the choice made before stays as it
        // was.
        ADD_FAILURE() << "no result " << chapter << " " << code.toStdString();
    }

    struct Shown {
        int chapter, page;
        QString text, code;
    };
    // Keeps the dialogs shown during the test, oldest first, and answers questions from the queue.
    // The list is not emptied between steps, so the tests compare running totals.
    test_support::ScriptedDialogs dialogs;
    std::vector<QString> grid = std::vector<QString>(30);
    // Grows together with notes, by one entry for each value added, so its size tells how many
    // additions went through.
    std::vector<annex::Citation> cited;
    std::vector<case_model::InjuryNotes> notes;
    rules::Person person; // of the case
    // Runs parallel to grid: entry i is the id of the item in field i, so both need the same
    // length. A text that a test writes straight into grid has no id here.
    std::vector<QString> cited_in = std::vector<QString>(30);
    std::vector<Shown> shown;
    LookupWindow* win = nullptr;
};

TEST_F(LookupWindowTest, TypePickEnterAValueAndAddIt) {
    EXPECT_EQ(win->windowTitle(), lookup::LOOKUP_TITLE);
    EXPECT_FALSE(win->add_button()->isEnabled());

    // Typing is not held up by the search: the keystrokes are searched on the next turn of
    // the event loop, once.
    type_query(QStringLiteral("xuong dui co gay"));
    // The 16 keystrokes have started no search yet. After the event loop has turned, the count is
    // 1 and not 16.
    EXPECT_EQ(win->model().runs(), 0);
    QTest::qWait(0);
    QApplication::processEvents();
    EXPECT_EQ(win->model().runs(), 1);
    EXPECT_EQ(win->model().query(), QStringLiteral("xuong dui co gay"));
    ASSERT_GE(win->model().rowCount(), 3);
    // The query has no accents and another word order than "Gãy cổ xương đùi", and still brings
    // that section up first.
    EXPECT_EQ(current_row(), 0);
    EXPECT_EQ(win->count_label()->text(), QStringLiteral("%1 mục").arg(win->model().rowCount()));

    // Down, Down, Up in the search field move in the results; Enter picks.
    QTest::keyClick(win->search_field(), Qt::Key_Down);
    QTest::keyClick(win->search_field(), Qt::Key_Down);
    QTest::keyClick(win->search_field(), Qt::Key_Up);
    // From row 0 the keys lead to 1, 2 and back to 1, while the focus stays in the search field so
    // that typing can go on.
    EXPECT_EQ(current_row(), 1);
    EXPECT_TRUE(win->search_field()->hasFocus());
    QTest::keyClick(win->search_field(), Qt::Key_Up);
    QTest::keyClick(win->search_field(), Qt::Key_Up); // stays on the first
    EXPECT_EQ(current_row(), 0);
    // The first result is the section row: it has no rate to add.
    QTest::keyClick(win->search_field(), Qt::Key_Return);
    ASSERT_NE(win->chosen(), nullptr);
    EXPECT_EQ(win->chosen()->code, QStringLiteral("VII.8"));
    EXPECT_FALSE(win->add_button()->isEnabled());
    EXPECT_FALSE(win->value_field()->isEnabled());

    win->search_field()->setFocus();
    QTest::keyClick(win->search_field(), Qt::Key_Down);
    QTest::keyClick(win->search_field(), Qt::Key_Down);
    // Two steps down from the section in row 0 reach row 2, which is VII.8.2.
    QTest::keyClick(win->search_field(), Qt::Key_Enter);
    ASSERT_NE(win->chosen(), nullptr);
    EXPECT_EQ(win->chosen()->code, QStringLiteral("VII.8.2"));
    EXPECT_EQ(win->detail_title()->text(), QStringLiteral("Chương 7, mục VII.8.2"));
    EXPECT_EQ(win->detail_text()->text(), QStringLiteral("Gãy cổ xương đùi không tiêu chỏm"));
    EXPECT_TRUE(win->detail_path()->text().endsWith(QStringLiteral("VII.8. Gãy cổ xương đùi")));
    EXPECT_EQ(win->detail_range()->text(), QStringLiteral("Khoảng tỷ lệ: 31 – 35%"));
    EXPECT_TRUE(win->detail_notes()->toPlainText().contains(QStringLiteral("Nguyên tắc")));
    // Picking an item with a rate moves the focus to the value field, so the value can be typed at
    // once.
    EXPECT_TRUE(win->value_field()->hasFocus());

    // Outside the range: refused with a message, nothing sent, nothing clamped.
    QTest::keyClicks(win->value_field(), QStringLiteral("40"));
    // Return in the value field tries to add, as the button does. The refused 40 stays in the
    // field for the user to correct.
    QTest::keyClick(win->value_field(), Qt::Key_Return);
    EXPECT_EQ(win->message()->text(),
              QStringLiteral("Tỷ lệ 40% nằm ngoài khoảng 31 – 35% của mục này: không thêm."));
    EXPECT_EQ(win->value_field()->text(), QStringLiteral("40"));
    EXPECT_TRUE(cited.empty());
    // The range has no decimals: the field takes none.
    win->value_field()->clear();
    QTest::keyClicks(win->value_field(), QStringLiteral("33.5"));
    // The point is dropped but the digits after it are kept, so 33.5 becomes 335. The field has to
    // be cleared before the next value.
    EXPECT_EQ(win->value_field()->text(), QStringLiteral("335"));

    // Inside: into the first empty field, which the message names.
    grid[0] = QStringLiteral("10");
    win->value_field()->clear();
    QTest::keyClicks(win->value_field(), QStringLiteral("33"));
    win->add_button()->click();
    EXPECT_EQ(grid[1], QStringLiteral("33"));
    ASSERT_EQ(cited.size(), 1u);
    EXPECT_EQ(cited[0].item_id, win->chosen()->id);
    EXPECT_EQ(cited[0].code, QStringLiteral("VII.8.2"));
    EXPECT_EQ(cited[0].chapter, 7);
    EXPECT_EQ(win->message()->text(), QStringLiteral("Đã thêm 33 vào ô số 2 (hàng 1, cột 2)."));

    // "Xem trong Thông Tư" hands on the item's chapter, page (from 0) and text.
    win->circular_button()->click();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].chapter, 7);
    // The item counts its pages from 1, the callback from 0.
    EXPECT_EQ(shown[0].page, win->chosen()->page - 1);
    EXPECT_EQ(shown[0].text, win->chosen()->text);
    EXPECT_EQ(shown[0].code, QStringLiteral("VII.8.2"));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(LookupWindowTest, AScarItemOffersItsRegionAndSendsTheMultipliedValue) {
    pick_item(8, QStringLiteral("I.2"));
    ASSERT_NE(win->chosen(), nullptr);
    // Which extra fields are offered depends on the chosen item: the region for a scar, the age
    // for an item under an age note.
    ASSERT_TRUE(win->region_field()->isVisibleTo(win));
    EXPECT_FALSE(win->age_field()->isVisibleTo(win));
    // The multiplied value is no rate of the item: the message says how to get it.
    win->value_field()->setText(QStringLiteral("6"));
    // 6 is what 2 gives after the factor of 3. The range applies to the value before the factor,
    // so 6 is refused.
    win->add_to_grid();
    EXPECT_TRUE(cited.empty());
    EXPECT_TRUE(win->message()->text().contains(QStringLiteral("trước hệ số")))
        << win->message()->text().toStdString();
    win->value_field()->setText(QStringLiteral("2"));
    // Looked up by the region's stored value, so the test does not depend on the order of the
    // entries.
    win->region_field()->setCurrentIndex(
        win->region_field()->findData(static_cast<int>(rules::ScarRegion::Face)));
    EXPECT_TRUE(win->factored_value()->text().contains(QStringLiteral("2 × 3 = 6")))
        << win->factored_value()->text().toStdString();
    win->add_button()->click();
    ASSERT_EQ(cited.size(), 1u);
    // The grid gets the multiplied value, 2 × 3 = 6, while the citation keeps the 2 as its base
    // value and names the factor.
    EXPECT_EQ(grid[0], QStringLiteral("6"));
    EXPECT_EQ(annex::citation_place(cited[0]), QStringLiteral("Chương 8, mục I.2 × 3 (vùng mặt)"));
    EXPECT_EQ(cited[0].base_value, QStringLiteral("2"));
    EXPECT_EQ(notes[0].description, QStringLiteral("Sẹo trung bình"));
    EXPECT_EQ(notes[0].measurements, QStringLiteral("hệ số: × 3 (vùng mặt)"));
    EXPECT_EQ(win->message()->text(), QStringLiteral("Đã thêm 6 vào ô số 1 (hàng 1, cột 1)."));
}

TEST_F(LookupWindowTest, AnItemUnderAnAgeNoteTakesTheCasesAgeAndTheLostFunctionFactor) {
    // Set before the pick, because the age field is expected to show the case's age as soon as the
    // item is chosen.
    person = {35, rules::Sex::Female};
    pick_item(5, QStringLiteral("VIII.5")); // Cắt tử cung hoàn toàn, 46 - 50
    ASSERT_NE(win->chosen(), nullptr);
    ASSERT_TRUE(win->age_field()->isVisibleTo(win));
    EXPECT_FALSE(win->region_field()->isVisibleTo(win));
    EXPECT_EQ(win->age_field()->value(), 35);
    win->value_field()->setText(QStringLiteral("48"));
    win->add_button()->click();
    ASSERT_EQ(cited.size(), 1u);
    // 48 × 1.5 = 72. The range of 46 to 50 is checked against the 48, not against the result.
    EXPECT_EQ(grid[0], QStringLiteral("72"));
    EXPECT_TRUE(cited[0].factor_text.contains(QStringLiteral("ghi chú mục VIII")))
        << cited[0].factor_text.toStdString();

    // Điều 3.7 for any item with a rate.
    pick_item(7, QStringLiteral("III.1.2"));
    win->value_field()->setText(QStringLiteral("61"));
    win->lost_function_box()->setChecked(true);
    // 61 × 0.3 = 18.3. The window shows it with a decimal comma, the grid gets it with a point.
    EXPECT_TRUE(win->factored_value()->text().contains(QStringLiteral("18,3")))
        << win->factored_value()->text().toStdString();
    win->add_button()->click();
    ASSERT_EQ(cited.size(), 2u);
    EXPECT_EQ(grid[1], QStringLiteral("18.3"));
    // A new item starts without the factor.
    pick_item(7, QStringLiteral("III.1.2"));
    EXPECT_FALSE(win->lost_function_box()->isChecked());
}

TEST_F(LookupWindowTest, FullGridChangesNothingAndDecimalsFollowTheRange) {
    type_query(QStringLiteral("da khong de lai seo"));
    win->flush_query();
    int row = -1;
    // A comma in the rate text marks a range with decimals. The loop does not stop at a match, so
    // the last such row is used.
    for (int r = 0; r < win->model().rowCount(); ++r)
        if (win->model().item_at(r)->rate_text.contains(QLatin1Char(',')))
            row = r;
    ASSERT_GE(row, 0) << "no item with a decimal range";
    win->pick(row);
    const annex::Item& item = *win->chosen();
    ASSERT_EQ(*item.rate_min, 0.5);
    // The second decimal is not taken, which leaves 0,7. That is above the minimum of 0.5, and it
    // reaches the grid with a point, as 0.7.
    QTest::keyClicks(win->value_field(), QStringLiteral("0,75"));
    EXPECT_EQ(win->value_field()->text(), QStringLiteral("0,7")); // one decimal, as the range
    win->add_button()->click();
    EXPECT_EQ(grid[0], QStringLiteral("0.7"));

    for (QString& field : grid)
        field = QStringLiteral("1");
    const std::vector<QString> before = grid;
    // The item is already in the first field, but with no empty field left field_of gives -1. No
    // question comes up, and the message about the full grid is shown instead.
    win->add_button()->click();
    EXPECT_EQ(grid, before);
    EXPECT_EQ(cited.size(), 1u);
    EXPECT_EQ(win->message()->text(), QStringLiteral("Cả 30 ô của bảng đều đã có giá trị: chưa "
                                                     "thêm gì. Hãy xóa bớt một ô rồi thêm lại."));
}

TEST_F(LookupWindowTest, ACodeFindsItsItemAndNoMatchSaysSo) {
    // A chapter number followed by a code finds the item directly. Its id is the two joined by a
    // point, 7.III.1.2.
    type_query(QStringLiteral("7 III.1.2"));
    QTest::keyClick(win->search_field(), Qt::Key_Return); // runs what is pending, then picks
    ASSERT_NE(win->chosen(), nullptr);
    EXPECT_EQ(win->chosen()->id, QStringLiteral("7.III.1.2"));
    EXPECT_TRUE(win->value_field()->text().isEmpty()); // a range: the assessor chooses
    type_query(QStringLiteral("7 VII.8.1"));
    QTest::keyClick(win->search_field(), Qt::Key_Return);
    ASSERT_NE(win->chosen(), nullptr);
    EXPECT_EQ(win->value_field()->text(), QStringLiteral("51")); // a single rate: filled in
    type_query(QStringLiteral("khongcotrongphuluc"));
    win->flush_query();
    EXPECT_EQ(win->model().rowCount(), 0);
    EXPECT_EQ(win->count_label()->text(), QStringLiteral("Không có mục nào"));
    QTest::keyClick(win->search_field(), Qt::Key_Down); // nothing to move in
    QTest::keyClick(win->search_field(), Qt::Key_Return);
    // A search without results also drops the item chosen before, so the button cannot add
    // something that is no longer listed.
    EXPECT_EQ(win->chosen(), nullptr);
    EXPECT_FALSE(win->add_button()->isEnabled());
}

TEST_F(LookupWindowTest, ScreenReadersSeeAFrameNamedByTheTitle) {
    // Qt's accessibility cache owns the interface, so the test does not delete it.
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(win);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->role(), QAccessible::Window);
    EXPECT_EQ(frame->text(QAccessible::Name), lookup::LOOKUP_TITLE);
}

TEST_F(LookupWindowTest, ScreenReadersReadTheItemAndTheReportThemselves) {
    // A label named by a heading would be read as the heading: what it shows is its name.
    type_query(QStringLiteral("xuong dui co gay"));
    win->flush_query();
    // Row 2 of this query is VII.8.2, with the range 31 to 35. Adding 33 succeeds, so the message
    // label has a text to compare.
    win->pick(2);
    win->value_field()->setText(QStringLiteral("33"));
    win->add_button()->click();
    for (QLabel* label : {win->detail_text(), win->detail_path(), win->message()}) {
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(label);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->text(QAccessible::Name), label->text())
            << label->objectName().toStdString();
        EXPECT_FALSE(label->text().isEmpty()) << label->objectName().toStdString();
    }
}

TEST_F(LookupWindowTest, AnItemAlreadyInTheGridIsAddedAgainOnlyOnYes) {
    // Return runs the pending search and picks its first row. The value is set after that, because
    // picking an item with a single rate fills the field itself.
    const auto add = [this](const char* query, const char* value) {
        type_query(QString::fromUtf8(query));
        QTest::keyClick(win->search_field(), Qt::Key_Return);
        win->value_field()->setText(QString::fromUtf8(value));
        win->add_button()->click();
    };
    add("7 VII.8.2", "33");
    EXPECT_EQ(grid[0], QStringLiteral("33"));
    EXPECT_TRUE(dialogs.shown.empty());

    // The same item again: a question; "Không" adds nothing and says why.
    dialogs.queue_answer(false);
    add("7 VII.8.2", "32");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, ui_kit::MessageKind::Question);
    EXPECT_EQ(dialogs.shown[0].title, lookup::REPEAT_TITLE);
    EXPECT_TRUE(dialogs.shown[0].text.startsWith(
        QStringLiteral("Chương 7, mục VII.8.2 đã có trong bảng, ở ô số 1 (hàng 1, cột 1).")))
        << dialogs.shown[0].text.toStdString();
    EXPECT_TRUE(grid[1].isEmpty());
    EXPECT_EQ(cited.size(), 1u);
    EXPECT_EQ(win->message()->text(),
              QStringLiteral("Chưa thêm: Chương 7, mục VII.8.2 đã có ở ô số 1 (hàng 1, cột 1)."));

    // "Có": both sides of the body, say; it goes in beside the first.
    dialogs.queue_answer(true);
    add("7 VII.8.2", "32");
    // Two in all: the question answered with no and this one. The new value goes into the next
    // empty field, and the first one keeps its 33.
    EXPECT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(grid[1], QStringLiteral("32"));
    EXPECT_EQ(win->message()->text(), QStringLiteral("Đã thêm 32 vào ô số 2 (hàng 1, cột 2)."));

    // Another item is not asked about.
    add("7 III.1.2", "");
    // The lowest rate of the range is a valid value, whatever the item's range is.
    win->value_field()->setText(QString::number(*win->chosen()->rate_min));
    win->add_button()->click();
    EXPECT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(cited.size(), 3u);
}

TEST_F(LookupWindowTest, ScreenReadersFindTheClearButtonTheDetailAndSelectableRows) {
    type_query(QStringLiteral("gay xuong dui"));
    win->flush_query();
    // Qt's clear button in the search field, named by its action.
    const QList<QToolButton*> buttons = win->search_field()->findChildren<QToolButton*>();
    // Without this check the loop below would pass with no button to look at.
    ASSERT_FALSE(buttons.isEmpty());
    for (QToolButton* button : buttons) {
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->text(QAccessible::Name), QStringLiteral("Xoá ô tìm"));
    }
    QAccessibleInterface* pane = QAccessible::queryAccessibleInterface(win->detail_pane());
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->text(QAccessible::Name), QStringLiteral("Chi tiết mục"));

    // The messages are notifications, a refusal an alert, named by what they say.
    QAccessibleInterface* count = QAccessible::queryAccessibleInterface(win->count_label());
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->role(), QAccessible::Notification);
    EXPECT_EQ(count->text(QAccessible::Name), win->count_label()->text());
    type_query(QStringLiteral("7 VII.8.2"));
    QTest::keyClick(win->search_field(), Qt::Key_Return);
    // 40 is outside the range of 31 to 35, so the message is a refusal and has the alert role.
    win->value_field()->setText(QStringLiteral("40"));
    win->add_button()->click();
    QAccessibleInterface* message = QAccessible::queryAccessibleInterface(win->message());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->role(), QAccessible::AlertMessage);
    win->value_field()->setText(QStringLiteral("33"));
    win->add_button()->click();
    // The same interface now reports another role: it follows the message on show, so a successful
    // add after a refusal is no longer announced as an alert.
    EXPECT_EQ(message->role(), QAccessible::Notification);
    EXPECT_EQ(message->text(QAccessible::Name), win->message()->text());

    // Rows are selected through the list's table interface (Qt 6.4 has no selection one).
    type_query(QStringLiteral("gay xuong dui"));
    win->flush_query();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(win->results());
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->tableInterface(), nullptr);
    // The selection is then read from the view's own selection model, which has to hold row 2 and
    // no other.
    EXPECT_TRUE(list->tableInterface()->selectRow(2));
    EXPECT_EQ(win->results()->selectionModel()->selectedRows(),
              QModelIndexList{win->model().index(2)});
}

} // namespace
