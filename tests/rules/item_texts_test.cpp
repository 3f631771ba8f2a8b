// The items the rules cite must be the Circular's own rows, word for word.
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include "annex/annex_data.h"
#include "rules/burn_rates.h"
#include "rules/scar.h"

namespace {

// The number is padded to two digits, so chapter 8 reads chuong-08.md. A file that cannot be
// opened marks the test as failed without stopping it; the text is then empty and the row checks
// after it fail as well.
QString chapter_text(int chapter) {
    QFile file(QStringLiteral(KORV_CHAPTER_SOURCE_DIR "/chuong-%1.md")
                   .arg(chapter, 2, 10, QLatin1Char('0')));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return QString::fromUtf8(file.readAll());
}

// The table row of the item: "| 2. | Sẹo trung bình | 2 |", "| 1.1. | … | 6- 10 |".
void expect_row(const annex::Citation& item) {
    // The code begins with the section numeral, which the chapter's row does not repeat: "I.2"
    // gives "2", and the added dot makes "2.", as the first cell has it.
    const QString last = item.code.section(QLatin1Char('.'), 1) + QLatin1Char('.');
    // The three texts go in with one arg call, so a "%1" inside an item's text would stay as it is
    // and not be filled in by a later replacement.
    const QString row = QStringLiteral("| %1 | %2 | %3 |").arg(last, item.text, item.rate_text);
    const QString text = chapter_text(item.chapter);
    EXPECT_TRUE(text.contains(row)) << row.toStdString();
}

TEST(ItemTextsTest, ScarItemsAreTheChaptersRows) {
    for (const auto scar :
         {rules::ScarClass::Small, rules::ScarClass::Medium, rules::ScarClass::Large})
        expect_row(rules::scar_item(scar));
    // 5 and 30 lie on either side of the border of 20 scars, so the rows of VI.1 and VI.2 are both
    // compared.
    expect_row(rules::many_scars_value(5, rules::ScarClass::Small).citation);
    expect_row(rules::many_scars_value(30, rules::ScarClass::Small).citation);
}

TEST(ItemTextsTest, BurnItemsAreTheChaptersRows) {
    for (const auto item :
         {rules::BurnItem::Unaffected, rules::BurnItem::Pigmented, rules::BurnItem::GraftDonor}) {
        for (const char* area : {"1", "5"}) {
            expect_row(rules::burn_area_rate(item, engine::Decimal::from_string(area),
                                             rules::PartOfPercent::Ignored)
                           .cited.citation);
        }
        // Here the name may stand anywhere in the chapter, as no row is built for it. The graft
        // donor item is looked up in chapter 8, the other two in chapter 9.
        EXPECT_TRUE(chapter_text(item == rules::BurnItem::GraftDonor ? 8 : 9)
                        .contains(rules::burn_item_name(item)));
    }
    for (const char* area : {"0.5", "1", "3"})
        expect_row(rules::face_neck_burn_item(engine::Decimal::from_string(area)));
    // Only the number and name cells are compared; the rates of this burn stand in the rows
    // checked in the loop above.
    EXPECT_TRUE(chapter_text(9).contains(QStringLiteral("| 1. | ") + rules::FACE_NECK_BURN_NAME +
                                         QStringLiteral(" |")));
}

// The annex data knows each cited item by its id, with the same code, text and rate.
TEST(ItemTextsTest, CitationsNameTheAnnexDataItems) {
    std::vector<annex::Citation> cited;
    // The face region gives these citations a factor and a base value, which the comparison below
    // has to set aside.
    for (const auto scar :
         {rules::ScarClass::Small, rules::ScarClass::Medium, rules::ScarClass::Large})
        cited.push_back(rules::scar_value(scar, rules::ScarRegion::Face).citation);
    cited.push_back(rules::many_scars_value(5, rules::ScarClass::Small).citation);
    cited.push_back(rules::many_scars_value(30, rules::ScarClass::Small).citation);
    for (const auto item :
         {rules::BurnItem::Unaffected, rules::BurnItem::Pigmented, rules::BurnItem::GraftDonor}) {
        for (const char* area : {"1", "5"})
            cited.push_back(rules::burn_area_rate(item, engine::Decimal::from_string(area),
                                                  rules::PartOfPercent::Ignored)
                                .cited.citation);
    }
    for (const char* area : {"0.5", "1", "3"})
        cited.push_back(rules::face_neck_burn_item(engine::Decimal::from_string(area)));
    // Each citation is copied, because two of its fields are cleared before the comparison.
    for (annex::Citation c : cited) {
        const annex::Item* item = annex::Annex::builtin().find(c.item_id);
        ASSERT_NE(item, nullptr) << c.item_id.toStdString();
        // The factor and the base value come from applying a rule, and the annex row has neither.
        // With them gone, everything else must equal the citation built from the row.
        c.factor_text.clear();
        c.base_value.clear();
        EXPECT_EQ(annex::citation_of(*item), c) << c.item_id.toStdString();
    }
}

} // namespace
