/*
 * Checks the way from a scar's measurements to its rate. The two measures are put in order, the
 * longer as the length, and give one of three classes, worth 1, 2 and 3. scar_value multiplies
 * that by the region, 3 for the face and 2 for the neck, and writes the step into the citation and
 * the working. many_scars_value does the same for a group of small scars, after adding one for
 * every full five beyond twenty. Sizes, counts and classes that the rules do not cover throw.
 */
#include "rules/scar.h"

#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

namespace {

using rules::ScarClass;
using rules::ScarRegion;

// The sentence takes no part in the comparison; it is printed on failure, so the reader sees which
// rule was broken.
struct ScarCase {
    double length_cm;
    double width_cm;
    ScarClass expected;
    const char* sentence; // the sentence of Chương 8, "Nguyên tắc" 1, the case comes from
};

constexpr const char* SMALL = "Sẹo nhỏ: Chiều dài dưới 3cm và chiều rộng dưới 0,3cm.";
constexpr const char* MEDIUM =
    "Sẹo trung bình: Chiều dài từ 3cm đến 5cm và chiều rộng từ 0,3cm đến 0,5cm.";
constexpr const char* LARGE = "Sẹo lớn: Chiều dài trên 5cm và chiều rộng trên 0,5cm.";
constexpr const char* BELOW = "Nếu sẹo có kích thước không đạt tiêu chí chiều dài hoặc chiều "
                              "rộng thì tính tỷ lệ % TTCT ở mức nhỏ hơn liền kề.";
constexpr const char* EXAMPLE = "Ví dụ: Sẹo có chiều dài trên 5cm nhưng chiều rộng nhỏ hơn "
                                "0,5cm: Tính tỷ lệ % TTCT như sẹo trung bình.";

// Length and width each point to a class. Where they differ, the scar takes the class just below
// the higher one, which is not always the lower of the two: 6.0 × 0.2 has a large length and a
// small width and is still medium.
const ScarCase CASES[] = {
    // Inside each class.
    {2.0, 0.2, ScarClass::Small, SMALL},
    {4.0, 0.4, ScarClass::Medium, MEDIUM},
    {7.0, 1.0, ScarClass::Large, LARGE},
    // The borders: "dưới 3cm", "từ 3cm đến 5cm", "trên 5cm".
    {2.99, 0.29, ScarClass::Small, SMALL},
    {3.0, 0.3, ScarClass::Medium, MEDIUM},
    {5.0, 0.5, ScarClass::Medium, MEDIUM},
    {3.0, 0.5, ScarClass::Medium, MEDIUM},
    {5.0, 0.3, ScarClass::Medium, MEDIUM},
    {5.01, 0.51, ScarClass::Large, LARGE},
    // One criterion met, the other not: the class just below.
    {5.0, 0.6, ScarClass::Medium, BELOW},   // width large, length "đến 5cm": medium
    {6.0, 0.5, ScarClass::Medium, EXAMPLE}, // length "trên 5cm", width 0,5 cm is no "trên 0,5cm"
    {6.0, 0.4, ScarClass::Medium, EXAMPLE},
    {6.0, 0.2, ScarClass::Medium,
     EXAMPLE}, // "chiều rộng nhỏ hơn 0,5cm" holds for any smaller width
    {3.0, 0.29, ScarClass::Small, BELOW}, // length medium, width "dưới 0,3cm"
    {2.99, 0.3, ScarClass::Small, BELOW}, // width medium, length "dưới 3cm"
    {2.0, 0.6, ScarClass::Medium, BELOW}, // width large, length small
};

TEST(ScarClassTest, FollowsTheSizeSentencesAtEveryBorder) {
    for (const ScarCase& c : CASES) {
        EXPECT_EQ(rules::scar_class(c.length_cm, c.width_cm), c.expected)
            << c.length_cm << " cm × " << c.width_cm << " cm — " << c.sentence;
    }
}

TEST(ScarClassTest, TheLongerMeasureIsTheLengthWhicheverFieldHoldsIt) {
    const struct {
        double typed_length;
        double typed_width;
        double length;
        double width;
        bool swapped;
        // Taken as typed, 0.2 × 4.0 would be a small length with a large width, hence medium. Put
        // in order it is 4.0 × 0.2, a medium length with a small width, hence small. Two equal
        // measures do not count as swapped.
        ScarClass expected;
    } cases[] = {
        {4.0, 0.2, 4.0, 0.2, false, ScarClass::Small},
        {0.2, 4.0, 4.0, 0.2, true, ScarClass::Small},
        {0.4, 4.0, 4.0, 0.4, true, ScarClass::Medium},
        {1.0, 7.0, 7.0, 1.0, true, ScarClass::Large},
        {0.5, 0.5, 0.5, 0.5, false, ScarClass::Small},
    };
    for (const auto& c : cases) {
        const rules::ScarSize size = rules::scar_size(c.typed_length, c.typed_width);
        EXPECT_EQ(size.length_cm, c.length) << c.typed_length << " × " << c.typed_width;
        EXPECT_EQ(size.width_cm, c.width) << c.typed_length << " × " << c.typed_width;
        EXPECT_EQ(size.swapped, c.swapped) << c.typed_length << " × " << c.typed_width;
        // scar_class is given the typed order, so it must sort the measures itself and not rely on
        // the caller having done it.
        EXPECT_EQ(rules::scar_class(c.typed_length, c.typed_width), c.expected)
            << c.typed_length << " × " << c.typed_width;
    }
}

TEST(ScarClassTest, RefusesSizesThatAreNoMeasurement) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Zero, a negative measure, NaN and infinity must not fall into a class by the way they
    // compare. One bad measure is enough, even when the other is valid.
    for (const auto& [length, width] :
         {std::pair{0.0, 0.3}, std::pair{3.0, -0.1}, std::pair{nan, 0.3}, std::pair{inf, 0.3}}) {
        EXPECT_THROW(rules::scar_class(length, width), std::invalid_argument)
            << length << " × " << width;
    }
}

