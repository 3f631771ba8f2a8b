/*
 * Fills in the scar, skin and item cards of the measured-rates window, presses their buttons and
 * checks the rate, citation and notes that reach the grid. The window knows its surroundings
 * through callbacks: one takes a row and answers with its position or -1, another tells whether
 * the case is assessed on records. A test sets fields, presses a button of one card, then reads
 * `added`, the result label and `dialogs.shown`. Both lists grow during a test, so a later count
 * includes the earlier presses. The last tests cover accessible names and keyboard focus.
 */
#include "rate_cards/rate_cards.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "rate_cards/burn_tick_chart.h"
#include "rate_cards/measured_rates_window.h"
#include "rules/burn_rates.h"
#include "rules/scar.h"
#include "support/scripted_dialogs.h"

namespace {

using rate_cards::MeasuredRatesWindow;

// One call of the window's add callback, copied so that it can still be checked after the card has
// gone on to another calculation.
struct Added {
    QString text;
    annex::Citation citation;
    case_model::InjuryNotes notes;
};

// The window with a grid of `free` empty fields that records what goes into it.
class RateCardsTest : public ::testing::Test {
protected:
    // The window comes last among the members: its callbacks use the ones above it, which are
    // therefore built before it and destroyed after it.
    test_support::ScriptedDialogs dialogs;
    std::vector<Added> added;
    int free = 5;
    bool on_records = false; // the case switch of the main window
    MeasuredRatesWindow window{nullptr,
                               [this](const QString& text, const annex::Citation& citation,
                                      const case_model::InjuryNotes& notes) {
                                   // -1 tells the card that the grid is full; otherwise the answer
                                   // is the index of the row just filled, counted from 0.
                                   if (free == 0)
                                       return -1;
                                   --free;
                                   added.push_back({text, citation, notes});
                                   return static_cast<int>(added.size()) - 1;
                               },
                               {},
                               [this] {
                                   // Read at the time of the call, so a test can change the flag
                                   // between two presses.
                                   return on_records;
                               }};

