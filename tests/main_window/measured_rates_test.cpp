// The scar and skin cards driven from the main window into its grid.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "formulas/advanced_window.h"
#include "formulas/burn_tick_chart.h"
#include "formulas/measured_rates_window.h"
#include "main_window/main_window.h"
#include "qt_printers.h"
#include "support/scripted_dialogs.h"

namespace {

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
    window.entries()[0]->setText(QStringLiteral("30"));
    window.mo_tinh_nang_cao();
    formulas::AdvancedWindow* advanced = window.advanced_window();
    ASSERT_NE(advanced, nullptr);
    press(advanced, QStringLiteral("Sẹo, diện tích da / bỏng…"));
    auto* rates = qobject_cast<formulas::MeasuredRatesWindow*>(advanced->open_measured_rates());
    ASSERT_NE(rates, nullptr);
    // The header button opened it; asking again brings back the same window.
    EXPECT_EQ(advanced->findChildren<formulas::MeasuredRatesWindow*>().size(), 1);

    rates->findChild<QLineEdit*>(QStringLiteral("scar_length"))->setText(QStringLiteral("3"));
    rates->findChild<QLineEdit*>(QStringLiteral("scar_width"))->setText(QStringLiteral("0,3"));
    rates->findChild<QComboBox*>(QStringLiteral("scar_region"))->setCurrentIndex(2); // neck
    press(rates->scar_card(), QStringLiteral("Thêm vào bảng"));

    rates->tick_panel()->chart()->set_ticked(0, true); // head and neck, front: 4,5 %
    rates->findChild<QCheckBox*>(QStringLiteral("skin_part_confirmed"))->setChecked(true);
    press(rates->skin_card(), QStringLiteral("Thêm vào bảng"));

    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(window.entries()[1]->text(), QStringLiteral("4"));
    ASSERT_TRUE(window.citation_at(1).has_value());
    EXPECT_EQ(annex::citation_place(*window.citation_at(1)), "Chương 8, mục I.2 × 2 (vùng cổ)");
    EXPECT_EQ(window.citation_at(1)->base_value, "2");
    // 4,5 %: 1 and three further whole percents, combined: 1 → 1.99 → 2.97 → 3.94.
    EXPECT_EQ(window.entries()[2]->text(), QStringLiteral("3.94"));
    ASSERT_TRUE(window.citation_at(2).has_value());
    EXPECT_EQ(window.citation_at(2)->code, "I.2");
    EXPECT_EQ(window.citation_at(2)->chapter, 9);
}

} // namespace
