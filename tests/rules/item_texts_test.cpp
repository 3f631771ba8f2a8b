// The items the rules cite must be the Circular's own rows, word for word.
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include "rules/burn_rates.h"
#include "rules/scar.h"

namespace {

QString chapter_text(int chapter) {
    QFile file(QStringLiteral(KORV_CHAPTER_SOURCE_DIR "/chuong-%1.md")
                   .arg(chapter, 2, 10, QLatin1Char('0')));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return QString::fromUtf8(file.readAll());
}

// The table row of the item: "| 2. | Sẹo trung bình | 2 |".
void expect_row(const annex::Citation& item) {
    const QString last = item.code.section(QLatin1Char('.'), -1) + QLatin1Char('.');
    const QString row = QStringLiteral("| %1 | %2 | %3 |").arg(last, item.text, item.rate_text);
    const QString text = chapter_text(item.chapter);
    EXPECT_TRUE(text.contains(row)) << row.toStdString();
}

TEST(ItemTextsTest, ScarItemsAreTheChaptersRows) {
    for (const auto scar :
         {rules::ScarClass::small, rules::ScarClass::medium, rules::ScarClass::large})
        expect_row(rules::scar_item(scar));
    expect_row(rules::many_scars_value(5, rules::ScarClass::small).citation);
    expect_row(rules::many_scars_value(30, rules::ScarClass::small).citation);
}

TEST(ItemTextsTest, BurnItemsAreTheChaptersRows) {
    for (const auto item : {rules::BurnItem::unaffected, rules::BurnItem::pigmented}) {
        for (const char* area : {"1", "5"}) {
            expect_row(rules::burn_area_rate(item, engine::Decimal::from_string(area),
                                             rules::PartOfPercent::ignored)
                           .cited.citation);
        }
        EXPECT_TRUE(chapter_text(9).contains(rules::burn_item_name(item)));
    }
}

} // namespace
