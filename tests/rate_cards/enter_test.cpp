// Enter in a card's field computes the card, as its "TÍNH" does.
#include "rate_cards/rate_cards.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "support/scripted_dialogs.h"

namespace {

// Without the label the same text comes back before and after the calculation, so the comparison
// of the two fails in the test instead of a null pointer being read.
QString result_of(QWidget* card, const char* result_name) {
    auto* label = card->findChild<QLabel*>(QLatin1String(result_name));
    return label != nullptr ? label->text() : QStringLiteral("<no result label>");
}

// Clicks the first button with this caption inside the card and records a failure if there is
// none.
void press_calculate(QWidget* card) {
    for (QAbstractButton* b : card->findChildren<QAbstractButton*>())
        if (b->text() == QStringLiteral("TÍNH")) {
            b->click();
            return;
        }
    ADD_FAILURE() << "no TÍNH";
}

// `make` is called twice for each case, giving the button and the key a card each with the same
// starting values.
struct Case {
    const char* label;
    std::function<std::unique_ptr<QWidget>()> make;
    const char* field;   // a QLineEdit, or a QSpinBox whose own field takes the key
    const char* result;
};

// Counting by palms has to be chosen first, since the palm field is hidden under the other methods
// and could not take the key.
std::unique_ptr<QWidget> palms_card() {
    auto card = std::make_unique<rate_cards::SkinAreaCard>(nullptr, rate_cards::AddToGrid{});
    card->findChild<QComboBox*>(QStringLiteral("skin_method"))->setCurrentIndex(1);
    return card;
}

TEST(CardEnter, EnterInAFieldGivesWhatTheCalculateButtonGives) {
    const Case cases[] = {
        {"palm count", palms_card, "skin_palms", "skin_result"},
        {"scar length",
         [] { return std::make_unique<rate_cards::ScarCard>(nullptr, rate_cards::AddToGrid{}); },
         "scar_length", "scar_result"},
        {"scar count (spin box)",
         [] { return std::make_unique<rate_cards::ScarCard>(nullptr, rate_cards::AddToGrid{}); },
         "scar_count", "scar_result"},
    };
    test_support::ScriptedDialogs dialogs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::unique_ptr<QWidget> by_button = c.make();
        const QString prompt = result_of(by_button.get(), c.result);
        press_calculate(by_button.get());
        const QString expected = result_of(by_button.get(), c.result);
        // If the button left the prompt standing, a key that did nothing would give the same text
        // and the comparison below would pass for no reason.
        ASSERT_NE(expected, prompt);

        const std::unique_ptr<QWidget> by_key = c.make();
        // The card is shown so that its field can take the focus and the key as it does in use.
        by_key->show();
        QWidget* target = by_key->findChild<QWidget*>(QLatin1String(c.field));
        ASSERT_NE(target, nullptr);
        // A spin box keeps its text in a line edit of its own, and that is where a user's key
        // press arrives. Return must get from there to the card.
        if (auto* spin = qobject_cast<QSpinBox*>(target))
            target = spin->findChild<QLineEdit*>();
        ASSERT_NE(target, nullptr);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
        EXPECT_EQ(result_of(by_key.get(), c.result), expected);
    }
    // Neither way of computing may raise a message for the values the cards start with.
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST(CardEnter, EnterInTheItemCodeFindsTheItemInsteadOfComputing) {
    test_support::ScriptedDialogs dialogs;
    rate_cards::ItemFactorCard card(nullptr, rate_cards::AddToGrid{});
    card.show();
    auto* id = card.findChild<QLineEdit*>(QStringLiteral("item_id"));
    ASSERT_NE(id, nullptr);
    // Read before the key is pressed, so that a change of the label shows the lookup took place.
    const QString prompt = result_of(&card, "item_result");
    QTest::keyClick(id, Qt::Key_Return);
    // The item is found and its range offered; nothing was computed, so no error about an
    // empty rate either.
    EXPECT_NE(result_of(&card, "item_result"), prompt);
    EXPECT_TRUE(dialogs.shown.empty());
}

} // namespace
