/*
 * Checks that the case details dialog carries a CaseDetails value through its editors without
 * loss, and that it fits and labels its sections on a small screen. The round trip walks a list of
 * pointers to members: the same pointer fills a field, finds its editor and sets the expected
 * result, so a swapped pair of editors shows up as a difference in details(). The layout tests
 * open the dialog with empty details and measure its size hint and tab bar.
 */
#include "main_window/case_details_dialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "support/scripted_dialogs.h"

namespace {

using case_model::CaseDetails;
using main_window::CaseDetailsDialog;

// Every text detail of the case, the seven of old among them.
const std::vector<QString CaseDetails::*>& every_member() {
    // Built once, on the first call, so the returned reference stays valid for the whole run. A
    // text field left out of this list is neither filled nor edited by the round trip below.
    static const std::vector<QString CaseDetails::*> members{
        &CaseDetails::full_name, &CaseDetails::birth_year, &CaseDetails::sex,
        &CaseDetails::decision_number, &CaseDetails::assessment_date, &CaseDetails::assessor,
        &CaseDetails::notes, &CaseDetails::managing_body, &CaseDetails::organisation,
        &CaseDetails::organisation_address, &CaseDetails::conclusion_number,
        &CaseDetails::conclusion_place, &CaseDetails::conclusion_date,
        &CaseDetails::requesting_agency, &CaseDetails::decision_date, &CaseDetails::address,
        &CaseDetails::id_paper, &CaseDetails::id_number, &CaseDetails::ethnicity,
        &CaseDetails::occupation, &CaseDetails::injury_date, &CaseDetails::injury_place,
        &CaseDetails::circumstances, &CaseDetails::records_studied,
        &CaseDetails::examination_date, &CaseDetails::examination_place,
        &CaseDetails::assessor_title, &CaseDetails::second_assessor,
        &CaseDetails::second_assessor_title, &CaseDetails::helpers, &CaseDetails::head_name,
        &CaseDetails::head_title};
    return members;
}

// Handles single-line and multi-line editors alike. Any other widget is left unchanged without an
// error, which the later comparison of details() then reveals.
void set_editor(QWidget* editor, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(text);
    else if (auto* box = qobject_cast<QPlainTextEdit*>(editor))
        box->setPlainText(text);
}

TEST(CaseDetailsDialogTest, EveryDetailIsShownAndEditedInItsOwnNamedEditor) {
    test_support::ScriptedDialogs dialogs;
    CaseDetails given;
    int n = 0;
    // Each member gets its own number, so two fields bound to each other's editors cannot compare
    // equal by chance.
    for (auto member : every_member())
        given.*member = QStringLiteral("giá trị %1").arg(++n);
    given.kind = case_model::AssessmentKind::Repeated;
    given.on_records = true;
    CaseDetailsDialog dialog(given);
    EXPECT_EQ(dialog.details(), given);
    EXPECT_EQ(dialog.kind_box()->currentText(), QStringLiteral("Giám định lại"));

    CaseDetails edited;
    n = 0;
    for (auto member : every_member()) {
        QWidget* editor = dialog.editor(member);
        // On failure n is the zero-based position in every_member(), because it is raised only
        // further down.
        ASSERT_NE(editor, nullptr) << n;
        EXPECT_FALSE(editor->accessibleName().isEmpty());
        // The tags must come back as typed: an editor that took the text as rich text would lose
        // them.
        edited.*member = QStringLiteral("đã sửa <b>%1</b>").arg(++n);
        set_editor(editor, edited.*member);
    }
    dialog.kind_box()->setCurrentIndex(1);
    edited.kind = case_model::AssessmentKind::Additional;
    // Nothing in this test changes the flag in the dialog, so it must come back as it was given,
    // not reset to a default.
    edited.on_records = true;
    EXPECT_EQ(dialog.details(), edited);
    // The seven of old keep their labels and their order.
    ASSERT_EQ(dialog.line_edits().size(), 6U);
    // Six single-line editors plus the separate notes box make up the seven.
    EXPECT_EQ(dialog.line_edits()[0]->accessibleName(), QStringLiteral("Họ và tên"));
    EXPECT_EQ(dialog.line_edits()[5]->accessibleName(), QStringLiteral("Giám định viên"));
    EXPECT_EQ(dialog.notes_edit()->accessibleName(), QStringLiteral("Ghi chú"));
}

TEST(CaseDetailsDialogTest, FitsASmallScreenInSections) {
    test_support::ScriptedDialogs dialogs;
    CaseDetailsDialog dialog{CaseDetails{}};
    EXPECT_GE(dialog.tabs()->count(), 4);
    const QSize hint = dialog.sizeHint();
    // 1366 × 768 less a panel and the title bar.
    EXPECT_LE(hint.width(), 1366);
    EXPECT_LE(hint.height(), 700);
}

// The dialog has to be on screen first, since tab rectangles are only final once the bar is laid
// out. A tab must lie inside the bar, not scrolled out of sight, and be at least as wide as its
// label, so that the text need not be cut short.
TEST(CaseDetailsDialogTest, EverySectionsTabIsShownWhole) {
    test_support::ScriptedDialogs dialogs;
    CaseDetailsDialog dialog{CaseDetails{}};
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QTabBar* bar = dialog.tabs()->tabBar();
    for (int i = 0; i < bar->count(); ++i) {
        const QRect tab = bar->tabRect(i);
        EXPECT_TRUE(bar->rect().contains(tab)) << bar->tabText(i).toStdString();
        EXPECT_GE(tab.width(), bar->fontMetrics().horizontalAdvance(bar->tabText(i)))
            << bar->tabText(i).toStdString();
    }
}

} // namespace