    // Searches the whole window, so an object name has to be unique across the cards.
    template <typename T> T* child(const char* name) {
        T* found = window.findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Takes the card because several cards have a button with the same caption. The click is a
    // real mouse event, which a disabled button would ignore.
    void press(QWidget* card, const QString& text) {
        for (QAbstractButton* b : card->findChildren<QAbstractButton*>()) {
            if (b->text() == text) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        }
        ADD_FAILURE() << "no button " << text.toStdString();
    }
    void set(const char* name, const char* text) {
        // Replaces the whole text. Setting it from code does not send the signal for typed text,
        // so the card has to react to the changed text or read the field when pressed.
        child<QLineEdit>(name)->setText(QString::fromUtf8(text));
    }
    // Chooses a combo box's entry by what it stands for, wherever it stands in the list.
    void choose(const char* name, int data) {
        auto* box = child<QComboBox>(name);
        const int index = box->findData(data);
        // Returns from this helper only. The test goes on with the old entry and is marked as
        // failed.
        ASSERT_GE(index, 0) << name << " has no entry for " << data;
        box->setCurrentIndex(index);
    }
};

TEST_F(RateCardsTest, ScarCardPutsTheFactoredRateWithItsCitationIntoTheGrid) {
    set("scar_length", "6");
    set("scar_width", "0,4"); // "trên 5cm nhưng chiều rộng nhỏ hơn 0,5cm": medium
    child<QComboBox>("scar_region")->setCurrentIndex(1); // face
    press(window.scar_card(), QStringLiteral("Thêm vào bảng"));
    ASSERT_EQ(added.size(), 1u);
    // The medium scar's rate 2 times the face factor 3. The citation keeps the 2 as its base
    // value, so the grid can show how the 6 came about.
    EXPECT_EQ(added[0].text, "6");
    EXPECT_EQ(annex::citation_place(added[0].citation), "Chương 8, mục I.2 × 3 (vùng mặt)");
    EXPECT_EQ(added[0].citation.base_value, "2");
    EXPECT_EQ(added[0].citation.item_id, "8.I.2");
    const QString shown = child<QLabel>("scar_result")->text();
    EXPECT_TRUE(shown.contains("Sẹo trung bình")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("2 × 3 = 6")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("cm")) << shown.toStdString();
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(RateCardsTest, ManySimilarScarsFollowMucSix) {
    set("scar_length", "2");
    set("scar_width", "0,2");
    child<QSpinBox>("scar_count")->setValue(31);
    // The overlap choice is closed once the card rates a group of scars.
    EXPECT_FALSE(child<QCheckBox>("scar_overlap")->isEnabled());
    press(window.scar_card(), QStringLiteral("Thêm vào bảng"));
    ASSERT_EQ(added.size(), 1u);
    // 31 scars are 11 beyond 20, which hold two full fives; the odd one adds nothing.
    EXPECT_EQ(added[0].text, "3"); // 1 + two full fives beyond 20
    EXPECT_EQ(added[0].citation.code, "VI.2");
}

TEST_F(RateCardsTest, ManySmallFaceScarsKeepTheFaceFactor) {
    set("scar_length", "2");
    set("scar_width", "0,2");
    // Exactly 20 is the edge of the first rule: no five is complete beyond it, so the base stays 1
    // and the citation is VI.1, not VI.2.
    child<QSpinBox>("scar_count")->setValue(20);
    ASSERT_TRUE(child<QComboBox>("scar_region")->isEnabled());
    choose("scar_region", static_cast<int>(rules::ScarRegion::Face));
    press(window.scar_card(), QStringLiteral("Thêm vào bảng"));
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].text, "3"); // as one small face scar: 1 × 3
    EXPECT_EQ(added[0].citation.code, "VI.1");
    EXPECT_EQ(added[0].citation.factor_text, "× 3 (vùng mặt)");
    // The count goes into the description, while the measurements are those of a single scar.
    EXPECT_EQ(added[0].notes.description, "20 sẹo nhỏ tương tự, vùng mặt");
    EXPECT_TRUE(added[0].notes.measurements.startsWith("dài 2 cm, rộng 0,2 cm, vùng mặt"))
        << added[0].notes.measurements.toStdString();
}

TEST_F(RateCardsTest, SeveralMediumScarsAreRefusedAsAGroup) {
    set("scar_length", "4");
    set("scar_width", "0,4");
    // With a width of 0,4 cm these scars are not small, and the group rule used in the two tests
    // above does not take them.
    child<QSpinBox>("scar_count")->setValue(3);
    press(window.scar_card(), QStringLiteral("Thêm vào bảng"));
    EXPECT_TRUE(added.empty());
    // The refusal is one error message naming the article to use, and no row is added, not even
    // for a single scar.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, ui_kit::MessageKind::Error);
    EXPECT_TRUE(dialogs.shown[0].text.contains("Điều 4")) << dialogs.shown[0].text.toStdString();
}

TEST_F(RateCardsTest, TheLongerMeasureIsTheLengthAndTheCardSaysSo) {
    // The same scar entered both ways round; `said` tells whether the card has to mention that it
    // swapped the measures.
    const struct {
        const char* length;
        const char* width;
        bool said;
    } cases[] = {{"4", "0,2", false}, {"0,2", "4", true}};
    for (const auto& c : cases) {
        set("scar_length", c.length);
        set("scar_width", c.width);
        choose("scar_region", static_cast<int>(rules::ScarRegion::Face));
        press(window.scar_card(), QStringLiteral("Thêm vào bảng"));
        const QString shown = child<QLabel>("scar_result")->text();
        EXPECT_TRUE(shown.contains("dài 4 cm × rộng 0,2 cm")) << shown.toStdString();
        // Checked for both values, so a notice that appeared without a swap would fail as well.
        EXPECT_EQ(shown.contains("được lấy làm chiều dài"), c.said) << shown.toStdString();
    }
    ASSERT_EQ(added.size(), 2u);
    // "dưới 3cm" fails, the width 0,2 cm is small: the class below medium, 1 × 3.
    EXPECT_EQ(added[0].text, added[1].text);
    EXPECT_EQ(added[1].text, "3");
}

TEST_F(RateCardsTest, BadSizesAndAFullGridAreToldAndAddNothing) {
    set("scar_length", "abc");
    press(window.scar_card(), QStringLiteral("Thêm vào bảng"));
    set("scar_length", "4");
    set("scar_width", "0");
    press(window.scar_card(), QStringLiteral("Thêm vào bảng"));
    EXPECT_TRUE(added.empty());
    // One message for text that is no number and one for a width of 0, which is a number but not
    // positive.
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].kind, ui_kit::MessageKind::Error);
    EXPECT_EQ(dialogs.shown[1].text, "Chiều rộng sẹo (cm) phải là số dương.");

    // From now on the callback answers -1. The sizes are made valid again, so the full grid is the
    // only reason left for a message.
    free = 0;
    set("scar_width", "0,4");
    press(window.scar_card(), QStringLiteral("Thêm vào bảng"));
    ASSERT_EQ(dialogs.shown.size(), 3u);
    // A warning, not an error: the calculation was right and only the place for it is lacking.
    EXPECT_EQ(dialogs.shown[2].kind, ui_kit::MessageKind::Warning);
    EXPECT_EQ(dialogs.shown[2].title, "Bảng đã đầy");
}

