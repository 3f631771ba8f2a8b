/*
 * Pins the texts a lookup shows and the check a typed rate passes on its way to the grid. An item
 * becomes display lines through range_text, path_text and result_line; check_value turns typed
 * text into either grid text or a message, and add_report words where the value landed.
 * ResultsModel is run on the built-in annex: set_pending notes a query, and run() searches when it
 * differs from the last one run.
 */
#include "annex/lookup_logic.h"

#include <gtest/gtest.h>

#include "annex/annex_data.h"
#include "annex/results_model.h"

using namespace annex;

namespace {

// One item with a chosen range; two nullopts make it a heading without a rate. The text holds a
// line break and the path two levels, so the callers also see how these are joined.
annex::Item rated(std::optional<double> lo, std::optional<double> hi) {
    annex::Item item;
    item.chapter = 7;
    item.code = QStringLiteral("III.1.2");
    item.text = QStringLiteral("Đường cắt 1/3 giữa\ncánh tay");
    item.rate_min = lo;
    item.rate_max = hi;
    item.path = {{QStringLiteral("III"), QStringLiteral("Cánh tay")},
                 {QStringLiteral("III.1"), QStringLiteral("Cụt một cánh tay")}};
    return item;
}

TEST(LookupText, RangesPathsAndResultLines) {
    struct Case {
        std::optional<double> lo, hi;
        const char* range = "";
        int decimals = 0;
    };
    // Equal bounds collapse to one number. The decimals are those of the more precise bound: 1.25
    // to 3 gives 2, 0.5 to 1 gives 1.
    const Case cases[] = {
        {61, 65, "61 – 65%", 0}, {41, 41, "41%", 0},        {2.5, 2.5, "2,5%", 1},
        {0.5, 1, "0,5 – 1%", 1}, {1.25, 3, "1,25 – 3%", 2}, {std::nullopt, std::nullopt, "", 0},
    };
    for (const Case& c : cases) {
        const annex::Item item = rated(c.lo, c.hi);
        EXPECT_EQ(range_text(item), QString::fromUtf8(c.range));
        EXPECT_EQ(range_decimals(item), c.decimals) << c.range;
    }
    const annex::Item item = rated(61, 65);
    EXPECT_EQ(path_text(item), QStringLiteral("III. Cánh tay › III.1. Cụt một cánh tay"));
    // The line break in the item's text becomes a space, as a result has to fit on one line.
    EXPECT_EQ(result_line(item),
              QStringLiteral("Chương 7 · III.1.2 · Đường cắt 1/3 giữa cánh tay · 61 – 65%"));
    // With no rate the last separator goes too, so the line does not end in a dangling point.
    EXPECT_EQ(result_line(rated(std::nullopt, std::nullopt)),
              QStringLiteral("Chương 7 · III.1.2 · Đường cắt 1/3 giữa cánh tay"));
}

TEST(LookupValue, AcceptsOnlyValuesInsideTheRangeWithItsDecimals) {
    struct Case {
        double lo, hi;
        const char* typed;
        const char* grid; // empty when refused
        const char* says; // part of the message when refused
    };
    // Either a comma or a point is taken as the decimal sign. The grid text always uses a point
    // and is normalised, so "065" gives 65 and "63.0" gives 63: a zero decimal is not one too
    // many. Messages use the comma. Some inputs appear twice because each row checks one part of a
    // longer message.
    const Case cases[] = {
        {61, 65, "63", "63", ""},
        {61, 65, " 61 ", "61", ""},
        {61, 65, "65", "65", ""},
        {61, 65, "065", "65", ""},
        {61, 65, "63.0", "63", ""},
        {61, 65, "60", "", "Tỷ lệ 60% nằm ngoài khoảng 61 – 65% của mục này"},
        {61, 65, "66", "", "nằm ngoài khoảng"},
        {61, 65, "63.5", "", "Khoảng 61 – 65% chỉ nhận số nguyên."},
        {61, 65, "", "", "Hãy nhập tỷ lệ trong khoảng 61 – 65%."},
        {61, 65, "6x", "", "“6x” không phải là một tỷ lệ"},
        {61, 65, "-63", "", "không phải là một tỷ lệ"},
        {0.5, 1, "0,5", "0.5", ""},
        {0.5, 1, "0.7", "0.7", ""},
        {0.5, 1, "1", "1", ""},
        {0.5, 1, "0,4", "", "Tỷ lệ 0,4% nằm ngoài khoảng 0,5 – 1%"},
        {0.5, 1, "0.75", "", "chỉ nhận 1 chữ số thập phân"},
        // Too many decimals: whether the value is also outside the range, compared as typed.
        {61, 65, "63.5", "", "Tỷ lệ 63,5% nằm trong khoảng, chỉ thừa chữ số thập phân"},
        {61, 65, "70.5", "", "Tỷ lệ 70,5% cũng nằm ngoài khoảng này: không thêm."},
        {61, 65, "65.001", "", "Tỷ lệ 65,001% cũng nằm ngoài khoảng này"},
        {0.5, 1, "0,75", "", "Tỷ lệ 0,75% nằm trong khoảng"},
        {0.5, 1, "1.05", "", "1 chữ số thập phân. Tỷ lệ 1,05% cũng nằm ngoài khoảng này"},
        {0.5, 1, "0.45", "", "Tỷ lệ 0,45% cũng nằm ngoài khoảng này"},
        {2.5, 2.5, "2,5", "2.5", ""},
        {2.5, 2.5, "2.6", "", "nằm ngoài khoảng 2,5%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in " + std::to_string(c.lo));
        const ValueCheck check = check_value(rated(c.lo, c.hi), QString::fromUtf8(c.typed));
        // An empty grid text stands for a refusal, so the table needs no separate flag.
        EXPECT_EQ(check.ok, *c.grid != '\0');
        EXPECT_EQ(check.grid_text, QString::fromUtf8(c.grid));
        if (!check.ok)
            EXPECT_TRUE(check.message.contains(QString::fromUtf8(c.says)))
                << check.message.toStdString();
        else
            EXPECT_TRUE(check.message.isEmpty());
    }
    // 5 is a valid number, but a heading has no range to hold it, and the message sends the user
    // to a sub-item instead.
    const ValueCheck heading = check_value(rated(std::nullopt, std::nullopt), QStringLiteral("5"));
    EXPECT_FALSE(heading.ok);
    EXPECT_EQ(heading.message,
              QStringLiteral("Mục này không có tỷ lệ: hãy chọn một mục con của nó."));
}

TEST(LookupReport, SaysWhereTheValueWentOrThatTheGridIsFull) {
    EXPECT_EQ(add_report(QStringLiteral("63"), 0),
              QStringLiteral("Đã thêm 63 vào ô số 1 (hàng 1, cột 1)."));
    // The index counts from 0 and the texts from 1, with ten cells to a row: 13 is cell 14, row 13
    // / 10 + 1 = 2, column 13 % 10 + 1 = 4.
    EXPECT_EQ(add_report(QStringLiteral("2.5"), 13),
              QStringLiteral("Đã thêm 2.5 vào ô số 14 (hàng 2, cột 4)."));
    EXPECT_EQ(add_report(QStringLiteral("5"), 29),
              QStringLiteral("Đã thêm 5 vào ô số 30 (hàng 3, cột 10)."));
    // -1 means that no cell was free, so nothing was added.
    EXPECT_EQ(
        add_report(QStringLiteral("5"), -1),
        QStringLiteral(
            "Cả 30 ô của bảng đều đã có giá trị: chưa thêm gì. Hãy xóa bớt một ô rồi thêm lại."));
}

TEST(LookupResults, RunsOnlyForATextNotRunYet) {
    ResultsModel model(annex::Annex::builtin());
    EXPECT_FALSE(model.run()); // nothing typed
    // set_pending only notes the text; the model searches once, in run(), for the last one set.
    for (const char* typed : {"g", "ga", "gay", "gay c", "gay co xuong dui"})
        model.set_pending(QString::fromUtf8(typed));
    EXPECT_TRUE(model.run());
    EXPECT_EQ(model.runs(), 1); // the keystrokes before the run are one search
    EXPECT_EQ(model.query(), QStringLiteral("gay co xuong dui"));
    // Fatal, because the lines below dereference item_at(0) and read row 1.
    ASSERT_GT(model.rowCount(), 2);
    EXPECT_EQ(model.item_at(0)->code, QStringLiteral("VII.8"));
    EXPECT_TRUE(model.data(model.index(0), ResultsModel::HeadingRole).toBool());
    // A row's display text is two lines: the result line, then the path indented by four spaces.
    const QStringList shown =
        model.data(model.index(1), Qt::DisplayRole).toString().split(QLatin1Char('\n'));
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0],
              QStringLiteral("Chương 7 · VII.8.1 · Gãy cổ xương đùi gây tiêu chỏm · 51%"));
    EXPECT_TRUE(shown[1].startsWith(QStringLiteral("    VII. ")));
    EXPECT_TRUE(shown[1].endsWith(QStringLiteral(" › VII.8. Gãy cổ xương đùi")));
    // Outer spaces do not make a new query, so nothing is pending and the run below is refused.
    EXPECT_FALSE(model.set_pending(QStringLiteral(" gay co xuong dui ")));
    EXPECT_FALSE(model.run());
    EXPECT_EQ(model.runs(), 1);
    // Clearing the text does count as a change: run() returns true and empties the list, after
    // which item_at(0) is null.
    model.set_pending(QString());
    EXPECT_TRUE(model.run());
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.item_at(0), nullptr);
}

} // namespace
