/*
 * Follows a citation from the model to the places where the user sees it: the field's "cited"
 * property, its tooltip and the step detail window. Adding a cited value puts its number in an
 * empty grid field and ties the item to that field's index. Later edits of the text, by keyboard,
 * button or accessibility interface, must break that tie, while moving the focus must not.
 * Citations are also read back by value, where unreadable fields do not count, so field indexes
 * and value indexes can differ.
 */
#include <QAccessible>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

#include "main_window/main_window.h"
#include "main_window/step_detail_window.h"
#include "support/qt_printers.h"
#include "support/scripted_dialogs.h"
#include "support/main_window_parts.h"

namespace {

using main_window::MainButton;
using main_window::MainWindow;

// Builds a chapter 7 item with a fixed rate range. The code goes through QLatin1String and so
// should stay ASCII, while the text is read as UTF-8 and may hold Vietnamese letters.
annex::Citation item(const char* code, const char* text) {
    annex::Citation c;
    c.item_id = QStringLiteral("7.") + QLatin1String(code);
    c.chapter = 7;
    c.code = QLatin1String(code);
    c.text = QString::fromUtf8(text);
    c.rate_text = QStringLiteral("61 - 65");
    return c;
}

class CitationsTest : public ::testing::Test {
protected:
    // Declared before the window, so it is constructed first and destroyed last, covering the
    // window's whole life.
    test_support::ScriptedDialogs dialogs;
    MainWindow window;
};

TEST_F(CitationsTest, CitedValuesFillTheFirstEmptyFieldsAndShowTheirItem) {
    korv_test::grid_fields(window)[0]->setText(QStringLiteral("10"));
    korv_test::grid_fields(window)[2]->setText(QStringLiteral("x")); // not empty: unreadable text is kept
    // The return value is the index of the field that was filled. Fields 0 and 2 are taken, so 63
    // goes to field 1 and 41 to field 3.
    EXPECT_EQ(
        window.model().add_cited_value(QStringLiteral("63"), item("III.1.2", "Cụt 1/3 giữa cánh tay")), 1);
    EXPECT_EQ(window.model().add_cited_value(QStringLiteral("41"), item("IV.1", "Gãy")), 3);
    EXPECT_EQ(korv_test::grid_fields(window)[1]->text(), QStringLiteral("63"));
    ASSERT_TRUE(window.model().citation(1));
    EXPECT_EQ(window.model().citation(1)->code, QStringLiteral("III.1.2"));
    EXPECT_TRUE(korv_test::grid_fields(window)[1]->property("cited").toBool());
    // The range is given with a hyphen in item() but shown with an en dash and a percent sign.
    EXPECT_EQ(korv_test::grid_fields(window)[1]->toolTip(),
              QStringLiteral("Chương 7, mục III.1.2: Cụt 1/3 giữa cánh tay (61 – 65%)"));
    EXPECT_FALSE(window.model().citation(0));
    EXPECT_FALSE(korv_test::grid_fields(window)[0]->property("cited").toBool());

    // Values read 10, 63, 41: the citations follow the values, not the fields.
    const auto cited = window.model().citations_of_values();
    // The "x" in field 2 gives no value, so the citation of field 3 moves up to position 2. The
    // typed 10 keeps an empty entry, which holds the list in step with the values.
    ASSERT_EQ(cited.size(), 3U);
    EXPECT_FALSE(cited[0]);
    EXPECT_EQ(cited[1]->code, QStringLiteral("III.1.2"));
    EXPECT_EQ(cited[2]->code, QStringLiteral("IV.1"));
}

TEST_F(CitationsTest, FullGridTakesNothing) {
    for (QLineEdit* field : korv_test::grid_fields(window))
        field->setText(QStringLiteral("1"));
    // With no empty field left the call returns -1 and changes neither text nor citations.
    EXPECT_EQ(window.model().add_cited_value(QStringLiteral("5"), item("I", "x")), -1);
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(korv_test::grid_fields(window)[static_cast<std::size_t>(i)]->text(), QStringLiteral("1"));
        EXPECT_FALSE(window.model().citation(i));
    }
}

