/*
 * Drives the lookup window from the main window's button and follows a chosen item of the annex
 * into the case. A search picks an item, the value entered for it goes into the first free grid
 * field, and the case model keeps its citation and notes, which the working of the total then
 * shows. The person's age and the switch for a case on records travel the other way, from the case
 * model into the lookup and the rate cards. The last test goes from the lookup to the item's row
 * in the circular and back.
 */
#include <QApplication>
#include <QCheckBox>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include "annex/annex_data.h"
#include "pdf/chapter_texts.h"
#include "pdf/pdf_document.h"
#include "annex/results_model.h"
#include "main_window/main_window.h"
#include "main_window/step_detail_window.h"
#include "imaging/image_threads.h"
#include "support/scripted_dialogs.h"
#include "support/main_window_parts.h"
#include "rate_cards/measured_rates_window.h"
#include "rate_cards/rate_cards.h"
#include "support/viewer_parts.h"

namespace {

using main_window::MainButton;
using main_window::MainWindow;

// Each test starts with a new main window and an empty case, so the first value added lands in
// field 1 unless the test fills that field itself.
class LookupFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The flag is global and outlives a test, so it is set each time, before the window is
        // built.
        viewer::pdf_facility_available = true;
        window = new MainWindow;
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    void TearDown() override { delete window; }

    // Goes through the button, as a user would. With a lookup already open, the click brings that
    // one back and the same pointer is returned.
    lookup::LookupWindow* open_lookup() {
        window->button(MainButton::Lookup)->click();
        return window->lookup_window();
    }
    // Types the query, picks its first result with a rate and enters the value.
    void add_first_rated(lookup::LookupWindow* lookup, const QString& query, const QString& value) {
        lookup->search_field()->setFocus();
        // Selecting the old query makes the new one replace it, so the helper can be called
        // several times on one window.
        lookup->search_field()->selectAll();
        QTest::keyClicks(lookup->search_field(), query);
        QApplication::processEvents();
        // Results without a rate take no value, so Down is pressed until the current one has a
        // rate. The loop also ends where the current row has no item, and the assertion on
        // chosen() then reports that nothing was picked.
        while (lookup->model().item_at(lookup->results()->currentIndex().row()) != nullptr &&
               !lookup->model().item_at(lookup->results()->currentIndex().row())->has_rate())
            QTest::keyClick(lookup->search_field(), Qt::Key_Down);
        QTest::keyClick(lookup->search_field(), Qt::Key_Return);
        // A failed ASSERT leaves only this helper, and the calling test goes on to its own checks.
        ASSERT_NE(lookup->chosen(), nullptr);
        // The field may already hold a value for the chosen item, so it is emptied before typing.
        // With an empty `value` no key is typed and the item simply stays chosen, which is what
        // the circular test relies on.
        lookup->value_field()->clear();
        QTest::keyClicks(lookup->value_field(), value);
        QTest::keyClick(lookup->value_field(), Qt::Key_Return);
    }

    test_support::ScriptedDialogs dialogs;
    MainWindow* window = nullptr;
};

TEST_F(LookupFlowTest, SixthButtonOpensOneLookupWindowBroughtBack) {
    QPushButton* b = window->button(MainButton::Lookup);
    EXPECT_EQ(b->text(), QStringLiteral("T&ra Cứu"));
    // The button shares its parent with the circular's button, so the two belong to the same
    // group.
    EXPECT_EQ(b->parentWidget(), window->button(MainButton::Circular)->parentWidget());
    lookup::LookupWindow* lookup = open_lookup();
    ASSERT_NE(lookup, nullptr);
    EXPECT_TRUE(lookup->isVisible());
    lookup->showMinimized();
    EXPECT_EQ(open_lookup(), lookup);
    EXPECT_FALSE(lookup->isMinimized());
    lookup->close(); // deletes itself
    // Closing only schedules the deletion. Once it is delivered, the main window must report no
    // lookup, and the next click must make a new one.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->lookup_window(), nullptr);
    EXPECT_NE(open_lookup(), nullptr);
}

