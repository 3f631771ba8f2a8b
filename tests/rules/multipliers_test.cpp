/*
 * Checks how a cited item becomes a rate: its range is read, a rate in it is chosen or, on
 * records, the lowest is taken, and then the factors for scar region, lost function and age are
 * multiplied in. The citation keeps its rate text throughout, while its base value and factor text
 * record what was applied, so that factor_working can rebuild the multiplication from them.
 * item_value throws on a rate it cannot use, chosen_item_value returns the reason for the user,
 * and entry_value settles the rate without any factor. Most citations are built by hand; a few
 * tests read the chapter source or the built-in annex data.
 */
#include "rules/multipliers.h"

#include <QDate>
#include <QFile>

#include <optional>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "annex/annex_data.h"

namespace {

engine::Decimal dec(const char* text) {
    return engine::Decimal::from_string(text);
}

// Sets only the chapter, code, text and rate text, which is enough for the rules tested with it.
// The item id, base value and factor text stay empty, as in a citation no rule has touched.
annex::Citation item(int chapter, const char* code, const char* text, const char* rate) {
    annex::Citation c;
    c.chapter = chapter;
    c.code = QString::fromUtf8(code);
    c.text = QString::fromUtf8(text);
    c.rate_text = QString::fromUtf8(rate);
    return c;
}

TEST(RateRangeTest, ReadsTheCellsAsTheAnnexWritesThem) {
    struct Case {
        const char* text;
        const char* min;
        const char* max;
    };
    // The cells space the dash unevenly and use a decimal comma, so both must be accepted. A
    // single number is a range whose ends are equal.
    const Case cases[] = {{"61 - 65", "61", "65"}, {"6- 10", "6", "10"}, {"11-15", "11", "15"},
                          {"0,5 - 1", "0.5", "1"}, {"21", "21", "21"},   {" 21 -25 ", "21", "25"}};
    for (const Case& c : cases) {
        const auto range = rules::parse_rate_range(QString::fromUtf8(c.text));
        ASSERT_TRUE(range) << c.text;
        EXPECT_EQ(range->min, dec(c.min)) << c.text;
        EXPECT_EQ(range->max, dec(c.max)) << c.text;
    }
    // An empty cell, prose, a range running downwards and one without its upper end all give no
    // range, and callers take that as an item without a rate.
    for (const char* bad : {"", "Đã quy định ở các chương tương ứng", "15 - 11", "5 -"})
        EXPECT_FALSE(rules::parse_rate_range(QString::fromUtf8(bad))) << bad;
}

TEST(MultiplierTest, LostFunctionCountsThirtyPercent) {
    const annex::Citation arm = item(7, "III.1.2", "Cụt 1/3 giữa cánh tay", "61 - 65");
    const rules::CitedValue cited = rules::lost_function_value(arm, dec("61"));
    EXPECT_EQ(cited.value, dec("18.3"));
    EXPECT_EQ(cited.working, "61 × 0.3 = 18.3");
    // The base value keeps the rate from before the factor, so the reader can see where 18.3 comes
    // from.
    EXPECT_EQ(cited.citation.base_value, "61");
    EXPECT_EQ(annex::citation_place(cited.citation),
              "Chương 7, mục III.1.2 × 30% (bộ phận đã mất chức năng, Điều 3.7)");
    // The item's own range stays in the citation, although 18.3 lies outside it.
    EXPECT_EQ(cited.citation.rate_text, "61 - 65");
}

TEST(MultiplierTest, AgeRuleOfChapterFiveAtItsBorders) {
    // "Từ 40 tuổi trở xuống: Cộng 50% tỷ lệ % TTCT", "Từ 55 tuổi trở lên: Trừ 50% tỷ lệ % TTCT".
    const annex::Citation breast = item(5, "IX.2.1.2", "Mất hoàn toàn", "21 -25");
    struct Case {
        int age;
        const char* value;
        const char* working;
    };
    // Both borders belong to the rule: 40 still adds half and 55 already takes half away. From 41
    // to 54 the rate stays 22, and neither a working nor a factor text is written.
    const Case cases[] = {
        {18, "33", "22 × 1.5 = 33"}, {40, "33", "22 × 1.5 = 33"}, {41, "22", ""}, {54, "22", ""},
        {55, "11", "22 × 0.5 = 11"}, {80, "11", "22 × 0.5 = 11"},
    };
    for (const Case& c : cases) {
        const rules::CitedValue cited = rules::age_adjusted_value(breast, dec("22"), c.age);
        EXPECT_EQ(cited.value, dec(c.value)) << c.age;
        EXPECT_EQ(cited.working, QString::fromUtf8(c.working)) << c.age;
        EXPECT_EQ(cited.citation.factor_text.isEmpty(), QString::fromUtf8(c.working).isEmpty())
            << c.age;
    }
    EXPECT_EQ(rules::age_adjusted_value(breast, dec("22"), 30).citation.factor_text,
              "× 1.5 (30 tuổi; ghi chú mục IX: Từ 40 tuổi trở xuống: Cộng 50% tỷ lệ % TTCT)");
    // A negative age is an error of the caller and throws, as no case can have one.
    EXPECT_THROW(rules::age_adjustment(-1), std::invalid_argument);
}

TEST(MultiplierTest, AgeRuleOnlyWhereTheTextProvidesIt) {
    // The section is the part of the code before the first dot. The sections with an age note are
    // not one unbroken run: XII lies between XI and XIII and has none, as the next list shows.
    for (const char* code : {"VI.1.2", "VII.5", "VIII.5", "IX.1.1.2", "X.1.1", "XI.2.2",
                             "XIII.2", "XIV.3"})
        EXPECT_TRUE(rules::age_rule_applies(item(5, code, "", "16-20"))) << code;
    for (const char* code : {"I.1", "V.2", "XII.2.1", "XV.1"})
        EXPECT_FALSE(rules::age_rule_applies(item(5, code, "", "16-20"))) << code;
    // The same numeral in another chapter does not count; the rule belongs to chapter 5.
    EXPECT_FALSE(rules::age_rule_applies(item(8, "IX.1", "", "1")));
    const annex::Citation other = item(5, "XII.2.1", "Ba tháng đầu", "11-15");
    const rules::CitedValue kept = rules::age_adjusted_value(other, dec("12"), 30);
    EXPECT_EQ(kept.value, dec("12"));
    // Where the rule does not apply, the citation comes back unchanged, with no factor or base
    // value added.
    EXPECT_EQ(kept.citation, other);
}

TEST(MultiplierTest, EachSectionsAgeNoteWithItsOwnBorder) {
    using rules::Sex;
    // Every row starts from 48, so 72 means half added, 24 half taken away and 48 no change. The
    // lower border is 40 throughout; the upper one is 55 or 65 depending on the section, and in
    // mục VI on the sex as well.
    const struct {
        const char* code;
        int age;
        Sex sex;
        const char* value; // of a rate of 48
        const char* note;  // the sentence the factor names; empty: none applies
    } cases[] = {
        // Cắt tử cung hoàn toàn at 48, age 35: 72, across 61 %.
        {"VIII.5", 35, Sex::Female, "72", "Từ 40 tuổi trở xuống: Cộng thêm 50% tỷ lệ % TTCT."},
        {"VIII.5", 54, Sex::Female, "48", ""},
        {"VIII.5", 55, Sex::Female, "24", "Từ 55 tuổi trở lên: Trừ 50% tỷ lệ % TTCT."},
        {"VII.5", 40, Sex::Male, "72", "Từ 40 tuổi trở xuống: Cộng thêm 50% tỷ lệ % TTCT."},
        {"VII.5", 60, Sex::Male, "48", ""},
        {"VII.5", 65, Sex::Male, "24", "Từ 65 tuổi trở lên: Trừ 50% tỷ lệ % TTCT."},
        {"XIII.2", 64, Sex::Male, "48", ""},
        {"XIII.2", 65, Sex::Male, "24", "Từ 65 tuổi trở lên: Trừ 50% tỷ lệ % TTCT."},
        {"XIV.3", 70, Sex::Unknown, "24", "Từ 65 tuổi trở lên: Trừ 50% tỷ lệ % TTCT."},
        {"XIV.3", 30, Sex::Male, "72", "Từ 40 tuổi trở xuống: Cộng 50% tỷ lệ % TTCT."},
        {"XI.3.2", 55, Sex::Female, "24", "Từ 55 tuổi trở lên: Trừ 50% tỷ lệ % TTCT."},
        {"X.1.3", 41, Sex::Male, "48", ""},
        {"X.1.3", 58, Sex::Male, "24", "Từ 55 tuổi trở lên: Trừ 50% tỷ lệ % TTCT."},
        // Mục VI: 55 for women, 65 for men.
        {"VI.1.2", 58, Sex::Female, "24",
         "Từ 55 tuổi trở lên (đối với nữ) và từ 65 tuổi trở lên (đối với nam): Trừ 50% tỷ lệ % "
         "TTCT."},
        {"VI.1.2", 58, Sex::Male, "48", ""},
        {"VI.1.2", 65, Sex::Male, "24",
         "Từ 55 tuổi trở lên (đối với nữ) và từ 65 tuổi trở lên (đối với nam): Trừ 50% tỷ lệ % "
         "TTCT."},
        {"VI.1.2", 65, Sex::Unknown, "24",
         "Từ 55 tuổi trở lên (đối với nữ) và từ 65 tuổi trở lên (đối với nam): Trừ 50% tỷ lệ % "
         "TTCT."},
        {"VI.1.2", 20, Sex::Unknown, "72", "Từ 40 tuổi trở xuống: Cộng thêm 50% tỷ lệ % TTCT."},
    };
    for (const auto& c : cases) {
        // The age rule goes by the chapter and code, so the item's text can stay empty.
        const annex::Citation cited_item = item(5, c.code, "", "46-50");
        const rules::CitedValue cited = rules::age_adjusted_value(cited_item, dec("48"), c.age, c.sex);
        EXPECT_EQ(cited.value, dec(c.value)) << c.code << " at " << c.age;
        const QString note = QString::fromUtf8(c.note);
        // With no note expected, the factor text must be empty too, not merely the value
        // unchanged.
        if (note.isEmpty())
            EXPECT_TRUE(cited.citation.factor_text.isEmpty()) << c.code << " at " << c.age;
        else
            EXPECT_TRUE(cited.citation.factor_text.contains(
                QStringLiteral("%1 tuổi; ghi chú mục %2: %3")
                    .arg(c.age)
                    .arg(cited_item.code.section(QLatin1Char('.'), 0, 0), note)))
                << c.code << " at " << c.age << ": " << cited.citation.factor_text.toStdString();
    }
}

TEST(MultiplierTest, SectionSixBetweenItsBordersNeedsTheSex) {
    const annex::Citation testis = item(5, "VI.1.2", "Mất hoàn toàn một bên", "16-20");
    // From 55 to 64 a woman's rate is halved and a man's is not, so an unknown sex leaves the
    // result open. At 65 both borders are passed and the question falls away, as it does in mục
    // VIII, which has one border for everyone.
    EXPECT_TRUE(rules::age_needs_sex(testis, 55, rules::Sex::Unknown));
    EXPECT_TRUE(rules::age_needs_sex(testis, 64, rules::Sex::Unknown));
    EXPECT_FALSE(rules::age_needs_sex(testis, 65, rules::Sex::Unknown));
    EXPECT_FALSE(rules::age_needs_sex(testis, 58, rules::Sex::Male));
    EXPECT_FALSE(rules::age_needs_sex(item(5, "VIII.5", "", "46-50"), 58, rules::Sex::Unknown));
    // Leaving out the sex means unknown, and at 60 the direct call throws instead of choosing one
    // of the two results.
    EXPECT_THROW(rules::age_adjusted_value(testis, dec("18"), 60), std::invalid_argument);
    rules::ItemOptions options;
    options.age_years = 60;
    // The same gap reaches the user as a reason that asks for the sex. Once it is given, the call
    // works: 18 × 0.5 = 9.
    const files::Result<rules::CitedValue> refused =
        rules::chosen_item_value(testis, dec("18"), options);
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.reason().contains(QStringLiteral("giới tính")));
    options.sex = rules::Sex::Female;
    EXPECT_EQ(rules::chosen_item_value(testis, dec("18"), options)->value, dec("9"));
}

