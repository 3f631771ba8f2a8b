// Combo boxes sized from a number of characters: the size Qt's policy gives, without the
// popup it builds at once.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPixmap>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <ostream>

#include <gtest/gtest.h>

#include "rate_cards/measured_rates_window.h"
#include "rate_cards/sized_combo.h"
#include "support/scripted_dialogs.h"
#include "ui_kit/app_style.h"

namespace {

using rate_cards::SizedCombo;

// The popup list a combo box makes when it is set up for one.
bool has_popup(const QComboBox* box) {
    // The container's class is private to Qt, so it is recognised by its class name among the
    // box's direct children. Asking box->view() instead would not do, since that call builds the
    // popup it is meant to detect.
    for (const QObject* child : box->children())
        if (qstrcmp(child->metaObject()->className(), "QComboBoxPrivateContainer") == 0)
            return true;
    return false;
}

// One row of the table below, filled by position, so the order of the fields matters to each case.
struct HintCase {
    const char* name;
    int characters;
    QStringList items;
    bool icon;
    QString placeholder;
    QSize icon_size; // empty: the style's
    int point_size;  // 0: the window's
};

// GoogleTest finds this by argument lookup and prints a failing case by its name instead of its
// bytes.
void PrintTo(const HintCase& c, std::ostream* os) {
    *os << c.name;
}

class SizedComboHints : public ::testing::TestWithParam<HintCase> {};

// Gives a SizedCombo and a plain QComboBox the same contents, font and icon size, then sizes one
// by size_to_characters and the other by Qt's own policy. Qt's answer is the expected value, so no
// pixel counts are written down.
TEST_P(SizedComboHints, AreThoseOfTheMinimumContentsPolicy) {
    const HintCase& c = GetParam();
    // Size hints come from the style, so it is chosen before any widget exists.
    ui_kit::select_fusion_style();
    QWidget host;
    auto* lay = new QVBoxLayout(&host);
    auto* sized = new SizedCombo(&host);
    auto* plain = new QComboBox(&host);
    QPixmap square(12, 12);
    square.fill(Qt::red);
    // The cast gives both pointers one type, without which the braced list has no element type to
    // deduce.
    for (QComboBox* box : {static_cast<QComboBox*>(sized), plain}) {
        for (const QString& item : c.items) {
            if (c.icon)
                box->addItem(QIcon(square), item);
            else
                box->addItem(item);
        }
        box->setPlaceholderText(c.placeholder);
        // A default QSize is -1 by -1 and counts as empty, so cases giving {} keep the style's
        // icon size.
        if (!c.icon_size.isEmpty())
            box->setIconSize(c.icon_size);
        if (c.point_size > 0) {
            QFont f = box->font();
            f.setPointSize(c.point_size);
            box->setFont(f);
        }
        lay->addWidget(box);
    }
    sized->size_to_characters(c.characters);
    plain->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    plain->setMinimumContentsLength(c.characters);
    // Showing the host makes the layout hand out real geometry, so size() below compares what the
    // boxes get as well as what they ask for.
    host.show();
    QApplication::processEvents();
    EXPECT_EQ(sized->sizeHint(), plain->sizeHint());
    EXPECT_EQ(sized->minimumSizeHint(), plain->minimumSizeHint());
    EXPECT_EQ(sized->size(), plain->size());
}

// About fifty characters, well over the 16, 4 and 0 asked for in the cases that use it, so a width
// taken from the text would show.
const QString LONG_ITEM = QStringLiteral("Diện tích da tổn thương tính bằng bàn tay người bị");

INSTANTIATE_TEST_SUITE_P(
    Cases, SizedComboHints,
    ::testing::Values(
        HintCase{"short_items", 16, {QStringLiteral("Nam"), QStringLiteral("Nữ")}, false, {}, {}, 0},
        HintCase{"item_longer_than_the_characters", 16, {LONG_ITEM}, false, {}, {}, 0},
        HintCase{"no_characters", 0, {LONG_ITEM}, false, {}, {}, 0},
        HintCase{"items_with_icons", 16, {QStringLiteral("Vùng mặt")}, true, {}, {}, 0},
        HintCase{"long_placeholder", 4, {}, false, LONG_ITEM, {}, 0},
        HintCase{"large_icons", 10, {QStringLiteral("Vùng cổ")}, true, {}, QSize(40, 40), 0},
        HintCase{"large_font", 16, {QStringLiteral("Vùng khác")}, false, {}, {}, 20}),
    [](const ::testing::TestParamInfo<HintCase>& param) { return std::string(param.param.name); });

// Unsized, the box is a plain combo box.
TEST(SizedCombo, UnsizedKeepsTheDefaultHints) {
    QWidget host;
    auto* lay = new QVBoxLayout(&host);
    auto* sized = new SizedCombo(&host);
    auto* plain = new QComboBox(&host);
    for (QComboBox* box : {static_cast<QComboBox*>(sized), plain}) {
        box->addItem(LONG_ITEM);
        lay->addWidget(box);
    }
    // By default a combo box fits its contents when first shown, so the hints are compared after
    // this.
    host.show();
    EXPECT_FALSE(sized->sized_to_characters());
    EXPECT_EQ(sized->sizeHint(), plain->sizeHint());
    EXPECT_EQ(sized->minimumSizeHint(), plain->minimumSizeHint());
}

// The window's boxes make their popups only when opened, and open by Alt+Down and F4.
TEST(SizedCombo, TheWindowsBoxesMakeTheirPopupsWhenOpened) {
    test_support::ScriptedDialogs dialogs;
    rate_cards::MeasuredRatesWindow window(
        nullptr, [](const QString&, const annex::Citation&, const case_model::InjuryNotes&) { return 0; },
        {}, [] { return false; });
    window.show();
    QApplication::processEvents();
    const QList<QComboBox*> boxes = window.findChildren<QComboBox*>();
    // Keeps the loop below from passing on an empty list, and boxes.first() from having nothing to
    // return.
    ASSERT_GE(boxes.size(), 5);
    for (QComboBox* box : boxes) {
        SCOPED_TRACE(box->objectName().toStdString());
        auto* sized = qobject_cast<SizedCombo*>(box);
        ASSERT_NE(sized, nullptr);
        EXPECT_TRUE(sized->sized_to_characters());
        EXPECT_FALSE(has_popup(box));
    }
    // hidePopup only hides the list, so the second round finds the one Alt+Down built; for F4 it
    // is the view's visibility that tells.
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Down, Qt::AltModifier}, std::pair{Qt::Key_F4, Qt::NoModifier}}) {
        QComboBox* box = boxes.first();
        box->setFocus();
        QTest::keyClick(box, key, modifiers);
        ASSERT_TRUE(box->view()->isVisible()) << key;
        EXPECT_TRUE(has_popup(box));
        box->hidePopup();
    }
}

} // namespace