TEST_F(RateCardsTest, SkinCardFromPalmsCombinesEveryFurtherPercent) {
    child<QComboBox>("skin_method")->setCurrentIndex(1);
    // isVisibleTo() tells what would be seen if the window were shown, so the test need not show
    // it.
    EXPECT_TRUE(child<QLineEdit>("skin_palms")->isVisibleTo(&window));
    EXPECT_FALSE(child<QLineEdit>("skin_area")->isVisibleTo(&window));
    set("skin_palms", "3");
    press(window.skin_card(), QStringLiteral("Thêm vào bảng"));
    ASSERT_EQ(added.size(), 1u);
    // Each further percent takes 1 % of what is left: 1, then 1 + 0.99 = 1.99, then 1.99 + 0.9801
    // cut to 2.97.
    EXPECT_EQ(added[0].text, "2.97");
    EXPECT_EQ(annex::citation_place(added[0].citation), "Chương 9, mục I.2");
    const QString shown = child<QLabel>("skin_result")->text();
    EXPECT_TRUE(shown.contains("T3 = (100 − 1.99) × 1 / 100 = 0.9801 → 2.97"))
        << shown.toStdString();
}

TEST_F(RateCardsTest, SkinGraftDonorScarsAddTheirPercentsPlainly) {
    child<QComboBox>("skin_method")->setCurrentIndex(1);
    choose("skin_item", static_cast<int>(rules::BurnItem::GraftDonor)); // Chương 8 mục IV
    set("skin_palms", "3");
    press(window.skin_card(), QStringLiteral("Thêm vào bảng"));
    ASSERT_EQ(added.size(), 1u);
    // Three values of 1 added up give 3, where combining them as in the test above would give
    // 2.97.
    EXPECT_EQ(added[0].text, "3");
    EXPECT_EQ(annex::citation_place(added[0].citation), "Chương 8, mục IV.2");
    // The working must show no combining step either, since a reader would take it for the method
    // used.
    EXPECT_FALSE(child<QLabel>("skin_result")->text().contains("T2 ="));
}

TEST_F(RateCardsTest, APartOfAPercentNeedsTheAssessorsConfirmation) {
    child<QComboBox>("skin_method")->setCurrentIndex(1);
    choose("skin_item", static_cast<int>(rules::BurnItem::Pigmented)); // II: 2 % per percent
    set("skin_palms", "2,5");
    child<QComboBox>("skin_part_rule")->setCurrentIndex(2); // proportional
    // All the numbers are valid at this press; only the confirmation is lacking, so nothing is
    // added.
    press(window.skin_card(), QStringLiteral("Thêm vào bảng"));
    EXPECT_TRUE(added.empty());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, "Xác nhận cách tính phần lẻ");

    child<QCheckBox>("skin_part_confirmed")->setChecked(true);
    press(window.skin_card(), QStringLiteral("Thêm vào bảng"));
    ASSERT_EQ(added.size(), 1u);
    // The first percent gives 2, the second 2 % of the remaining 98, or 1.96, making 3.96. The
    // half percent gives 1 % of 96.04, or 0.9604, and 4.9204 is cut to 4.92.
    EXPECT_EQ(added[0].text, "4.92");
    EXPECT_EQ(added[0].citation.code, "II.2");
    // Another choice must be confirmed again.
    child<QComboBox>("skin_part_rule")->setCurrentIndex(1);
    EXPECT_FALSE(child<QCheckBox>("skin_part_confirmed")->isChecked());
}