TEST_F(LookupFlowTest, AValueFromTheLookupEntersTheGridWithItsCitation) {
    lookup::LookupWindow* lookup = open_lookup();
    // Field 1 is taken, so the lookup has to pass over it and use field 2, index 1 in the model.
    korv_test::grid_fields(*window)[0]->setText(QStringLiteral("20"));
    // The query has no Vietnamese marks, yet it must find "Gãy cổ xương đùi không tiêu chỏm". The
    // value 33 lies within the item's range of 31 to 35.
    add_first_rated(lookup, QStringLiteral("gay co xuong dui khong tieu chom"),
                    QStringLiteral("33"));
    EXPECT_EQ(lookup->message()->text(), QStringLiteral("Đã thêm 33 vào ô số 2 (hàng 1, cột 2)."));
    EXPECT_EQ(korv_test::grid_fields(*window)[1]->text(), QStringLiteral("33"));
    ASSERT_TRUE(window->model().citation(1));
    EXPECT_EQ(window->model().citation(1)->item_id, QStringLiteral("7.VII.8.2"));
    EXPECT_TRUE(korv_test::grid_fields(*window)[1]->property("cited").toBool());
    EXPECT_EQ(korv_test::grid_fields(*window)[1]->toolTip(),
              QStringLiteral("Chương 7, mục VII.8.2: Gãy cổ xương đùi không tiêu chỏm (31 – 35%)"));

    // The engine reads the cited value like any other, and the working cites it.
    window->compute_total();
    // The second rate applies to what the first leaves: 20, then 33% of the remaining 80, which is
    // 26.4, together 46.40.
    EXPECT_EQ(korv_test::result_label(*window)->text(), QStringLiteral("46.40 %"));
    auto* detail = window->show_steps();
    const QStringList rows = detail->row_texts();
    // The citation is a row of its own directly under its step. The index must be at least 1
    // because the row before it is read next, and a missing row gives -1.
    const qsizetype at = rows.indexOf(
        QStringLiteral("    Chương 7, mục VII.8.2 — Gãy cổ xương đùi không tiêu chỏm"));
    ASSERT_GE(at, 1) << rows.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(rows[at - 1].startsWith(QStringLiteral("2. ")));
    detail->close();

    // Outside the range nothing enters the grid; with every field filled neither.
    add_first_rated(lookup, QStringLiteral("gay co xuong dui khong tieu chom"),
                    QStringLiteral("36"));
    EXPECT_TRUE(lookup->message()->text().contains(QStringLiteral("nằm ngoài khoảng")));
    EXPECT_TRUE(korv_test::grid_fields(*window)[2]->text().isEmpty());
    // Fields 1 and 2 are already filled, so filling indexes 2 to 29 leaves none of the 30 free.
    for (int i = 2; i < 30; ++i)
        korv_test::grid_fields(*window)[static_cast<std::size_t>(i)]->setText(QStringLiteral("1"));
    // The item is named by chapter and code this time. 31 is within its range, so only the full
    // grid can be the reason for refusing it.
    add_first_rated(lookup, QStringLiteral("7 VII.8.2"), QStringLiteral("31"));
    EXPECT_TRUE(lookup->message()->text().startsWith(QStringLiteral("Cả 30 ô")));
    EXPECT_EQ(korv_test::grid_fields(*window)[1]->text(), QStringLiteral("33"));
    EXPECT_EQ(korv_test::grid_fields(*window)[29]->text(), QStringLiteral("1"));
    EXPECT_FALSE(window->model().citation(29));
    // The item was already in the grid, yet nothing was asked: both refusals appear in the
    // lookup's own message, before any question about a repeated item.
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(LookupFlowTest, ACaseOnRecordsTakesTheLowestRateOfTheRange) {
    lookup::LookupWindow* lookup = open_lookup();
    // Switched on after the lookup was opened, so the open window has to notice the change. The 33
    // typed below gives way to 31, the lowest rate of 31 to 35.
    window->model().set_on_records(true);
    add_first_rated(lookup, QStringLiteral("7 VII.8.2"), QStringLiteral("33"));
    EXPECT_TRUE(lookup->records_note()->isVisible());
    EXPECT_TRUE(lookup->value_field()->isReadOnly());
    EXPECT_EQ(korv_test::grid_fields(*window)[0]->text(), QStringLiteral("31"));
    EXPECT_EQ(lookup->message()->text(), QStringLiteral("Đã thêm 31 vào ô số 1 (hàng 1, cột 1)."));

    // Switched off while the window is open: the next item takes the rate typed (the same
    // item again, so the grid asks first).
    window->model().set_on_records(false);
    // The answer has to be queued before the value is entered, since the question comes up and is
    // answered inside that call.
    dialogs.queue_answer(true);
    add_first_rated(lookup, QStringLiteral("7 VII.8.2"), QStringLiteral("33"));
    EXPECT_FALSE(lookup->records_note()->isVisible());
    EXPECT_FALSE(lookup->value_field()->isReadOnly());
    EXPECT_EQ(korv_test::grid_fields(*window)[1]->text(), QStringLiteral("33"));
    // Exactly one question in the whole test, so the first entry of the item asked nothing.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, lookup::REPEAT_TITLE);
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("ở ô số 1 (hàng 1, cột 1)")));
}