TEST(ScarValueTest, RegionFactorIsRecordedInTheCitationAndTheWorking) {
    const rules::CitedValue face = rules::scar_value(ScarClass::Medium, ScarRegion::Face);
    EXPECT_EQ(face.value_text(), "6");
    EXPECT_EQ(annex::citation_place(face.citation), "Chương 8, mục I.2 × 3 (vùng mặt)");
    // Base and rate text are both 2, while the value is 6: the citation still shows the annex's
    // rate next to the result.
    EXPECT_EQ(face.citation.base_value, "2");
    EXPECT_EQ(face.citation.rate_text, "2");
    EXPECT_EQ(face.working, "2 × 3 = 6");

    const rules::CitedValue neck = rules::scar_value(ScarClass::Large, ScarRegion::Neck);
    EXPECT_EQ(neck.value_text(), "6");
    EXPECT_EQ(annex::citation_place(neck.citation), "Chương 8, mục I.3 × 2 (vùng cổ)");
    EXPECT_EQ(neck.working, "3 × 2 = 6");

    const rules::CitedValue plain = rules::scar_value(ScarClass::Small, ScarRegion::Elsewhere);
    EXPECT_EQ(plain.value_text(), "1");
    EXPECT_EQ(annex::citation_place(plain.citation), "Chương 8, mục I.1");
    // With no factor there is nothing to explain, so factor text and working stay empty and "1 × 1
    // = 1" is not written.
    EXPECT_TRUE(plain.citation.factor_text.isEmpty());
    EXPECT_TRUE(plain.working.isEmpty());
}

TEST(ScarValueTest, OverlappingScarsTakeTheTopOfTheRangeAndSaySo) {
    const rules::CitedValue cited = rules::scar_value(ScarClass::Large, ScarRegion::Face, true);
    EXPECT_EQ(cited.value_text(), "9");
    // The value is the same 9 a large face scar has without overlap, so the working is where the
    // overlap shows. It names it first and still ends with the multiplication.
    EXPECT_TRUE(cited.working.contains("trùng nhau")) << cited.working.toStdString();
    EXPECT_TRUE(cited.working.endsWith("3 × 3 = 9")) << cited.working.toStdString();
}

struct CountCase {
    int count;
    int extra;
    const char* sentence;
};