TEST_F(RateCardsTest, SkinCardFromAMeasuredAreaUsesMosteller) {
    child<QComboBox>("skin_method")->setCurrentIndex(2);
    set("skin_area", "200"); // of 2 m² (180 cm, 80 kg): 1 %
    set("skin_height", "180");
    set("skin_weight", "80");
    press(window.skin_card(), QStringLiteral("Thêm vào bảng"));
    ASSERT_EQ(added.size(), 1u);
    // The body surface is the root of 180 × 80 / 3600, which is 2 m² or 20000 cm², so 200 cm² is 1
    // %.
    EXPECT_EQ(added[0].text, "1");
    EXPECT_EQ(added[0].citation.code, "I.1");
    EXPECT_TRUE(child<QLabel>("skin_result")->text().contains("2,00 m²"));

    set("skin_area", "20001");
    press(window.skin_card(), QStringLiteral("Thêm vào bảng"));
    // 20001 cm² is one more than the whole body has. It is refused with an error, and the earlier
    // row stays the only one.
    EXPECT_EQ(added.size(), 1u);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, ui_kit::MessageKind::Error);
}

TEST_F(RateCardsTest, SkinCardReadsTheTickedChart) {
    // No method is chosen here: the ticked chart is the one the card starts with.
    rate_cards::BurnTickChart* chart = window.tick_panel()->chart();
    chart->set_ticked(1, true); // front trunk, 18 % by the rule of nines
    chart->set_ticked(2, true); // an arm's front, 4,5 %
    EXPECT_EQ(child<QLabel>("tick_total")->text(), "Tổng: 22,5 % diện tích cơ thể");
    // The half percent has to be confirmed even though the rule in force then ignores it.
    child<QCheckBox>("skin_part_confirmed")->setChecked(true);
    press(window.skin_card(), QStringLiteral("Thêm vào bảng"));
    // Without cutting, the formula gives about 19.84. Dropping the digits after the second at
    // every step lowers it to the value below, so rounding only once at the end would change the
    // result.
    ASSERT_EQ(added.size(), 1u);
    // 22,5 %: 1 and 21 further whole percents (22 values of 1), the half ignored:
    // 100 − 100 × 0.99^22 cut at each step.
    EXPECT_EQ(added[0].text, "19.77");
    // On the Lund and Browder scale for a newborn the trunk's front is 13 %.
    child<QComboBox>("tick_scale")->setCurrentIndex(1);
    // The ticks outlast the change of scale and are only weighed anew: 13 for the trunk and 4,75
    // for the arm.
    EXPECT_EQ(child<QLabel>("tick_total")->text(), "Tổng: 17,75 % diện tích cơ thể");
}

