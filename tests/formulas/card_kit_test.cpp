/*
 * Tests the building blocks of a formula card on real widgets. The number reader is fed field
 * texts and must return a double or throw with the text it tried to read. Buttons get synthetic
 * mouse events sent straight to them, so no window is shown and no pointer moved, and their
 * colours are read from a grab. The layout test does show its card, because positions exist only
 * once the layout has run.
 */
#include "formulas/card_kit.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "formulas/advanced_style.h"

namespace {

using namespace formulas;

// Comma and point both serve as the decimal mark, Unicode spaces around the number are dropped and
// full-width digits count as digits. A number out of range is no error: 1e500 reads as infinity.
TEST(ParseFloat, ReadsTheGridGrammarWithoutClamping) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        QString text;
        double value;
    } cases[] = {
        {QStringLiteral(" 2,5 "), 2.5},
        {QStringLiteral("\u00a02,5\u3000"), 2.5},
        {QStringLiteral(",5"), 0.5},
        {QStringLiteral("1,"), 1.0},
        {QStringLiteral("1e2"), 100.0},
        {QStringLiteral("1_000.000_1"), 1000.0001},
        {QStringLiteral("+inf"), inf},
        {QStringLiteral("INFINITY"), inf},
        {QStringLiteral("-inf"), -inf},
        {QStringLiteral("1e500"), inf},
        {QStringLiteral("\uff11\uff12"), 12.0},
        {QStringLiteral("-7"), -7.0},
        {QStringLiteral("0"), 0.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(_parse_float(c.text), c.value) << c.text.toStdString();
    // NaN differs from itself, so it cannot sit in the table above, whose rows are compared with
    // EXPECT_EQ.
    EXPECT_TRUE(std::isnan(_parse_float(u"-nan")));
}

// The message quotes the text after trimming and after commas became points: 1.234,5 is quoted as
// 1.234.5, which has two points and so is no number. Blank input gives an empty pair of quotes.
TEST(ParseFloat, FailureQuotesTheNormalisedText) {
    const struct {
        QString text;
        QString quoted;
    } cases[] = {
        {QStringLiteral("1.234,5"), QStringLiteral("1.234.5")},
        {QString(), QString()},
        {QStringLiteral("   "), QString()},
        {QStringLiteral("1 000"), QStringLiteral("1 000")},
        {QStringLiteral("1__0"), QStringLiteral("1__0")},
        {QStringLiteral("0x10"), QStringLiteral("0x10")},
        {QStringLiteral(" 1e "), QStringLiteral("1e")},
        {QStringLiteral("abc"), QStringLiteral("abc")},
    };
    for (const auto& c : cases) {
        try {
            const double value = _parse_float(c.text);
            // Reached only when nothing was thrown; the failure is recorded and the loop goes on
            // to the next text.
            ADD_FAILURE() << c.text.toStdString() << " read as " << value;
        } catch (const NumberReadError& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Không đọc được số từ chuỗi: '") +
                                                       c.quoted + QLatin1Char('\''));
        }
    }
}

// Samples 3 px from the left edge at half height, so what is read is the background near the edge,
// not the middle of the caption.
QColor centre_colour(QWidget* w) {
    const QImage img = w->grab().toImage();
    return img.pixelColor(3, img.height() / 2);
}