TEST(ManyScarsTest, EveryFullFiveBeyondTwentyAddsOne) {
    constexpr const char* up_to_20 = "Số lượng từ 20 sẹo trở xuống: Tính tỷ lệ % TTCT như sẹo vết "
                                     "thương phần mềm (Mục I)";
    constexpr const char* beyond_20 = "Số lượng từ trên 20 sẹo trở lên: Cứ thêm mỗi 5 sẹo thì cộng "
                                      "thêm 1% tỷ lệ % TTCT";
    // Past 20 the extra is the number of full fives: 24 − 20 = 4 gives 0, 25 gives 1, and 120
    // gives 100 / 5 = 20. The item changes at 21 already, before anything is added.
    const CountCase cases[] = {
        {1, 0, up_to_20},   {20, 0, up_to_20},  {21, 0, beyond_20}, {24, 0, beyond_20},
        {25, 1, beyond_20}, {29, 1, beyond_20}, {30, 2, beyond_20}, {120, 20, beyond_20},
    };
    for (const CountCase& c : cases) {
        EXPECT_EQ(rules::many_scars_extra(c.count), c.extra) << c.count << " — " << c.sentence;
        const rules::CitedValue cited = rules::many_scars_value(c.count, ScarClass::Small);
        // A small scar counts 1, so the group is worth 1 plus the extra.
        EXPECT_EQ(cited.value, engine::Decimal::from_integer(1 + c.extra)) << c.count;
        EXPECT_EQ(cited.citation.text, QString::fromUtf8(c.sentence)) << c.count;
        EXPECT_EQ(cited.citation.code, c.count <= 20 ? "VI.1" : "VI.2") << c.count;
    }
    // No scars at all is not a group with an extra of 0 but an error.
    EXPECT_THROW(rules::many_scars_extra(0), std::invalid_argument);
}

TEST(ManyScarsTest, TheGroupKeepsTheFactorOfItsRegion) {
    // Rated "như sẹo vết thương phần mềm (Mục I)", whose face scars count × 3, neck × 2.
    const struct {
        int count;
        ScarRegion region;
        int value;
        // The extra is added before the region multiplies, so 25 face scars give (1 + 1) × 3 = 6;
        // the other order would give 1 × 3 + 1 = 4. The factor text lists the steps in the order
        // they are applied, without brackets.
        const char* factor_text;
    } cases[] = {
        {1, ScarRegion::Face, 3, "× 3 (vùng mặt)"},
        {20, ScarRegion::Face, 3, "× 3 (vùng mặt)"},
        {20, ScarRegion::Neck, 2, "× 2 (vùng cổ)"},
        {20, ScarRegion::Elsewhere, 1, ""},
        {25, ScarRegion::Face, 6, "+ 1 (25 sẹo) × 3 (vùng mặt)"},
        {30, ScarRegion::Neck, 6, "+ 2 (30 sẹo) × 2 (vùng cổ)"},
    };
    for (const auto& c : cases) {
        const rules::CitedValue cited =
            rules::many_scars_value(c.count, ScarClass::Small, c.region);
        EXPECT_EQ(cited.value, engine::Decimal::from_integer(c.value)) << c.count;
        EXPECT_EQ(cited.citation.factor_text, QString::fromUtf8(c.factor_text)) << c.count;
    }
    // The working names both steps and says that a rest of fewer than five scars does not count.
    EXPECT_EQ(rules::many_scars_value(25, ScarClass::Small, ScarRegion::Face).working,
              "25 sẹo: 1 (Chương 8, mục I.1) + 1 × 1 (mỗi 5 sẹo đủ trên 20; phần lẻ dưới 5 sẹo "
              "không tính) = 2; vùng mặt: 2 × 3 = 6");
}

// The class is refused at every count tried, also at 2 and 20, where no extra would be added. Code
// that handles user input can ask group_rule_covers first or call scars_value, which returns a
// reason instead of throwing.
TEST(ManyScarsTest, TheGroupRuleIsForSmallScarsOnly) {
    // "có tính chất tương tự nhau, kích thước nhỏ"
    for (const ScarClass scar : {ScarClass::Medium, ScarClass::Large})
        for (const int count : {2, 20, 25})
            EXPECT_THROW(rules::many_scars_value(count, scar), std::invalid_argument) << count;
}

} // namespace