TEST_F(RateCardsTest, SkinCardRatesAFaceOrNeckScarByChapterNineSectionThree) {
    child<QComboBox>("skin_method")->setCurrentIndex(1); // palms
    child<QComboBox>("skin_item")->setCurrentIndex(3);   // III.1, face and neck
    EXPECT_TRUE(child<QLineEdit>("skin_rate")->isVisibleTo(&window));
    const auto labels = window.skin_card()->findChildren<QLabel*>();
    // Looks for the label by the field it is tied to, as the keyboard shortcut and screen readers
    // do. The & in its text marks the shortcut letter.
    const auto buddy = std::find_if(labels.begin(), labels.end(), [this](QLabel* label) {
        return label->buddy() == child<QLineEdit>("skin_rate");
    });
    ASSERT_NE(buddy, labels.end());
    EXPECT_EQ((*buddy)->text(), "Tỷ lệ chọn trong &khung:");
    // This section rates by bands of area with a range for each, so a part of a percent needs no
    // rule.
    EXPECT_FALSE(child<QComboBox>("skin_part_rule")->isEnabled());
    set("skin_palms", "2"); // 2 %: "từ 1% đến dưới 3%", 11-15
    set("skin_rate", "");
    press(window.skin_card(), QStringLiteral("Thêm vào bảng"));
    set("skin_rate", "16");
    press(window.skin_card(), QStringLiteral("Thêm vào bảng"));
    EXPECT_TRUE(added.empty());
    // An empty rate and one above the range each gave a message; 16 is one past the upper end.
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].text, "Hãy nhập tỷ lệ chọn trong khung 11-15% của mục III.1.2.");
    set("skin_rate", "13");
    press(window.skin_card(), QStringLiteral("Thêm vào bảng"));
    // On records the chosen 13 gives way to the lowest, 11.
    on_records = true;
    press(window.skin_card(), QStringLiteral("Thêm vào bảng"));
    // 3 palms: "từ 3% diện tích cơ thể trở lên", one rate, 21.
    set("skin_palms", "3");
    on_records = false;
    set("skin_rate", "");
    // The rate field is empty again, yet this press succeeds: a band with a single rate leaves
    // nothing to choose.
    press(window.skin_card(), QStringLiteral("Thêm vào bảng"));
    EXPECT_EQ(dialogs.shown.size(), 2u);
    // One row each from the choice of 13, the assessment on records and the band with one rate.
    ASSERT_EQ(added.size(), 3u);
    EXPECT_EQ(added[0].text, "13");
    EXPECT_EQ(added[0].citation.item_id, "9.III.1.2");
    EXPECT_EQ(added[0].citation.rate_text, "11-15");
    EXPECT_EQ(added[1].text, "11");
    EXPECT_EQ(added[2].text, "21");
    EXPECT_EQ(added[2].citation.code, "III.1.3");
    EXPECT_TRUE(child<QLabel>("skin_result")->text().contains("mục III.1.3"));
    child<QComboBox>("skin_item")->setCurrentIndex(0);
    EXPECT_FALSE(child<QLineEdit>("skin_rate")->isVisibleTo(&window));
}

TEST_F(RateCardsTest, ItemCardAppliesRecordsLostFunctionAndAgeToAnAnnexItem) {
    set("item_id", "5.IX.2.1.2"); // "Mất hoàn toàn", 21 - 25, under the age note of mục IX
    set("item_rate", "");
    press(window.item_card(), QStringLiteral("Tìm mục"));
    // The lookup fills in the lowest rate of the range as a starting value, which the test then
    // replaces.
    EXPECT_EQ(child<QLineEdit>("item_rate")->text(), "21");
    ASSERT_TRUE(child<QSpinBox>("item_age")->isEnabled());
    set("item_rate", "24");
    child<QSpinBox>("item_age")->setValue(60); // "Từ 55 tuổi trở lên: Trừ 50%"
    press(window.item_card(), QStringLiteral("Thêm vào bảng"));
    // The card's box follows the case and cannot be set on its own.
    EXPECT_FALSE(child<QCheckBox>("item_on_records")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>("item_on_records")->isChecked());
    on_records = true;
    child<QCheckBox>("item_lost_function")->setChecked(true);
    press(window.item_card(), QStringLiteral("Thêm vào bảng"));
    EXPECT_TRUE(dialogs.shown.empty());
    ASSERT_EQ(added.size(), 2u);
    // The chosen 24 less half for the age; the citation keeps 24 as the base.
    EXPECT_EQ(added[0].text, "12");
    EXPECT_EQ(added[0].citation.item_id, "5.IX.2.1.2");
    EXPECT_EQ(added[0].citation.base_value, "24");
    // On records 21, then 21 × 0.3 = 6.3, then 6.3 × 0.5 = 3.15.
    EXPECT_EQ(added[1].text, "3.15");
    // The field still says 24. On records the lowest rate of the range takes its place before the
    // other factors are applied, and the citation names the rate really used.
    EXPECT_EQ(added[1].citation.base_value, "21");
    EXPECT_TRUE(child<QLabel>("item_result")->text().contains("Giám định trên hồ sơ"));
    // Pressing the button read the case switch again and brought the box into line with it.
    EXPECT_TRUE(child<QCheckBox>("item_on_records")->isChecked());
    on_records = false;
    // Brings the box into line with the case at once, with no calculation needed.
    window.sync_records();
    EXPECT_FALSE(child<QCheckBox>("item_on_records")->isChecked());

    // An item the age rule does not name keeps its age field closed.
    set("item_id", "7.III.1.2");
    press(window.item_card(), QStringLiteral("Tìm mục"));
    EXPECT_FALSE(child<QSpinBox>("item_age")->isEnabled());
}

