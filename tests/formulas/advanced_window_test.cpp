/*
 * Drives the window of six formula cards as a user would, with mouse presses and keys, and reads
 * back its fields, results and message boxes. Widgets are found by object name, such as card1A or
 * card1Result, so those names are part of what the tests rely on. A press or key reads the card's
 * fields and leads either to a new result text or to an error box recorded in dialogs.shown. The
 * window belongs to owner and deletes itself on close, so a test that closes it must store a new
 * one in the fixture.
 */
#include "formulas/advanced_window.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

#include "ui_kit/card_kit.h"
#include "formulas/formula_cards.h"
#include "engine/geometry.h"
#include "rate_cards/measured_rates_window.h"
#include "support/scripted_dialogs.h"

namespace {

using namespace formulas;
using namespace ui_kit;
using namespace engine;

// Cards are numbered from 1 and stored from 0, so card 1 is entry 0. Passing 0 would wrap round to
// a huge index.
const FormulaCard& card_texts(int n) {
    return formula_cards()[static_cast<std::size_t>(n - 1)];
}

class AdvancedWindowTest : public ::testing::Test {
protected:
    // The events are run here so that the layout has placed the cards before a test measures them.
    void SetUp() override {
        owner = std::make_unique<QWidget>();
        window = new AdvancedWindow(owner.get());
        window->show();
        QApplication::processEvents();
    }

