// A card's result never mixes the two decimal marks on one line ("2,5 %" beside "2.48 %").
#include "rate_cards/rate_cards.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "support/scripted_dialogs.h"

namespace {

// Numbers of the Circular's articles and items ("Điều 3.7", "mục III.1.2") are no decimals.
bool mixes_marks(QString line) {
    // Takes the word and the number after it, so "mục III.1.2" goes as a whole. The patterns are
    // static and compiled only once.
    static const QRegularExpression reference(
        QStringLiteral("(Điều|mục|Chương)\\s+[\\w.]+"));
    static const QRegularExpression dot(QStringLiteral("\\d\\.\\d"));
    static const QRegularExpression comma(QStringLiteral("\\d,\\d"));
    // References go first: in "mục III.1.2: 2,5 %" the "1.2" would otherwise count as a decimal
    // point beside the comma. The line is passed by value, so the caller's text stays whole for
    // the failure message.
    line.remove(reference);
    // A mark counts only between two digits, so a full stop at the end of a sentence or a comma
    // before a blank does no harm.
    return line.contains(dot) && line.contains(comma);
}

// Finds the button by its caption within this card and presses the first match.
void press_calculate(QWidget* card) {
    for (QAbstractButton* b : card->findChildren<QAbstractButton*>())
        if (b->text() == QStringLiteral("TÍNH")) {
            b->click();
            return;
        }
    ADD_FAILURE() << "no TÍNH";
}

// Reports a wrong name but still returns the pointer, because the ASSERT macros can only be used
// in functions that return void.
template <typename T> T* child(QWidget* card, const char* name) {
    T* found = card->findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

TEST(CardLines, NoLineOfAResultMixesTheDecimalMarks) {
    // Each case has a factory instead of a finished card, so a card is built only when its turn
    // comes and is gone before the next.
    struct Case {
        const char* label;
        std::function<std::unique_ptr<QWidget>()> make;
        const char* result;
    };
    const Case cases[] = {
        {"skin area by palms, part of a percent in proportion",
         [] {
             auto card =
                 std::make_unique<rate_cards::SkinAreaCard>(nullptr, rate_cards::AddToGrid{});
             child<QComboBox>(card.get(), "skin_method")->setCurrentIndex(1);
             child<QLineEdit>(card.get(), "skin_palms")->setText(QStringLiteral("3,4"));
             child<QComboBox>(card.get(), "skin_part_rule")->setCurrentIndex(2);
             // Ticked last, because choosing a rule for the part of a percent clears the
             // confirmation.
             child<QCheckBox>(card.get(), "skin_part_confirmed")->setChecked(true);
             return card;
         },
         "skin_result"},
        {"face scar",
         [] {
             auto card = std::make_unique<rate_cards::ScarCard>(nullptr, rate_cards::AddToGrid{});
             child<QLineEdit>(card.get(), "scar_length")->setText(QStringLiteral("6"));
             child<QLineEdit>(card.get(), "scar_width")->setText(QStringLiteral("0,4"));
             child<QComboBox>(card.get(), "scar_region")->setCurrentIndex(1);
             return card;
         },
         "scar_result"},
        {"item with lost function",
         [] {
             auto card =
                 std::make_unique<rate_cards::ItemFactorCard>(nullptr, rate_cards::AddToGrid{});
             // No code is typed; the lookup uses the one the card starts with. It has to come
             // before the calculation, which needs the rate it fills in.
             card->find_item();
             child<QCheckBox>(card.get(), "item_lost_function")->setChecked(true);
             return card;
         },
         "item_result"},
    };
    // Catches the cards' messages for the whole loop; the check at the end shows that no input was
    // refused.
    test_support::ScriptedDialogs dialogs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::unique_ptr<QWidget> card = c.make();
        press_calculate(card.get());
        const QString shown = child<QLabel>(card.get(), c.result)->text();
        const QStringList lines = shown.split(QLatin1Char('\n'));
        // A prompt or a single line would pass the check for mixed marks without showing any
        // calculation, so at least two lines are required.
        EXPECT_GE(lines.size(), 2) << shown.toStdString();
        for (const QString& line : lines)
            EXPECT_FALSE(mixes_marks(line)) << line.toStdString();
    }
    EXPECT_TRUE(dialogs.shown.empty());
}

} // namespace