TEST_F(RateCardsTest, TheSkinCardPicksItsEntriesByWhatTheyStandFor) {
    // Whatever order the lists show (a translation may sort them), the entry chosen decides.
    auto* items = child<QComboBox>("skin_item");
    auto* methods = child<QComboBox>("skin_method");
    // Sorting the model moves the entries, so a card that took its choice from a row number would
    // now use the wrong method or item.
    items->model()->sort(0, Qt::DescendingOrder);
    methods->model()->sort(0, Qt::DescendingOrder);
    choose("skin_method", static_cast<int>(rate_cards::SkinAreaCard::Method::Palms));
    EXPECT_TRUE(child<QLineEdit>("skin_palms")->isVisibleTo(&window));
    set("skin_palms", "3");
    choose("skin_item", static_cast<int>(rules::BurnItem::GraftDonor));
    press(window.skin_card(), QStringLiteral("Thêm vào bảng"));
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].citation.chapter, 8);
    // The citation, the description and the measurements all have to follow the entry chosen, not
    // its old place.
    EXPECT_TRUE(added[0].citation.code.startsWith("IV")) << added[0].citation.code.toStdString();
    EXPECT_EQ(added[0].notes.description, rules::burn_item_name(rules::BurnItem::GraftDonor));
    EXPECT_TRUE(added[0].notes.measurements.contains("3 lòng bàn tay"))
        << added[0].notes.measurements.toStdString();
}

TEST_F(RateCardsTest, ItemCardTakesAgeAndSexFromTheCaseAndNamesTheNote) {
    rules::Person person{35, rules::Sex::Female};
    // The callback holds a reference to `person`, so the new value assigned further down is seen
    // at the next lookup.
    window.set_case_person([&person] { return person; });
    // Cắt tử cung hoàn toàn, 46 - 50, under the note of mục VIII.
    set("item_id", "5.VIII.5");
    set("item_rate", "48");
    // No lookup was pressed first; adding finds the item and takes over the age by itself.
    press(window.item_card(), QStringLiteral("Thêm vào bảng"));
    ASSERT_EQ(added.size(), 1u) << (dialogs.shown.empty() ? "" : dialogs.shown[0].text.toStdString());
    EXPECT_EQ(child<QSpinBox>("item_age")->value(), 35);
    // 48 and half of it again. The result may leave the item's range of 46 to 50, because the
    // range limits the chosen rate and not the rate after the age note.
    EXPECT_EQ(added[0].text, "72");
    EXPECT_TRUE(added[0].citation.factor_text.contains(
        "ghi chú mục VIII: Từ 40 tuổi trở xuống: Cộng thêm 50% tỷ lệ % TTCT."))
        << added[0].citation.factor_text.toStdString();
    EXPECT_TRUE(child<QLabel>("item_result")->text().contains("48 × 1.5 = 72"));
    EXPECT_EQ(added[0].notes.description, "Cắt tử cung hoàn toàn");

    // Mục VI between 55 and 64 needs the sex: a man of 60 keeps his rate.
    person = {60, rules::Sex::Unknown};
    set("item_id", "5.VI.1.2");
    press(window.item_card(), QStringLiteral("Tìm mục"));
    EXPECT_EQ(child<QSpinBox>("item_age")->value(), 60);
    // Set on purpose, so that the refusal does not hang on what the lookup put there.
    choose("item_sex", static_cast<int>(rules::Sex::Unknown));
    set("item_rate", "18");
    press(window.item_card(), QStringLiteral("Thêm vào bảng"));
    // With the sex unknown the rule cannot be decided, so the card asks for it and adds nothing.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].text.contains("giới tính"));
    choose("item_sex", static_cast<int>(rules::Sex::Male));
    press(window.item_card(), QStringLiteral("Thêm vào bảng"));
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[1].text, "18");
}