    QFrame* card(int n) const {
        return window->findChild<QFrame*>(QStringLiteral("card%1").arg(n));
    }
    QLineEdit* field(const char* name) const {
        return window->findChild<QLineEdit*>(QLatin1String(name));
    }
    QLabel* result(int n) const {
        return window->findChild<QLabel*>(QStringLiteral("card%1Result").arg(n));
    }
    // Looks for the button inside one card only, since the cards repeat texts such as "TÍNH". Just
    // a press is sent, without a release, so the buttons must act on the press. The event is
    // delivered directly, and its effect is complete when this returns. A missing button ends this
    // helper, not the calling test.
    void press(int card_number, const QString& text) const {
        KitButton* target = nullptr;
        for (KitButton* b : card(card_number)->findChildren<KitButton*>()) {
            if (b->text() == text)
                target = b;
        }
        ASSERT_NE(target, nullptr) << "no button " << text.toStdString();
        const QPointF at(3, 3);
        QMouseEvent event(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    QRect in_window(QWidget* w) const { return {w->mapTo(window, QPoint(0, 0)), w->size()}; }
    // Lets the layout settle, or the sizes read next would be the old ones.
    void resize_to(int w, int h) const {
        window->resize(w, h);
        QApplication::processEvents();
    }

    std::unique_ptr<QWidget> owner;
    AdvancedWindow* window = nullptr; // a child window of owner, deleted with it
    test_support::ScriptedDialogs dialogs;
};

TEST_F(AdvancedWindowTest, IsASecondaryWindowWithItsTitleSizesAndStyle) {
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->parentWidget(), owner.get());
    EXPECT_TRUE(window->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("CÔNG THỨC TỔNG HỢP"));
    EXPECT_EQ(window->size(), QSize(1280, 820));
    EXPECT_EQ(window->minimumSize(), QSize(1120, 720));
    EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion"));

    // A further window keeps the style in force instead of rebuilding it.
    const QPointer<QStyle> style = QApplication::style();
    // Replacing the application's style deletes the old one. The QPointer would then be null and
    // the comparison below would fail.
    auto* second = new AdvancedWindow(owner.get());
    EXPECT_EQ(QApplication::style(), style.data());
    delete second;
}

// The six cards keep one size whatever they hold, at the smallest, default and a larger size.
TEST_F(AdvancedWindowTest, SixCardsStayEqualAndHoldTheirContents) {
    for (const QSize size : {QSize(1120, 720), QSize(1280, 820), QSize(1700, 1060)}) {
        resize_to(size.width(), size.height());
        const QSize first = card(1)->size();
        // At 1280 px, the edges take 42 and the two gaps 28, which leaves 1210 for three columns:
        // 403, 403 and 404. At 1120 px the remaining 1050 split evenly into 350 each.
        for (int n = 2; n <= 6; ++n) {
            // Three columns cannot always split the width evenly: one pixel may remain.
            EXPECT_LE(std::abs(card(n)->width() - first.width()), 1) << n << " at " << size.width();
            EXPECT_LE(std::abs(card(n)->height() - first.height()), 1)
                << n << " at " << size.width();
        }
        const QRect top_left = in_window(card(1));
        const QRect bottom_right = in_window(card(6));
        // QRect::right() is the last pixel inside, hence the extra 1. A card at 21 that is 400
        // wide ends at 420; with its neighbour at 435 the gap is 435 - 420 - 1 = 14.
        EXPECT_EQ(in_window(card(2)).left() - top_left.right() - 1, 14);
        EXPECT_EQ(in_window(card(4)).top() - top_left.bottom() - 1, 14);
        // The cards fill the window below the header: 21 px from the edges (14 + 7).
        EXPECT_EQ(top_left.left(), 21);
        EXPECT_EQ(window->width() - bottom_right.right() - 1, 21);
        EXPECT_EQ(window->height() - bottom_right.bottom() - 1, 21);

        // Every calculator card holds its widgets inside, with room for its result.
        for (int n = 1; n <= 5; ++n) {
            // findChildren also returns nested widgets, so each one is mapped to the card's
            // coordinates and not just to its parent's.
            const QRect inside = card(n)->rect();
            for (QWidget* w : card(n)->findChildren<QWidget*>()) {
                const QRect r(w->mapTo(card(n), QPoint(0, 0)), w->size());
                EXPECT_TRUE(inside.contains(r)) << "card " << n << " at " << size.width() << ": "
                                                << w->metaObject()->className();
            }
            EXPECT_GE(result(n)->parentWidget()->height(), 40) << n << " at " << size.width();
        }
    }
}

TEST_F(AdvancedWindowTest, CardsStartWithTheirTitlesDefaultsAndInitialTexts) {
    const struct {
        int card;
        const FormulaCard& texts;
        std::vector<std::pair<const char*, const char*>> fields;
    } cards[] = {
        {1, card_texts(1), {{"card1A", "20"}, {"card1B", "10"}}},
        {2, card_texts(2), {{"card2A", "20"}, {"card2B", "10"}}},
        {3, card_texts(3), {{"card3A", "3"}, {"card3B", "4"}}},
        {4,
         card_texts(4),
         {{"card4A", "10"},
          {"card4B", "12"},
          {"card4C", "9"},
          {"card4D", "11"},
          {"card4Alpha", "80"},
          {"card4Gamma", "100"}}},
        {5, card_texts(5), {{"card5W1", "10"}, {"card5W2", "14"}, {"card5L", "20"}}},
    };
    for (const auto& c : cards) {
        // All labels of the card are collected, so the title and subtitle may stand in any order.
        QStringList label_texts;
        for (QLabel* l : card(c.card)->findChildren<QLabel*>())
            label_texts << l->text();
        EXPECT_TRUE(label_texts.contains(QString::fromUtf8(c.texts.title))) << c.card;
        EXPECT_TRUE(label_texts.contains(QString::fromUtf8(c.texts.subtitle))) << c.card;
        EXPECT_EQ(result(c.card)->text(), QString::fromUtf8(c.texts.initial)) << c.card;
        for (const auto& [name, value] : c.fields) {
            ASSERT_NE(field(name), nullptr) << name;
            EXPECT_EQ(field(name)->text(), QLatin1String(value)) << name;
            EXPECT_EQ(field(name)->window(), window);
        }
    }
}

// Both ellipse cards: a is the semi-major axis, b the semi-minor, in the labels and in the
// perimeter card's subtitle.
TEST_F(AdvancedWindowTest, EllipseCardsGiveAAndBOneMeaning) {
    for (const int n : {1, 2}) {
        const FormulaCard& texts = card_texts(n);
        const std::vector<CardField> fields = formulas::card_fields(texts);
        ASSERT_EQ(fields.size(), 2u);
        EXPECT_STREQ(fields[0].label, "a lớn:") << n;
        EXPECT_STREQ(fields[1].label, "b nhỏ:") << n;
        const QString subtitle = QString::fromUtf8(texts.subtitle);
        EXPECT_FALSE(subtitle.contains(QStringLiteral("a = bán trục nhỏ"))) << n;
        // Only the perimeter card, number 1, explains the axes in its subtitle; on card 2 the
        // sentence must be absent.
        EXPECT_EQ(subtitle.contains(QStringLiteral("a = bán trục lớn, b = bán trục nhỏ")), n == 1)
            << n;
        // The defaults follow: a is the larger.
        EXPECT_GT(QString::fromUtf8(fields[0].initial).toDouble(),
                  QString::fromUtf8(fields[1].initial).toDouble())
            << n;
    }
}

TEST_F(AdvancedWindowTest, InitialFormulaTextsUseTheRealSigns) {
    const QString t1 = result(1)->text();
    EXPECT_TRUE(t1.contains(QStringLiteral("√(4\u22123h)")));
    EXPECT_TRUE(t1.contains(QStringLiteral("h = ((a\u2212b)²)/((a+b)²)")));
    // A single ASCII hyphen in the text fails this, because minus signs must be U+2212.
    EXPECT_FALSE(t1.contains(QLatin1Char('-')));
    EXPECT_TRUE(result(4)->text().contains(QStringLiteral("(s\u2212a)")));
    EXPECT_TRUE(result(5)->text().contains(QStringLiteral("\u00d7 L")));
}

// "TÍNH" on the defaults runs each card's formula on its fields in their order.
TEST_F(AdvancedWindowTest, CalculateOnTheDefaults) {
    // Card 1 divides its perimeter by 3.14 for the mean diameter: 96.884482 / 3.14 = 30.854931.
    // Card 2 gives 3.14 × 20 × 10 = 628. Card 4 has s = (10 + 12 + 9 + 11) / 2 = 21, and as its
    // angles add up to 180° the area is √(11 × 9 × 12 × 10) = 108.995413. Card 5 gives (10 + 14) /
    // 2 × 20 = 240.
    const char* expected[] = {"Chu vi ≈ 96.884482\nĐường kính trung bình ≈ 30.854931",
                              "S ≈ 628.000000", "c ≈ 5.000000", "s = 21.000000\nS ≈ 108.995413",
                              "S ≈ 240.000000"};
    for (int n = 1; n <= 5; ++n) {
        press(n, QStringLiteral("TÍNH"));
        EXPECT_EQ(result(n)->text(), QString::fromUtf8(expected[n - 1])) << n;
    }
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(AdvancedWindowTest, CalculateSwapClearAndAnswerTheErrorBox) {
    const QString defaults_result =
        QStringLiteral("Chu vi ≈ 96.884482\nĐường kính trung bình ≈ 30.854931");
    press(1, QStringLiteral("TÍNH"));
    ASSERT_EQ(result(1)->text(), defaults_result);

    press(1, QStringLiteral("Hoán đổi"));
    EXPECT_EQ(field("card1A")->text(), QStringLiteral("10"));
    EXPECT_EQ(field("card1B")->text(), QStringLiteral("20"));
    EXPECT_EQ(result(1)->text(), defaults_result) << "a swap computes nothing";
    // The perimeter depends on a + b and (a − b)², so exchanging the axes gives the same numbers.
    press(1, QStringLiteral("TÍNH"));
    EXPECT_EQ(result(1)->text(), defaults_result);
    EXPECT_TRUE(dialogs.shown.empty()) << "a larger a is no error";

    press(1, QStringLiteral("Xóa"));
    EXPECT_TRUE(field("card1A")->text().isEmpty());
    EXPECT_TRUE(field("card1B")->text().isEmpty());
    // Clearing shows a short prompt, not the formula text with which the card started.
    EXPECT_EQ(result(1)->text(), QStringLiteral("Nhập a,b rồi bấm TÍNH"));

    // An empty field is an unreadable number, not zero: one error box appears and the prompt
    // stays.
    press(1, QStringLiteral("TÍNH"));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, ui_kit::MessageKind::Error);
    EXPECT_EQ(dialogs.shown[0].owner.data(), window);
    EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("Lỗi"));
    EXPECT_EQ(dialogs.shown[0].text, unreadable_number_message(u""));
    EXPECT_EQ(result(1)->text(), QStringLiteral("Nhập a,b rồi bấm TÍNH"));
}

// Return or the keypad's Enter works from either field of a card. Sides 6 and 8 give √(36 + 64) =
// 10, and card 5 gives (10 + 20) / 2 × 10 = 150.
TEST_F(AdvancedWindowTest, EnterInAFieldComputesItsCard) {
    field("card3B")->setText(QStringLiteral("8"));
    field("card3A")->setText(QStringLiteral("6"));
    QTest::keyClick(field("card3B"), Qt::Key_Return);
    EXPECT_EQ(result(3)->text(), QStringLiteral("c ≈ 10.000000"));
    field("card5L")->setText(QStringLiteral("10"));
    field("card5W2")->setText(QStringLiteral("20"));
    QTest::keyClick(field("card5W1"), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(result(5)->text(), QStringLiteral("S ≈ 150.000000"));
    EXPECT_EQ(result(1)->text(), QString::fromUtf8(card_texts(1).initial)) << "other cards stay";

    // The labels name their fields.
    EXPECT_EQ(field("card4Alpha")->accessibleName(), QStringLiteral("α°"));
    // The accessible name is the label's text without its colon: "b nhỏ:" becomes "b nhỏ".
    EXPECT_EQ(field("card2B")->accessibleName(), QStringLiteral("b nhỏ"));
}

// The first press succeeds and leaves a result, so that the failed one after it can be seen to
// keep both that result and the bad text.
TEST_F(AdvancedWindowTest, FailuresKeepTheResultAndTheFields) {
    press(3, QStringLiteral("TÍNH"));
    field("card3A")->setText(QStringLiteral("abc"));
    press(3, QStringLiteral("TÍNH"));
    // These sides cannot close: s = 6.5, so the product is 5.5 × 5.5 × 5.5 × (−3.5), about −582.
    // The right angles add up to 180°, so nothing else enters the root, which would be taken of a
    // negative number.
    field("card4A")->setText(QStringLiteral("1"));
    field("card4B")->setText(QStringLiteral("1"));
    field("card4C")->setText(QStringLiteral("1"));
    field("card4D")->setText(QStringLiteral("10"));
    field("card4Alpha")->setText(QStringLiteral("90"));
    field("card4Gamma")->setText(QStringLiteral("90"));
    press(4, QStringLiteral("TÍNH"));
    // The text "inf" is read as a number, so the failure comes later, from the mathematics, and
    // has a different message from "abc".
    field("card4Alpha")->setText(QStringLiteral("inf"));
    press(4, QStringLiteral("TÍNH"));

    // Four presses but three boxes, as the first one computed normally.
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[0].text, unreadable_number_message(u"abc"));
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("'abc'")));
    EXPECT_EQ(dialogs.shown[1].text,
              QStringLiteral("Dữ liệu không hợp lệ: biểu thức dưới căn âm (kiểm tra cạnh/góc)."));
    EXPECT_EQ(dialogs.shown[2].text, QString::fromUtf8(MSG_MATH_DOMAIN));
    for (const auto& shown : dialogs.shown)
        EXPECT_EQ(shown.title, QStringLiteral("Lỗi"));
    EXPECT_EQ(result(3)->text(), QStringLiteral("c ≈ 5.000000"));
    EXPECT_EQ(field("card3A")->text(), QStringLiteral("abc"));
    EXPECT_EQ(result(4)->text(), QString::fromUtf8(card_texts(4).initial));
}

