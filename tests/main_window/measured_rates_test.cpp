// The scar and skin cards driven from the main window into its grid.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "case_model/case_format.h"
#include "formulas/advanced_window.h"
#include "rate_cards/burn_tick_chart.h"
#include "rate_cards/measured_rates_window.h"
#include "main_window/case_details_dialog.h"
#include "main_window/main_window.h"
#include "main_window/step_detail_window.h"
#include "support/qt_printers.h"
#include "report/working.h"
#include "support/scripted_dialogs.h"
#include "support/main_window_parts.h"

namespace {

// Looks through the whole widget tree under root and clicks the first button whose text matches
// exactly. The rate cards share the label "Thêm vào bảng", so callers pass the card itself as root
// rather than the window. A missing button is a non-fatal failure: the test goes on, and later
// checks fail as well.
void press(QWidget* root, const QString& text) {
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>()) {
        if (b->text() == text) {
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    }
    ADD_FAILURE() << "no button " << text.toStdString();
}

TEST(MeasuredRatesTest, CardsPutCitedValuesIntoTheMainGrid) {
    test_support::ScriptedDialogs dialogs;
    main_window::MainWindow window;
    // Field 0 is taken beforehand, so the cards have to fill the following free fields: the scar
    // lands in field 1 and the skin part in field 2.
    korv_test::grid_fields(window)[0]->setText(QStringLiteral("30"));
    window.open_advanced();
    formulas::AdvancedWindow* advanced = window.advanced_window();
    ASSERT_NE(advanced, nullptr);
    press(advanced, QStringLiteral("Sẹo, diện tích da / bỏng…"));
    auto* rates = qobject_cast<rate_cards::MeasuredRatesWindow*>(advanced->open_measured_rates());
    ASSERT_NE(rates, nullptr);
    // The header button opened it; asking again brings back the same window.
    EXPECT_EQ(advanced->findChildren<rate_cards::MeasuredRatesWindow*>().size(), 1);

    rates->findChild<QLineEdit*>(QStringLiteral("scar_length"))->setText(QStringLiteral("3"));
    // The width is typed with a decimal comma, the way the cards' users write numbers, while the
    // grid shows its results with a point.
    rates->findChild<QLineEdit*>(QStringLiteral("scar_width"))->setText(QStringLiteral("0,3"));
    rates->findChild<QComboBox*>(QStringLiteral("scar_region"))->setCurrentIndex(2); // neck
    // The neck doubles the base rate of 2, so the grid should receive 2 × 2 = 4.
    press(rates->scar_card(), QStringLiteral("Thêm vào bảng"));

    rates->tick_panel()->chart()->set_ticked(0, true); // head and neck, front: 4,5 %
    rates->findChild<QCheckBox*>(QStringLiteral("skin_part_confirmed"))->setChecked(true);
    press(rates->skin_card(), QStringLiteral("Thêm vào bảng"));

    // Message boxes would be recorded here; an empty list shows that both cards accepted their
    // input without a complaint.
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(korv_test::grid_fields(window)[1]->text(), QStringLiteral("4"));
    ASSERT_TRUE(window.model().citation(1).has_value());
    EXPECT_EQ(annex::citation_place(*window.model().citation(1)), "Chương 8, mục I.2 × 2 (vùng cổ)");
    // The citation keeps the rate before the factor (2) while the grid field holds the product
    // (4); the working needs both to show the multiplication.
    EXPECT_EQ(window.model().citation(1)->base_value, "2");
    // 4,5 %: 1 and three further whole percents, combined: 1 → 1.99 → 2.97 → 3.94.
    EXPECT_EQ(korv_test::grid_fields(window)[2]->text(), QStringLiteral("3.94"));
    ASSERT_TRUE(window.model().citation(2).has_value());
    // The scar's citation has the code I.2 too, so the chapter has to be compared as well: 8 for
    // the scar, 9 for the skin part.
    EXPECT_EQ(window.model().citation(2)->code, "I.2");
    EXPECT_EQ(window.model().citation(2)->chapter, 9);
}

// Gives the text of a PDF as one line. Runs of white space become single spaces, so a phrase that
// the page layout wrapped over two lines is still found by contains().
QString pdf_words(const QString& file) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
    // waitForFinished() also returns false when the program could not be started. Either way the
    // result is an empty string, and the caller's contains() checks fail.
    if (!process.waitForFinished(20000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput())
        .replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

// The case's "Giám định trên hồ sơ", from the menu through the item card into the grid, the
// saved case, the step-detail window, the copy and the PDF.
TEST(MeasuredRatesTest, OnRecordsTheCaseSwitchGivesTheLowestRateAndTheReportSaysSo) {
    test_support::ScriptedDialogs dialogs;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    main_window::MainWindow window;
    QAction* switch_action = window.command(main_window::CaseCommand::OnRecords);
    ASSERT_TRUE(switch_action->isCheckable());
    EXPECT_FALSE(window.model().on_records());
    // trigger() toggles a checkable action, so every call in this test flips the switch: on here,
    // off and on again through the dialog below, and off at the end.
    switch_action->trigger();
    EXPECT_TRUE(window.model().on_records());
    EXPECT_TRUE(window.model().details().on_records);
    EXPECT_TRUE(window.isWindowModified());

    // The details dialog and the menu keep in step both ways.
    main_window::CaseDetailsDialog* details = window.edit_case_details();
    // The dialog is opened while the switch is on and stays open during the next toggle, so its
    // box has to follow the menu without being reopened.
    EXPECT_TRUE(details->records_box()->isChecked());
    switch_action->trigger();
    EXPECT_FALSE(details->records_box()->isChecked());
    details->records_box()->setChecked(true);
    // The dialog's own change is checked in the model and the menu after OK has been pressed.
    details->ok_button()->click();
    EXPECT_TRUE(window.model().on_records());
    EXPECT_TRUE(switch_action->isChecked());

    window.open_advanced();
    auto* rates = qobject_cast<rate_cards::MeasuredRatesWindow*>(
        window.advanced_window()->open_measured_rates());
    ASSERT_NE(rates, nullptr);
    auto* card_box = rates->findChild<QCheckBox*>(QStringLiteral("item_on_records"));
    // The card's box mirrors the case switch and is disabled while the switch is on, so a single
    // card cannot depart from the case.
    EXPECT_TRUE(card_box->isChecked());
    EXPECT_FALSE(card_box->isEnabled());
    rates->findChild<QLineEdit*>(QStringLiteral("item_id"))->setText(QStringLiteral("7.III.1.2"));
    // 64 lies inside the item's range of 61 to 65 and differs from its lowest rate, so the field
    // shows which of the two was entered.
    rates->findChild<QLineEdit*>(QStringLiteral("item_rate"))->setText(QStringLiteral("64"));
    press(rates->item_card(), QStringLiteral("Thêm vào bảng"));
    // A face scar: 2 × 3 = 6, whose working shows the multiplication.
    rates->findChild<QLineEdit*>(QStringLiteral("scar_length"))->setText(QStringLiteral("4"));
    rates->findChild<QLineEdit*>(QStringLiteral("scar_width"))->setText(QStringLiteral("0,4"));
    // Index 1 is the face, whose factor is 3.
    rates->findChild<QComboBox*>(QStringLiteral("scar_region"))->setCurrentIndex(1);
    press(rates->scar_card(), QStringLiteral("Thêm vào bảng"));
    EXPECT_TRUE(dialogs.shown.empty());
    // "61 - 65", on records: 61 whatever was chosen.
    EXPECT_EQ(korv_test::grid_fields(window)[0]->text(), QStringLiteral("61"));
    ASSERT_TRUE(window.model().citation(0).has_value());
    EXPECT_EQ(window.model().citation(0)->item_id, QStringLiteral("7.III.1.2"));
    EXPECT_EQ(korv_test::grid_fields(window)[1]->text(), QStringLiteral("6"));

    const QString saved = dir.filePath(QStringLiteral("tren-ho-so.ctt"));
    ASSERT_TRUE(window.save_to(saved));
    // The file is read back through the file reader instead of the window, so the switch and the
    // entered rate are proved to be in the file itself.
    const files::Result<case_model::CaseData> read = case_model::read_case_file(saved);
    ASSERT_TRUE(read) << read.reason().toStdString();
    EXPECT_TRUE(read->details.on_records);
    EXPECT_EQ(read->fields[0], QStringLiteral("61"));
    // Opened again, the case brings its switch back to the menu.
    {
        main_window::MainWindow reopened;
        ASSERT_TRUE(reopened.open_file(saved));
        EXPECT_TRUE(reopened.model().on_records());
        EXPECT_TRUE(reopened.command(main_window::CaseCommand::OnRecords)->isChecked());
        // A new case must not inherit the switch of the case that was open before it.
        ASSERT_TRUE(reopened.new_case());
        EXPECT_FALSE(reopened.command(main_window::CaseCommand::OnRecords)->isChecked());
    }

    main_window::StepDetailWindow* detail = window.show_steps();
    EXPECT_TRUE(detail->notes_label()->text().contains(report::NOTE_ON_RECORDS));
    // The indented line under a step names the source and the factor, then the multiplication that
    // gave the step's rate.
    EXPECT_TRUE(detail->row_texts().contains(
        QStringLiteral("    Chương 8, mục I.2 × 3 (vùng mặt) — Sẹo trung bình: 2 × 3 = 6")))
        << detail->row_texts().join(QLatin1Char('\n')).toStdString();
    // Cleared first, so that text found afterwards can only have come from copy_working().
    QApplication::clipboard()->clear();
    detail->copy_working();
    ASSERT_NE(QApplication::clipboard()->mimeData(), nullptr);
    const QStringList copied =
        QApplication::clipboard()->mimeData()->text().split(QLatin1Char('\n'));
    // The second value works on what the first left over: 100 − 61 = 39, and 39 × 6/100 = 2.34.
    // value(1) gives an empty string when there are too few lines, so a short copy fails the
    // comparison instead of stopping the program.
    EXPECT_EQ(copied.value(1),
              QStringLiteral("T2 = (100 − 61) × 6/100 = 2,34%  — Chương 8, mục I.2 "
                             "× 3 (vùng mặt): Sẹo trung bình (2%): 2 × 3 = 6"));
    EXPECT_EQ(copied.last(), report::NOTE_ON_RECORDS);
    detail->close();

    // Without pdftotext on the machine this part is skipped and the test can still pass.
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        const QString pdf = dir.filePath(QStringLiteral("tren-ho-so.pdf"));
        // The name has to be queued before export_pdf(), which takes it as the answer to its file
        // dialog.
        dialogs.queue_file_name(pdf);
        ASSERT_TRUE(window.export_pdf());
        const QString words = pdf_words(pdf);
        EXPECT_TRUE(words.contains(QStringLiteral("Giám định trên hồ sơ: Có")));
        EXPECT_TRUE(words.contains(report::NOTE_ON_RECORDS)) << words.toStdString();
        EXPECT_TRUE(words.contains(QStringLiteral("2 × 3 = 6"))) << words.toStdString();
    }

    // Switched off, the card shows it at once and the chosen rate enters again.
    switch_action->trigger();
    EXPECT_FALSE(card_box->isChecked());
    // The card still holds the item and the 64 typed earlier. Fields 0 and 1 are taken, so the
    // rate goes to field 2, this time as chosen.
    press(rates->item_card(), QStringLiteral("Thêm vào bảng"));
    EXPECT_EQ(korv_test::grid_fields(window)[2]->text(), QStringLiteral("64"));
}

} // namespace
