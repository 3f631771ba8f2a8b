#include "lookup/lookup_window.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "annex/results_model.h"
#include "support/scripted_dialogs.h"

using lookup::LookupWindow;

namespace {

// The window against a grid of 30 texts of its own, as the main window would hand it.
class LookupWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        lookup::LookupActions actions;
        actions.add_to_grid = [this](const QString& text, const annex::Citation& citation) {
            for (std::size_t i = 0; i < grid.size(); ++i) {
                if (grid[i].isEmpty()) {
                    grid[i] = text;
                    cited.push_back(citation);
                    return static_cast<int>(i);
                }
            }
            return -1;
        };
        actions.show_in_circular = [this](int chapter, int page, const QString& text,
                                          const QString& code) {
            shown.push_back({chapter, page, text, code});
        };
        win = new LookupWindow(nullptr, annex::Annex::builtin(), std::move(actions));
        win->show();
        QApplication::setActiveWindow(win);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(win));
    }
    void TearDown() override { delete win; }

    void type_query(const QString& text) {
        win->search_field()->setFocus();
        win->search_field()->selectAll();
        QTest::keyClicks(win->search_field(), text);
    }
    int current_row() const { return win->results()->currentIndex().row(); }

    struct Shown {
        int chapter, page;
        QString text, code;
    };
    test_support::ScriptedDialogs dialogs;
    std::vector<QString> grid = std::vector<QString>(30);
    std::vector<annex::Citation> cited;
    std::vector<Shown> shown;
    LookupWindow* win = nullptr;
};

TEST_F(LookupWindowTest, TypePickEnterAValueAndAddIt) {
    EXPECT_EQ(win->windowTitle(), lookup::LOOKUP_TITLE);
    EXPECT_FALSE(win->add_button()->isEnabled());

    // Typing is not held up by the search: the keystrokes are searched on the next turn of
    // the event loop, once.
    type_query(QStringLiteral("xuong dui co gay"));
    EXPECT_EQ(win->model().runs(), 0);
    QTest::qWait(0);
    QApplication::processEvents();
    EXPECT_EQ(win->model().runs(), 1);
    EXPECT_EQ(win->model().query(), QStringLiteral("xuong dui co gay"));
    ASSERT_GE(win->model().rowCount(), 3);
    EXPECT_EQ(current_row(), 0);
    EXPECT_EQ(win->count_label()->text(), QStringLiteral("%1 mục").arg(win->model().rowCount()));

    // Down, Down, Up in the search field move in the results; Enter picks.
    QTest::keyClick(win->search_field(), Qt::Key_Down);
    QTest::keyClick(win->search_field(), Qt::Key_Down);
    QTest::keyClick(win->search_field(), Qt::Key_Up);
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
    QTest::keyClick(win->search_field(), Qt::Key_Enter);
    ASSERT_NE(win->chosen(), nullptr);
    EXPECT_EQ(win->chosen()->code, QStringLiteral("VII.8.2"));
    EXPECT_EQ(win->detail_title()->text(), QStringLiteral("Chương 7, mục VII.8.2"));
    EXPECT_EQ(win->detail_text()->text(), QStringLiteral("Gãy cổ xương đùi không tiêu chỏm"));
    EXPECT_TRUE(win->detail_path()->text().endsWith(QStringLiteral("VII.8. Gãy cổ xương đùi")));
    EXPECT_EQ(win->detail_range()->text(), QStringLiteral("Khoảng tỷ lệ: 31 – 35%"));
    EXPECT_TRUE(win->detail_notes()->toPlainText().contains(QStringLiteral("Nguyên tắc")));
    EXPECT_TRUE(win->value_field()->hasFocus());

    // Outside the range: refused with a message, nothing sent, nothing clamped.
    QTest::keyClicks(win->value_field(), QStringLiteral("40"));
    QTest::keyClick(win->value_field(), Qt::Key_Return);
    EXPECT_EQ(win->message()->text(),
              QStringLiteral("Tỷ lệ 40% nằm ngoài khoảng 31 – 35% của mục này: không thêm."));
    EXPECT_EQ(win->value_field()->text(), QStringLiteral("40"));
    EXPECT_TRUE(cited.empty());
    // The range has no decimals: the field takes none.
    win->value_field()->clear();
    QTest::keyClicks(win->value_field(), QStringLiteral("33.5"));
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
    EXPECT_EQ(shown[0].page, win->chosen()->page - 1);
    EXPECT_EQ(shown[0].text, win->chosen()->text);
    EXPECT_EQ(shown[0].code, QStringLiteral("VII.8.2"));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(LookupWindowTest, FullGridChangesNothingAndDecimalsFollowTheRange) {
    type_query(QStringLiteral("da khong de lai seo"));
    win->flush_query();
    int row = -1;
    for (int r = 0; r < win->model().rowCount(); ++r)
        if (win->model().item_at(r)->rate_text.contains(QLatin1Char(',')))
            row = r;
    ASSERT_GE(row, 0) << "no item with a decimal range";
    win->pick(row);
    const annex::Item& item = *win->chosen();
    ASSERT_EQ(*item.rate_min, 0.5);
    QTest::keyClicks(win->value_field(), QStringLiteral("0,75"));
    EXPECT_EQ(win->value_field()->text(), QStringLiteral("0,7")); // one decimal, as the range
    win->add_button()->click();
    EXPECT_EQ(grid[0], QStringLiteral("0.7"));

    for (QString& field : grid)
        field = QStringLiteral("1");
    const std::vector<QString> before = grid;
    win->add_button()->click();
    EXPECT_EQ(grid, before);
    EXPECT_EQ(cited.size(), 1u);
    EXPECT_EQ(win->message()->text(), QStringLiteral("Cả 30 ô của bảng đều đã có giá trị: chưa "
                                                     "thêm gì. Hãy xóa bớt một ô rồi thêm lại."));
}

TEST_F(LookupWindowTest, ACodeFindsItsItemAndNoMatchSaysSo) {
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
    EXPECT_EQ(win->chosen(), nullptr);
    EXPECT_FALSE(win->add_button()->isEnabled());
}

TEST_F(LookupWindowTest, ScreenReadersSeeAFrameNamedByTheTitle) {
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(win);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->role(), QAccessible::Window);
    EXPECT_EQ(frame->text(QAccessible::Name), lookup::LOOKUP_TITLE);
}

TEST_F(LookupWindowTest, ScreenReadersReadTheItemAndTheReportThemselves) {
    // A label named by a heading would be read as the heading: what it shows is its name.
    type_query(QStringLiteral("xuong dui co gay"));
    win->flush_query();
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

} // namespace