TEST(MultiplierTest, TheNotesAreTheChaptersOwnSentences) {
    QFile file(QStringLiteral(KORV_CHAPTER_SOURCE_DIR "/chuong-05.md"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The count is fixed first, because the loop below would pass over a shorter list without
    // noticing a section that has dropped out.
    ASSERT_EQ(rules::age_notes().size(), 8U);
    for (const rules::AgeNote& note : rules::age_notes()) {
        // In the chapter source the note and its two sentences stand in one piece, joined by <br>,
        // so the section, the plus text and the minus text are checked together and in that order.
        const QString written = QStringLiteral("* Ghi chú: Tất cả các tổn thương ở mục %1<br>- %2<br>- %3")
                                    .arg(note.section, note.plus_text, note.minus_text);
        EXPECT_TRUE(text.contains(written)) << written.toStdString();
    }
}

TEST(MultiplierTest, AgeAndSexFromTheCase) {
    // A fixed day keeps the ages the same whenever the test runs.
    const QDate today(2026, 12, 21);
    const struct {
        const char* birth_year = nullptr;
        const char* assessed = nullptr;
        // The age is the difference of the years, 2026 − 1991 = 35, whatever the month. An empty
        // assessment date falls back to today, but one that cannot be read gives no age. A birth
        // year that is missing, not a number or later than the assessment gives none either.
        std::optional<int> age;
    } cases[] = {
        {"1991", "15/03/2026", 35}, {"1991", "2026-03-15", 35}, {" 1991 ", "", 35},
        {"1991", "5.3.2020", 29},   {"", "15/03/2026", std::nullopt},
        {"199x", "15/03/2026", std::nullopt}, {"2030", "15/03/2026", std::nullopt},
        {"1991", "mùa xuân", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rules::age_from_case(QString::fromUtf8(c.birth_year),
                                       QString::fromUtf8(c.assessed), today),
                  c.age)
            << c.birth_year << " / " << c.assessed;
    // The text is matched without regard to case, surrounding spaces or the missing accent of
    // "nu". An empty text is unknown, not an error.
    EXPECT_EQ(rules::sex_from_text(QStringLiteral("Nữ")), rules::Sex::Female);
    EXPECT_EQ(rules::sex_from_text(QStringLiteral(" NAM ")), rules::Sex::Male);
    EXPECT_EQ(rules::sex_from_text(QStringLiteral("nu")), rules::Sex::Female);
    EXPECT_EQ(rules::sex_from_text(QString()), rules::Sex::Unknown);
    const rules::Person person = rules::person_from(QStringLiteral("1991"), QStringLiteral("Nữ"),
                                                    QStringLiteral("15/03/2026"), today);
    // The outer parentheses are needed: the macro would otherwise split its arguments at the comma
    // inside the braces.
    EXPECT_EQ(person, (rules::Person{35, rules::Sex::Female}));
}

TEST(ItemValueTest, TheRegionFactorOfAScarItem) {
    const annex::Citation medium = item(8, "I.2", "Sẹo trung bình", "2");
    EXPECT_TRUE(rules::region_factor_applies(medium));
    EXPECT_FALSE(rules::region_factor_applies(item(8, "II.2", "", "11-15")));
    EXPECT_FALSE(rules::region_factor_applies(item(7, "I.2", "", "2")));
    rules::ItemOptions options;
    options.region = rules::ScarRegion::Face;
    const rules::CitedValue face = rules::item_value(medium, dec("2"), options);
    EXPECT_EQ(face.value, dec("6"));
    EXPECT_EQ(annex::citation_place(face.citation), "Chương 8, mục I.2 × 3 (vùng mặt)");
    // The multiplication is read back from the base value and factor text of the citation, not
    // from the stored working.
    EXPECT_EQ(rules::factor_working(face.citation, face.value), "2 × 3 = 6");
    options.region = rules::ScarRegion::Neck;
    options.lost_function = true;
    // Region and lost function multiply together: 2 × 2 × 0.3 = 1.2.
    EXPECT_EQ(rules::item_value(medium, dec("2"), options).value, dec("1.2"));
    // Elsewhere, and items outside mục I, keep their rate.
    const annex::Citation neck = item(8, "II.2", "Sẹo ở vùng cổ", "11-15");
    rules::ItemOptions on_neck;
    on_neck.region = rules::ScarRegion::Neck;
    // This item already describes a scar on the neck, so the region must not be counted a second
    // time.
    EXPECT_EQ(rules::item_value(neck, dec("12"), on_neck).value, dec("12"));
}

TEST(RecordsTest, EveryItemEntersAtTheLowestRateOfItsRange) {
    const auto ranged =
        rules::records_value(item(7, "III.1.2", "Cụt 1/3 giữa cánh tay", "61 - 65"));
    ASSERT_TRUE(ranged);
    EXPECT_EQ(ranged->value, dec("61"));
    EXPECT_TRUE(ranged->working.startsWith(rules::RECORDS_NOTE));
    const auto single = rules::records_value(item(8, "I.2", "Sẹo trung bình", "2"));
    ASSERT_TRUE(single);
    EXPECT_EQ(single->value, dec("2"));
    const auto decimal = rules::records_value(item(8, "V.", "", "0,5 - 1"));
    ASSERT_TRUE(decimal);
    // The decimal comma of the cell is read, so the lower end of "0,5 - 1" is 0.5 and not 0 or 5.
    EXPECT_EQ(decimal->value, dec("0.5"));
    // An item with an empty rate cell has no lowest rate and gives no value.
    EXPECT_FALSE(rules::records_value(item(8, "III.", "", "")));
}

TEST(ItemValueTest, RecordsThenLostFunctionThenAge) {
    const annex::Citation breast = item(5, "IX.2.1.2", "Mất hoàn toàn", "21 -25");
    rules::ItemOptions options;
    // Chosen in the range, no factor: the item as it is.
    rules::CitedValue plain = rules::item_value(breast, dec("23"), options);
    EXPECT_EQ(plain.value, dec("23"));
    EXPECT_EQ(plain.citation, breast);
    EXPECT_TRUE(plain.working.isEmpty());
    // On records the chosen 23 gives way to 21; lost function 21 × 0.3 = 6.3; at 35 years
    // 6.3 × 1.5 = 9.45.
    options.on_records = true;
    options.lost_function = true;
    options.age_years = 35;
    const rules::CitedValue all = rules::item_value(breast, dec("23"), options);
    EXPECT_EQ(all.value, dec("9.45"));
    // The base is the rate the factors start from, 21 after the records rule, and not the 23 that
    // was chosen.
    EXPECT_EQ(all.citation.base_value, "21");
    EXPECT_EQ(all.citation.factor_text,
              "× 30% (bộ phận đã mất chức năng, Điều 3.7) × 1.5 (35 tuổi; ghi chú mục IX: Từ 40 "
              "tuổi trở xuống: Cộng 50% tỷ lệ % TTCT)");
    EXPECT_EQ(all.working, rules::RECORDS_NOTE + ": 21; 21 × 0.3 = 6.3; 6.3 × 1.5 = 9.45");
    // The age rule does not reach items it does not name.
    const annex::Citation arm = item(7, "III.1.2", "Cụt 1/3 giữa cánh tay", "61 - 65");
    // The braces fill the options in order: on records, lost function, age. Region and sex keep
    // their defaults.
    EXPECT_EQ(rules::item_value(arm, dec("63"), {false, false, 30}).value, dec("63"));
}

TEST(ItemValueTest, RefusesRatesOutsideTheRangeAndItemsWithoutOne) {
    const annex::Citation arm = item(7, "III.1.2", "Cụt 1/3 giữa cánh tay", "61 - 65");
    EXPECT_THROW(rules::item_value(arm, dec("60.99"), {}), std::invalid_argument);
    EXPECT_THROW(rules::item_value(arm, dec("66"), {}), std::invalid_argument);
    // The ends of the range belong to it.
    EXPECT_EQ(rules::item_value(arm, dec("65"), {}).value, dec("65"));
    // On records the chosen rate is not checked, so even 99 gives the lowest rate, 61.
    EXPECT_EQ(rules::item_value(arm, dec("99"), {true, false, {}}).value, dec("61"));
    EXPECT_THROW(rules::item_value(item(8, "III.", "", ""), dec("1"), {}), std::invalid_argument);
}

TEST(ItemValueTest, TheCardsReasonNamesTheRange) {
    const annex::Citation arm = item(7, "III.1.2", "Cụt 1/3 giữa cánh tay", "61 - 65");
    const struct {
        const char* chosen{};
        rules::ItemOptions options;
        const char* value{}; // empty: refused
    } cases[] = {
        {"63", {}, "63"},
        {"61", {false, true, {}}, "18.3"},
        {"99", {true, false, {}}, "61"},
        {"60.99", {}, ""},
        {"66", {false, true, {}}, ""},
    };
    for (const auto& c : cases) {
        const files::Result<rules::CitedValue> cited =
            rules::chosen_item_value(arm, dec(c.chosen), c.options);
        // An empty string marks a refusal, so looking at its first character is enough.
        if (*c.value) {
            ASSERT_TRUE(cited.ok()) << c.chosen << ": " << cited.reason().toStdString();
            EXPECT_EQ(cited->value_text(), c.value) << c.chosen;
        } else {
            // The sentence quotes the range as the item's cell writes it.
            EXPECT_EQ(cited.reason(), QStringLiteral("Tỷ lệ chọn phải nằm trong khung 61 - 65%."))
                << c.chosen;
        }
    }
    EXPECT_FALSE(rules::chosen_item_value(item(8, "III.", "", ""), dec("1"), {}).ok());
}

// entry_value only settles which rate enters: the citation stays equal to the item's, without
// factor text or base value.
TEST(EntryValueTest, TheCaseSwitchDecidesBetweenTheChosenAndTheLowestRate) {
    const annex::Citation arm = item(7, "III.1.2", "Cụt 1/3 giữa cánh tay", "61 - 65");
    struct Case {
        const char* chosen{};
        bool on_records{};
        std::optional<const char*> value;
    };
    const Case cases[] =
        {
            {"63", false, "63"},         {"61", false, "61"}, {"65", false, "65"},
            {"66", false, std::nullopt}, {"63", true, "61"},  {"65", true, "61"},
            {"99", true, "61"}, // on records the chosen rate does not matter
        };
    for (const Case& c : cases) {
        const auto entered = rules::entry_value(arm, dec(c.chosen), c.on_records);
        // Stops the test here, so that a refusal nobody expected is not read as a value below.
        ASSERT_EQ(entered.has_value(), c.value.has_value()) << c.chosen << " " << c.on_records;
        if (!entered)
            continue;
        EXPECT_EQ(entered->value, dec(*c.value)) << c.chosen;
        EXPECT_EQ(entered->citation, arm);
        // The records note opens the working exactly when the case is on records. It is there even
        // where the chosen rate was valid.
        EXPECT_EQ(entered->working.startsWith(rules::RECORDS_NOTE), c.on_records) << c.chosen;
    }
    // Being on records cannot supply a rate the item does not have.
    EXPECT_FALSE(rules::entry_value(item(8, "III.", "", ""), dec("1"), true));

    // A row of the annex data, as a lookup gives it: "Cụt 1/3 giữa cánh tay", 61 - 65.
    const annex::Item* row = annex::Annex::builtin().find(QStringLiteral("7.III.1.2"));
    ASSERT_NE(row, nullptr);
    // An annex row can be passed directly and is turned into the same citation that citation_of
    // gives.
    const auto from_row = rules::entry_value(*row, dec("64"), true);
    ASSERT_TRUE(from_row);
    EXPECT_EQ(from_row->value, dec("61"));
    EXPECT_EQ(from_row->citation, annex::citation_of(*row));
    EXPECT_EQ(rules::entry_value(*row, dec("64"), false)->value, dec("64"));
    // A heading is found by its id like any row but has no rate of its own, so it is refused.
    const annex::Item* heading = annex::Annex::builtin().find(QStringLiteral("7.III"));
    ASSERT_NE(heading, nullptr);
    EXPECT_FALSE(rules::entry_value(*heading, dec("1"), true));
}

TEST(FactorWorkingTest, TheMultiplicationThatMadeACitedValue) {
    const annex::Citation breast = item(5, "IX.2.1.2", "Mất hoàn toàn", "21 -25");
    // On records, with lost function, at 35 years.
    rules::ItemOptions all{true, true, 35};
    const rules::CitedValue chained = rules::item_value(breast, dec("23"), all);
    const rules::CitedValue aged = rules::age_adjusted_value(breast, dec("23"), 60);
    annex::Citation face = item(8, "I.2", "Sẹo trung bình", "2");
    face.factor_text = QStringLiteral("× 3 (vùng mặt)");
    face.base_value = QStringLiteral("2");
    // A base of 2.5 would give 2.5 × 3 = 7.5 and not 6, so no working may be shown.
    annex::Citation wrong_base = face;
    wrong_base.base_value = QStringLiteral("2.5");
    annex::Citation unreadable_base = face;
    unreadable_base.base_value = QStringLiteral("hai");
    struct Case {
        const char* name{};
        annex::Citation citation;
        const char* value{};
        // The result is written for display, with decimal commas and the 30% as the factor text
        // has it, unlike the stored working with its points and 0.3. It is empty whenever base and
        // factors do not give exactly the stated value, so a wrong sum is never shown.
        const char* working{};
    };
    const Case cases[] = {
        {"a face scar", face, "6", "2 × 3 = 6"},
        // 21 × 0.3 = 6.3, then × 1.5 = 9.45; the bracket's "cộng 50%" is no factor.
        {"records, lost function and age", chained.citation, "9.45", "21 × 30% × 1,5 = 9,45"},
        // 23 × 0.5 = 11.5.
        {"the age rule alone", aged.citation, "11.5", "23 × 0,5 = 11,5"},
        {"a value the factors do not make", face, "7", ""},
        {"a base the factors do not make the value from", wrong_base, "6", ""},
        {"a base that is no number", unreadable_base, "6", ""},
        {"no factor", breast, "23", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rules::factor_working(c.citation, dec(c.value)), QString::fromUtf8(c.working))
            << c.name;
    // The percent sign is taken into account, so 30% is read as 0.3. The 50% inside the brackets
    // is left out.
    EXPECT_EQ(rules::factors_of(chained.citation),
              (std::vector<engine::Decimal>{dec("0.3"), dec("1.5")}));
}

} // namespace