// The age of the case's person (year of birth, assessment date) reaches the lookup and the
// item card; the value enters with its note, its measurements and a description.
TEST_F(LookupFlowTest, TheCasesAgeAppliesChapterFivesNoteInTheLookupAndTheItemCard) {
    case_model::CaseDetails details = window->model().details();
    // The age is taken from the years, 2026 - 1991 = 35. That is within the note's limit of 40,
    // which adds half the rate: 48 × 1.5 = 72. The 48 typed into the lookup therefore reaches the
    // grid as 72.
    details.birth_year = QStringLiteral("1991");
    details.sex = QStringLiteral("Nữ");
    details.assessment_date = QStringLiteral("15/03/2026");
    window->model().set_details(details);

    lookup::LookupWindow* lookup = open_lookup();
    add_first_rated(lookup, QStringLiteral("5 VIII.5"), QStringLiteral("48"));
    EXPECT_EQ(lookup->age_field()->value(), 35);
    EXPECT_EQ(korv_test::grid_fields(*window)[0]->text(), QStringLiteral("72"));
    ASSERT_TRUE(window->model().citation(0));
    EXPECT_TRUE(window->model().citation(0)->factor_text.contains(QStringLiteral("ghi chú mục VIII")));
    // The description and the measurements are filled in by the lookup along with the value, and
    // nobody types them in this test.
    EXPECT_EQ(window->model().data().notes[0].description, QStringLiteral("Cắt tử cung hoàn toàn"));
    EXPECT_TRUE(window->model().data().notes[0].measurements.startsWith(QStringLiteral("hệ số: × 1.5")));
    // The working names the note it applied.
    window->compute_total();
    auto* detail = window->show_steps();
    const QString working = detail->row_texts().join(QLatin1Char('\n'));
    EXPECT_TRUE(working.contains(QStringLiteral(
        "ghi chú mục VIII: Từ 40 tuổi trở xuống: Cộng thêm 50% tỷ lệ % TTCT.")))
        << working.toStdString();
    EXPECT_TRUE(working.contains(QStringLiteral("48 × 1,5 = 72"))) << working.toStdString();
    detail->close();

    window->open_advanced();
    auto* rates = qobject_cast<rate_cards::MeasuredRatesWindow*>(
        window->advanced_window()->open_measured_rates());
    ASSERT_NE(rates, nullptr);
    // The rate card takes the full id with dots, unlike the search. No age is entered here either,
    // so a result of 72 shows that the card has it from the case.
    rates->findChild<QLineEdit*>(QStringLiteral("item_id"))->setText(QStringLiteral("5.VIII.5"));
    rates->findChild<QLineEdit*>(QStringLiteral("item_rate"))->setText(QStringLiteral("48"));
    rates->item_card()->add_to_grid();
    EXPECT_EQ(korv_test::grid_fields(*window)[1]->text(), QStringLiteral("72"));
    // The same item now stands in two fields, and adding it again from the item card raised no
    // question.
    EXPECT_TRUE(dialogs.shown.empty());
}

// The switch reaches the open lookup and rate cards the moment it flips, with no turn
// through the main window: the value shown is the one that will be added.
TEST_F(LookupFlowTest, TheRecordsSwitchReachesTheOpenWindowsAtOnce) {
    lookup::LookupWindow* lookup = open_lookup();
    window->open_advanced();
    auto* rates = qobject_cast<rate_cards::MeasuredRatesWindow*>(
        window->advanced_window()->open_measured_rates());
    ASSERT_NE(rates, nullptr);
    auto* card_box = rates->findChild<QCheckBox*>(QStringLiteral("item_on_records"));
    ASSERT_NE(card_box, nullptr);
    add_first_rated(lookup, QStringLiteral("7 VII.8.2"), QStringLiteral("33"));
    // The value is put back after the entry, so the field shows 33 when the switch is flipped and
    // a change to 31 can be seen.
    lookup->value_field()->setText(QStringLiteral("33"));
    ASSERT_FALSE(lookup->value_field()->isReadOnly());
    ASSERT_FALSE(card_box->isChecked());

    QAction* on_records = window->command(main_window::CaseCommand::OnRecords);
    // On, off and on again: the windows must follow both directions and a repeat. No events are
    // processed between the switch and the checks, so an update put off until later would fail.
    for (const bool on : {true, false, true}) {
        on_records->setChecked(on);
        // isVisibleTo() asks whether the note would show with its window, so the answer does not
        // depend on the lookup being in front or on screen.
        EXPECT_EQ(lookup->records_note()->isVisibleTo(lookup), on) << on;
        EXPECT_EQ(lookup->value_field()->isReadOnly(), on) << on;
        EXPECT_EQ(card_box->isChecked(), on) << on;
    }
    // The loop ends with the switch on, so the typed 33 has been replaced by the lowest rate of
    // the range.
    EXPECT_EQ(lookup->value_field()->text(), QStringLiteral("31"));
}