TEST_F(RateCardsTest, ItemCardGivesAScarItemItsRegion) {
    set("item_id", "8.I.2");
    press(window.item_card(), QStringLiteral("Tìm mục"));
    // An enabled region box is the precondition for the choice below; the lookup opens it for a
    // scar item and closes it for the item at the end.
    ASSERT_TRUE(child<QComboBox>("item_region")->isEnabled());
    choose("item_region", static_cast<int>(rules::ScarRegion::Face));
    press(window.item_card(), QStringLiteral("Thêm vào bảng"));
    ASSERT_EQ(added.size(), 1u);
    // No rate is typed: the lookup supplies the item's 2, and the face makes it 6, the same result
    // and citation as the scar card gives.
    EXPECT_EQ(added[0].text, "6");
    EXPECT_EQ(annex::citation_place(added[0].citation), "Chương 8, mục I.2 × 3 (vùng mặt)");
    EXPECT_EQ(added[0].notes.measurements, "hệ số: × 3 (vùng mặt)");
    set("item_id", "7.III.1.2");
    press(window.item_card(), QStringLiteral("Tìm mục"));
    EXPECT_FALSE(child<QComboBox>("item_region")->isEnabled());
}

TEST_F(RateCardsTest, ItemCardRefusesUnknownItemsAndRatesOutsideTheRange) {
    set("item_id", "7.XCIX.1");
    press(window.item_card(), QStringLiteral("Thêm vào bảng"));
    set("item_id", "7.III.1.2");
    set("item_rate", "70");
    press(window.item_card(), QStringLiteral("Thêm vào bảng"));
    EXPECT_TRUE(added.empty());
    // The unknown code and the rate of 70 are refused one by one, each with its own message.
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].text, "Không tìm thấy mục 7.XCIX.1 trong phụ lục.");
    EXPECT_TRUE(dialogs.shown[1].text.startsWith("Tỷ lệ chọn phải nằm trong khung"));
}

TEST_F(RateCardsTest, EveryControlIsNamedAndReachableByTab) {
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // Goes by widget type, so a control added to the window later is checked without a change
        // here.
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                             qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                             qobject_cast<rate_cards::BurnTickChart*>(w);
        // Leaves out the inner parts of combined controls, such as the line edit of a spin box;
        // the outer control has the name and the place in the tab order.
        if (!control || qobject_cast<QLineEdit*>(w->parentWidget()) ||
            qobject_cast<QAbstractSpinBox*>(w->parentWidget()) ||
            qobject_cast<QComboBox*>(w->parentWidget()))
            continue;
        // A button without a name of its own is read by its caption, so its text counts. For the
        // other kinds a name has to be set.
        const QString name = w->accessibleName().isEmpty() && qobject_cast<QAbstractButton*>(w)
                                 ? qobject_cast<QAbstractButton*>(w)->text()
                                 : w->accessibleName();
        EXPECT_FALSE(name.isEmpty())
            << w->metaObject()->className() << " " << w->objectName().toStdString();
        // Focus policies are sets of bits; testing for Tab also accepts those that take a click or
        // the wheel as well.
        EXPECT_TRUE(w->focusPolicy() & Qt::TabFocus)
            << w->metaObject()->className() << " " << w->objectName().toStdString();
    }
}

TEST_F(RateCardsTest, ScreenReadersSeeAFrameNamedByTheTitle) {
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(&window);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->role(), QAccessible::Window);
    EXPECT_EQ(frame->text(QAccessible::Name), QStringLiteral("SẸO VÀ DIỆN TÍCH DA"));
}

TEST_F(RateCardsTest, ScreenReadersReadEachCardsResultItself) {
    // Only the scar card is computed, so the loop meets one real result and two labels as they
    // were at the start.
    press(window.scar_card(), QStringLiteral("TÍNH"));
    for (const char* name : {"scar_result", "skin_result", "item_result"}) {
        QLabel* result = child<QLabel>(name);
        ASSERT_NE(result, nullptr);
        // A fixed accessible name would hide the result from a screen reader, so the name has to
        // be the label's present text.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(result)->text(QAccessible::Name),
                  result->text())
            << name;
    }
    EXPECT_TRUE(child<QLabel>("scar_result")->text().startsWith(QStringLiteral("Sẹo")));
}

} // namespace