TEST(KitButton, ActsOnLeftPressAndChangesColourOnHover) {
    QWidget host;
    int calls = 0;
    KitButton* primary = _button(&host, QStringLiteral("TÍNH"), [&calls] { ++calls; });
    // The false picks the secondary look; left out, as for the button above, it is the primary
    // one.
    KitButton* secondary = _button(
        &host, QStringLiteral("Xóa"), [] {}, false);
    host.setStyleSheet(advanced_style_sheet());

    const QPointF at(4, 4);
    // The right press goes first, while the count is still 0, so a wrong reaction to it cannot
    // hide behind the left press.
    QMouseEvent right(QEvent::MouseButtonPress, at, primary->mapToGlobal(at), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(primary, &right);
    EXPECT_EQ(calls, 0);
    QMouseEvent press(QEvent::MouseButtonPress, at, primary->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(primary, &press);
    EXPECT_EQ(calls, 1) << "acts on the press";
    QMouseEvent release(QEvent::MouseButtonRelease, at, primary->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(primary, &release);
    EXPECT_EQ(calls, 1) << "not again on the release";

    // A button is read before, during and after the hover, so a colour that stays behind after the
    // leave event is caught too.
    const struct {
        KitButton* button;
        const char* normal;
        const char* hover;
    } looks[] = {{primary, "#0288d1", "#0369a1"}, {secondary, "#e0f2fe", "#bae6fd"}};
    for (const auto& look : looks) {
        EXPECT_EQ(centre_colour(look.button), QColor(QLatin1String(look.normal)));
        QEnterEvent enter(at, at, look.button->mapToGlobal(at));
        QApplication::sendEvent(look.button, &enter);
        EXPECT_EQ(centre_colour(look.button), QColor(QLatin1String(look.hover)));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(look.button, &leave);
        EXPECT_EQ(centre_colour(look.button), QColor(QLatin1String(look.normal)));
    }
    EXPECT_EQ(primary->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(primary->focusPolicy(), Qt::NoFocus);
}

TEST(KitButton, WidthInCharactersIsFixedAndWiderThanNatural) {
    QWidget host;
    KitButton* natural = _button(&host, QStringLiteral("+"), [] {});
    KitButton* sized = _button(
        &host, QStringLiteral("+"), [] {}, true, 3);
    // The host is never shown, so style and font are applied by hand before the size hint is
    // measured.
    natural->ensurePolished();
    sized->ensurePolished();
    EXPECT_GT(sized->width(), natural->sizeHint().width());
    EXPECT_EQ(sized->minimumWidth(), sized->maximumWidth());
}

// The builders stack in call order and adopt the caller's text holders.
TEST(CardKit, BuildersStackTopToBottomInCallOrder) {
    QFrame card;
    card.setStyleSheet(advanced_style_sheet());
    _card_title(&card, QStringLiteral("TITLE"), QStringLiteral("sub"));
    // Made without a parent: the builders below put them into the card's widget tree, which
    // deletes them together with the card.
    auto* a = new QLineEdit(QStringLiteral("10"));
    auto* b = new QLineEdit(QStringLiteral("20"));
    QWidget* fields =
        _field_row(&card, {{QStringLiteral("a:"), a, 9}, {QStringLiteral("b:"), b, 6}});
    QWidget* buttons = _button_row(&card);
    auto* result = new QLabel(QStringLiteral("result"));
    QFrame* box = _result_box(&card, result);
    // Size, show and one round of events come before the checks, since the layout has placed
    // nothing until then.
    card.resize(420, 400);
    card.show();
    QApplication::processEvents();

    EXPECT_EQ(a->parentWidget(), fields);
    EXPECT_EQ(result->parentWidget(), box);
    EXPECT_EQ(a->text(), QStringLiteral("10")) << "the default stays";
    EXPECT_EQ(a->property("advStyle").toString(), QStringLiteral("Adv.TEntry"));
    EXPECT_GT(a->width(), b->width()) << "9 characters against 6";

    // Direct children only: the captions a: and b: and the result text sit deeper, so title and
    // subtitle remain, in the order they were made.
    const auto labels = card.findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(labels.size(), 2);
    EXPECT_LT(labels[0]->geometry().bottom(), labels[1]->geometry().top());
    EXPECT_LT(labels[1]->geometry().bottom(), fields->geometry().top());
    EXPECT_LT(fields->geometry().bottom(), buttons->geometry().top());
    EXPECT_LT(buttons->geometry().bottom(), box->geometry().top());
    // The result box takes the rest of the card, 16 px from the sides and 14 from the bottom.
    EXPECT_EQ(box->geometry().left(), 16);
    // QRect::right() is left + width - 1, the last column inside, hence the extra 1: 420 - 403 - 1
    // = 16.
    EXPECT_EQ(card.width() - box->geometry().right() - 1, 16);
    EXPECT_EQ(card.height() - box->geometry().bottom() - 1, 14);
    EXPECT_EQ(labels[0]->geometry().left(), 16);
    EXPECT_EQ(labels[0]->geometry().top(), 14);
}

TEST(CardKit, TitleWithoutSubtitleAddsOneLabel) {
    QFrame card;
    _card_title(&card, QStringLiteral("ONLY"));
    // Searches at any depth, so an empty subtitle label would be counted even inside a nested
    // widget.
    EXPECT_EQ(card.findChildren<QLabel*>().size(), 1);
}

} // namespace