TEST_F(LookupFlowTest, ShowInTheCircularAndBack) {
    if (!viewer::probe_pdf_engine())
        GTEST_SKIP() << "no PDF engine";
    lookup::LookupWindow* lookup = open_lookup();
    add_first_rated(lookup, QStringLiteral("7 VII.8.2"), QString());
    // Copied, because a second item is chosen further down and chosen() then points to that one.
    const annex::Item item = *lookup->chosen();
    lookup->circular_button()->click();
    viewer::TT22Window* viewer = window->tt22_window();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(pdf::chapter_number(viewer->session().chapter()), 7);
    ASSERT_EQ(viewer->session().hits().size(), 1u);
    // The annex counts pages from 1 and the viewer from 0.
    EXPECT_EQ(viewer->session().hits()[0].page, item.page - 1);
    // The whole row is marked: its code and rate cells with its text.
    const auto* pages =
        const_cast<pdf::ChapterTexts&>(viewer->session().texts()).find(viewer->session().entries()[6]);
    ASSERT_NE(pages, nullptr);
    const auto& page = (*pages)[static_cast<std::size_t>(item.page - 1)];
    // The code and the rate as they stand in the page's text, with its uneven spacing, since the
    // search runs on that text.
    for (const char* cell : {"8.2.", "31 -35"}) {
        const auto cells = pdf::search_prepared(page, QString::fromUtf8(cell));
        ASSERT_FALSE(cells.empty()) << cell;
        bool inside = false;
        // The same characters may occur elsewhere on the page, so one occurrence centred inside
        // the marked row is enough.
        for (const auto& c : cells)
            inside = inside || viewer->session().hits()[0].rects.front().contains(c.rects.front().center());
        EXPECT_TRUE(inside) << cell;
    }

    // Of two rows of the same text on a page, the one of the item's code.
    add_first_rated(lookup, QStringLiteral("2 I.7.1"), QString());
    ASSERT_EQ(lookup->chosen()->id, QStringLiteral("2.I.7.1"));
    const annex::Item twin = *lookup->chosen();
    ASSERT_NE(annex::Annex::builtin().find(u"2.I.6.1"), nullptr);
    ASSERT_EQ(annex::Annex::builtin().find(u"2.I.6.1")->text, twin.text);
    lookup->circular_button()->click();
    EXPECT_EQ(pdf::chapter_number(viewer->session().chapter()), 2);
    ASSERT_EQ(viewer->session().hits().size(), 1u);
    const auto* chapter2 = viewer->session().texts().peek(viewer->session().entries()[1]);
    ASSERT_NE(chapter2, nullptr);
    const auto& twin_page = (*chapter2)[static_cast<std::size_t>(twin.page - 1)];
    const auto centre_of = [&](const char* cell) {
        const auto cells = pdf::search_prepared(twin_page, QString::fromUtf8(cell));
        return cells.empty() ? QPointF(-1, -1) : cells.front().rects.front().center();
    };
    // The marked rectangle must take in the code 7.1. and leave out 6.1., so it covers the right
    // row and does not stretch over both.
    EXPECT_TRUE(viewer->session().hits()[0].rects.front().contains(centre_of("7.1.")));
    EXPECT_FALSE(viewer->session().hits()[0].rects.front().contains(centre_of("6.1.")));

    // The viewer's "Tra Cứu" brings the same lookup window back.
    ASSERT_TRUE(viewer_parts::lookup_button(viewer)->isVisibleTo(viewer));
    viewer_parts::lookup_button(viewer)->click();
    // The same pointer as at the start, so going to the circular and back has kept the window.
    EXPECT_EQ(window->lookup_window(), lookup);
}

} // namespace