// A field's text quoted in the "Lỗi" box is cut: the box of a pasted page must stay on
// the screen.
TEST_F(AdvancedWindowTest, LongFieldTextIsQuotedShortened) {
    const QString pasted = QStringLiteral("<b>") + QString(32000, u'x');
    field("card3A")->setText(pasted);
    // A line edit holds 32767 characters by default, so these 32003 fit. The check shows that any
    // shortening happens in the message and not in the field.
    ASSERT_EQ(field("card3A")->text(), pasted);
    press(3, QStringLiteral("TÍNH"));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    const QString& text = dialogs.shown[0].text;
    EXPECT_LT(text.size(), 300);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Không đọc được số từ chuỗi: '<b>xxx")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("x…'")));
}

TEST_F(AdvancedWindowTest, ClearPromptsAndSwapOfAnEmptyField) {
    const struct {
        int card;
        QString prompt;
        std::vector<const char*> fields;
    } cases[] = {
        {2, QStringLiteral("Nhập a,b rồi bấm TÍNH"), {"card2A", "card2B"}},
        {3, QStringLiteral("Nhập a,b rồi bấm TÍNH"), {"card3A", "card3B"}},
        {4,
         QStringLiteral("Nhập a,b,c,d và α,γ rồi bấm TÍNH"),
         {"card4A", "card4B", "card4C", "card4D", "card4Alpha", "card4Gamma"}},
        {5, QStringLiteral("Nhập W1, W2, L rồi bấm TÍNH"), {"card5W1", "card5W2", "card5L"}},
    };
    for (const auto& c : cases) {
        press(c.card, QStringLiteral("Xóa"));
        EXPECT_EQ(result(c.card)->text(), c.prompt) << c.card;
        for (const char* name : c.fields)
            EXPECT_TRUE(field(name)->text().isEmpty()) << name;
    }

    // A swap moves texts without reading them as numbers, so an empty field is no error and the 7
    // simply changes sides.
    field("card2B")->setText(QStringLiteral("7"));
    press(2, QStringLiteral("Hoán đổi"));
    EXPECT_EQ(field("card2A")->text(), QStringLiteral("7"));
    EXPECT_TRUE(field("card2B")->text().isEmpty());
    EXPECT_EQ(result(2)->text(), QStringLiteral("Nhập a,b rồi bấm TÍNH"));
}