TEST_F(CitationsTest, TypingOrClearingDropsTheCitationArrowsDoNot) {
    // Key handling here depends on focus, so the window is shown before any field is given it.
    window.show();
    window.model().add_cited_value(QStringLiteral("63"), item("III.1.2", "a"));
    window.model().add_cited_value(QStringLiteral("41"), item("IV.1", "b"));
    window.model().add_cited_value(QStringLiteral("22"), item("V.1", "c"));
    QLineEdit* first = korv_test::grid_fields(window)[0];
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Right);
    QTest::keyClick(korv_test::grid_fields(window)[1], Qt::Key_Left);
    EXPECT_TRUE(window.model().citation(0));
    EXPECT_TRUE(window.model().citation(1));

    // Coming back with Left leaves the content selected, so the 7 replaces 63 instead of joining
    // it. The value no longer comes from the cited item, and the mark and tooltip must go with it.
    QTest::keyClicks(korv_test::grid_fields(window)[0], QStringLiteral("7")); // types over the selection
    EXPECT_EQ(korv_test::grid_fields(window)[0]->text(), QStringLiteral("7"));
    EXPECT_FALSE(window.model().citation(0));
    EXPECT_FALSE(korv_test::grid_fields(window)[0]->property("cited").toBool());
    EXPECT_TRUE(korv_test::grid_fields(window)[0]->toolTip().isEmpty());

    korv_test::grid_fields(window)[1]->setFocus();
    korv_test::grid_fields(window)[1]->selectAll();
    QTest::keyClick(korv_test::grid_fields(window)[1], Qt::Key_Delete);
    EXPECT_FALSE(window.model().citation(1));
    // Emptying field 1 affects that field alone; the third citation lasts until everything is
    // cleared.
    EXPECT_TRUE(window.model().citation(2));

    window.button(MainButton::ClearAll)->click();
    EXPECT_FALSE(window.model().citation(2));
    EXPECT_TRUE(korv_test::grid_fields(window)[2]->text().isEmpty());
}

// The text changes here without a key press, so dropping citations only on key events would leave
// 35 marked with the item that gave 2.
TEST_F(CitationsTest, TextSetThroughTheAccessibilityInterfaceDropsTheCitation) {
    window.show();
    window.model().add_cited_value(QStringLiteral("2"), item("I.2", "Sẹo nhỏ"));
    window.model().add_cited_value(QStringLiteral("41"), item("IV.1", "b"));
    QLineEdit* first = korv_test::grid_fields(window)[0];
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(first);
    ASSERT_NE(iface, nullptr);
    // What a screen reader or another assistive tool does over the bus.
    iface->setText(QAccessible::Value, QStringLiteral("35"));
    EXPECT_EQ(window.model().text(0), QStringLiteral("35"));
    EXPECT_FALSE(window.model().citation(0));
    EXPECT_FALSE(first->property("cited").toBool());
    EXPECT_TRUE(first->toolTip().isEmpty());
    // The other field's value was set by the model and keeps its item.
    EXPECT_TRUE(window.model().citation(1));
}

TEST_F(CitationsTest, ACitationFromAFileIsShownAsPlainTextInTheTooltip) {
    const QStringList texts = {
        QStringLiteral("<b>đậm</b>"),
        QStringLiteral("<h1>Mục bịa ra</h1>"),
        QStringLiteral("<img src=\"/tmp/fifo\">"),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        // Empties the grid so that each round fills field 0 again. Otherwise the second value
        // would go to field 1 and the check would read the first round's tooltip.
        window.model().clear_injuries();
        annex::Citation c = item("IX.99.9", "");
        c.text = text;
        window.model().add_cited_value(QStringLiteral("5"), c);
        const QString tip = korv_test::grid_fields(window)[0]->toolTip();
        // Rendered, the tooltip reads exactly the citation: no tag is interpreted.
        QTextDocument shown;
        // Reading the tip as HTML and taking back plain text undoes the escaping. A tag left
        // unescaped would be interpreted and vanish from the result, so the comparison would fail.
        shown.setHtml(tip);
        EXPECT_EQ(shown.toPlainText(), annex::citation_full(c));
        EXPECT_FALSE(tip.contains(QStringLiteral("<img")));
    }
}

TEST_F(CitationsTest, StepDetailCitesEachCitedStep) {
    korv_test::grid_fields(window)[0]->setText(QStringLiteral("30"));
    korv_test::grid_fields(window)[1]->setText(QStringLiteral("abc")); // skipped
    window.model().add_cited_value(QStringLiteral("20"), item("III.1.2", "Cụt 1/3 giữa cánh tay"));
    auto* detail = window.show_steps();
    const QStringList rows = detail->row_texts();
    // Steps are numbered by readable value, not by field: "abc" in field 1 is skipped, so the 20
    // in field 2 makes step 2. It applies to the 70 left after 30, adding 14 to give 44.
    const qsizetype step2 =
        rows.indexOf(QStringLiteral("2. 30.00 + 20.00 × (100 - 30.00) / 100 = 44.00%"));
    ASSERT_GE(step2, 0) << rows.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(rows.value(step2 + 1),
              QStringLiteral("    Chương 7, mục III.1.2 — Cụt 1/3 giữa cánh tay"));
    // The row before belongs to the typed 30, which has no citation to show.
    EXPECT_FALSE(rows.value(step2 - 1).contains(QStringLiteral("Chương")));
    detail->close();
}

} // namespace