// The scar and skin window is one: asked for again, the open one comes back as it was left,
// un-minimised, instead of a second one.
TEST_F(AdvancedWindowTest, TheScarAndSkinWindowComesBackUnMinimised) {
    QWidget* const rates = window->open_measured_rates();
    ASSERT_NE(rates, nullptr);
    EXPECT_TRUE(rates->isWindow());
    EXPECT_EQ(rates->windowTitle(), QStringLiteral("SẸO VÀ DIỆN TÍCH DA"));
    QApplication::processEvents();

    // The flag is added to the current state so that other states, such as maximised, are kept.
    rates->setWindowState(rates->windowState() | Qt::WindowMinimized);
    QApplication::processEvents();
    ASSERT_TRUE(rates->isMinimized());
    EXPECT_EQ(window->open_measured_rates(), rates);
    EXPECT_FALSE(rates->isMinimized());
    EXPECT_TRUE(rates->isVisible());
    EXPECT_EQ(window->findChildren<rate_cards::MeasuredRatesWindow*>().size(), 1);
}

TEST_F(AdvancedWindowTest, ANewWindowAfterClosingStartsFromTheDefaults) {
    field("card1A")->setText(QStringLiteral("99"));
    press(1, QStringLiteral("Xóa"));
    const QPointer<AdvancedWindow> closed(window);
    window->close();
    // Closing only posts the deletion, and processEvents() does not carry such events out, so they
    // are sent here by name.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull()) << "closing destroys the window";

    // The old pointer dangles by now, and the field and result helpers go through this member.
    window = new AdvancedWindow(owner.get());
    EXPECT_EQ(field("card1A")->text(), QStringLiteral("20"));
    EXPECT_EQ(result(1)->text(), QString::fromUtf8(card_texts(1).initial));
}

} // namespace
