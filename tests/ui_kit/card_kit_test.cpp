/*
 * Checks the building blocks of the calculation cards: reading typed numbers, the colours of the
 * style roles, the push button, and the builders that stack titles, fields, buttons and a result
 * box. The number tests are tables run through both the general and the finite reader. The widget
 * tests work on real widgets, sending them events and then looking at grabbed pixels, geometry or
 * the accessible interface. Geometry and focus are read only after the window is shown and events
 * have run, since layouts and activation take effect there.
 */
#include "ui_kit/card_kit.h"

#include <QAccessible>
#include <QApplication>
#include <QEnterEvent>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "ui_kit/card_style.h"
#include "ui_kit/theme.h"
#include "imaging/fonts.h"

namespace {

using namespace imaging;
using namespace ui_kit;

TEST(ReadCardNumber, ReadsTheGridGrammarWithoutClamping) {
    const double inf = std::numeric_limits<double>::infinity();
    // The rows cover outer spaces, among them the no-break U+00A0 and the ideographic U+3000, a
    // decimal comma, a missing digit on one side of it, underscores between digits and full-width
    // digits (U+FF11 U+FF12 reads as 12). A number too large for a double, 1e500, reads as
    // infinity and not as a failure.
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
    for (const auto& c : cases) {
        const files::Result<double> read = read_card_number(c.text);
        ASSERT_TRUE(read.ok()) << c.text.toStdString() << ": " << read.reason().toStdString();
        // The comparison is exact, so the reader must give the same double as the compiler does
        // for the literal, as in 1000.0001.
        EXPECT_EQ(*read, c.value) << c.text.toStdString();
        // The rates take only the finite ones, and refuse the rest as unreadable.
        const files::Result<double> finite = read_finite_card_number(c.text);
        // For the infinite rows the two readers part here: the first succeeds, the second fails
        // with the message that quotes the text.
        EXPECT_EQ(finite.ok(), std::isfinite(c.value)) << c.text.toStdString();
        if (!finite.ok()) {
            EXPECT_EQ(finite.reason(), unreadable_number_message(c.text));
        } else {
            EXPECT_EQ(*finite, c.value);
        }
    }
    // NaN stands outside the table because it is unequal even to itself, so EXPECT_EQ could not
    // check it.
    const files::Result<double> nan = read_card_number(u"-nan");
    ASSERT_TRUE(nan.ok());
    EXPECT_TRUE(std::isnan(*nan));
    EXPECT_EQ(read_finite_card_number(u"-nan").reason(),
              QStringLiteral("Không đọc được số từ chuỗi: '-nan'"));
}

TEST(ReadCardNumber, FailureQuotesTheNormalisedText) {
    // The quoted text is the input after trimming and after the comma has become a point:
    // "1.234,5" turns into "1.234.5", which has two points and is refused. Inner spaces and
    // doubled underscores stay as typed, and a blank input is quoted as an empty pair of quotes.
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
        const QString expected =
            QStringLiteral("Không đọc được số từ chuỗi: '") + c.quoted + QLatin1Char('\'');
        const files::Result<double> read = read_card_number(c.text);
        // A row read by mistake has no reason to compare, so it is reported with its value and the
        // remaining rows still run.
        if (read.ok()) {
            ADD_FAILURE() << c.text.toStdString() << " read as " << *read;
            continue;
        }
        EXPECT_EQ(read.reason(), expected);
        EXPECT_EQ(read_finite_card_number(c.text).reason(), expected);
    }
}

QColor centre_colour(QWidget* w) {
    const QImage img = w->grab().toImage();
    // Column 3 at half height lies in the left padding, clear of the centred text and of the focus
    // frame in column 2, so the pixel shows the background.
    return img.pixelColor(3, img.height() / 2);
}

// Each role the cards give paints the theme's background, and a widget without one does not:
// a role the sheet does not know would fall back to the desktop's colours.
TEST(CardStyle, EachRolePaintsItsThemeBackground) {
    using namespace ui_kit::theme;
    // The host owns the widgets made in the table and deletes them when the test ends.
    QWidget host;
    const struct {
        QWidget* widget;
        const char* role;
        const char* background;
    } cases[] = {
        {new QLabel(QStringLiteral("x"), &host), "pageText", COL_PAGE},
        {new QLabel(QStringLiteral("x"), &host), "text", COL_WHITE},
        {new QLabel(QStringLiteral("x"), &host), "title", COL_WHITE},
        {new QLabel(QStringLiteral("x"), &host), "result", COL_RESULT},
        {new QFrame(&host), "page", COL_PAGE},
        {new QFrame(&host), "card", COL_WHITE},
        {new QFrame(&host), "box", COL_RESULT},
        {new QFrame(&host), "row", COL_WHITE},
        {new QLineEdit(&host), "field", COL_ENTRY},
    };
    for (const auto& c : cases) {
        set_card_role(c.widget, c.role);
        c.widget->resize(60, 30);
    }
    // The control: filled from the palette alone, without a role. If it came out white too, the
    // white rows would prove nothing about the style sheet.
    auto* plain = new QFrame(&host);
    plain->setAutoFillBackground(true);
    plain->resize(60, 30);
    host.show();
    QApplication::processEvents();
    for (const auto& c : cases) {
        const QImage img = c.widget->grab().toImage();
        // The labels' single letter is left-aligned by default, so the middle pixel, (30, 15) of
        // 60 × 30, is background. name() gives lower-case #rrggbb, and the theme constants must be
        // spelled the same way to match.
        EXPECT_EQ(img.pixelColor(img.width() / 2, img.height() / 2).name(),
                  QLatin1String(c.background))
            << c.role;
    }
    const QImage unstyled = plain->grab().toImage();
    EXPECT_NE(unstyled.pixelColor(30, 15).name(), QLatin1String(COL_WHITE));
}

TEST(KitButton, ActsOnLeftPressAndChangesColourOnHover) {
    QWidget host;
    int calls = 0;
    KitButton* primary = card_button(&host, QStringLiteral("TÍNH"), [&calls] { ++calls; });
    KitButton* secondary = card_button(
        &host, QStringLiteral("Xóa"), [] {}, false);

    const QPointF at(4, 4);
    // The events go straight to the button with sendEvent, so the host need not be shown and the
    // real pointer plays no part.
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

    const struct {
        KitButton* button;
        const char* normal;
        const char* hover;
    } looks[] = {{primary, "#0288d1", "#0369a1"}, {secondary, "#e0f2fe", "#bae6fd"}};
    // The primary button has just been pressed and released, so its first check also shows that a
    // click leaves the normal colour behind.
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
}

// The buttons were labels styled by this rule; as buttons they must draw the same pixels.
TEST(KitButton, DrawsWhatTheStyledLabelDrew) {
    const struct {
        const char* text;
        bool primary;
        const char* background;
        const char* foreground;
    } cases[] = {{"TÍNH", true, "#0288d1", "#ffffff"},
                 {"Hoán đổi", false, "#e0f2fe", "#075985"},
                 {"Mở lớn", true, "#0288d1", "#ffffff"},
                 {"\u2212", false, "#e0f2fe", "#075985"}};
    for (const auto& c : cases) {
        QWidget host;
        KitButton* button = card_button(
            &host, QString::fromUtf8(c.text), [] {}, c.primary);
        QLabel label(QString::fromUtf8(c.text));
        label.setAlignment(Qt::AlignCenter);
        label.setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border: none; "
                                           "padding: 7px 12px; %3 }")
                                .arg(QLatin1String(c.background), QLatin1String(c.foreground),
                                     imaging::css_font(10, true)));
        // The style sheet's font and padding must be applied before sizeHint is read, or the label
        // would be measured with the default look.
        label.ensurePolished();
        // Images of different sizes never compare equal, so a size mismatch stops the test here
        // with a clearer message.
        ASSERT_EQ(button->sizeHint(), label.sizeHint()) << c.text;
        button->resize(button->sizeHint());
        label.resize(label.sizeHint());
        // One common format without alpha leaves just the colours to compare.
        EXPECT_EQ(button->grab().toImage().convertToFormat(QImage::Format_RGB32),
                  label.grab().toImage().convertToFormat(QImage::Format_RGB32))
            << c.text;
    }
}

// Keyboard and assistive technology: Tab reaches the button, a click does not take the
// focus, Space and Enter press it, and its accessible interface is a button with a press
// action named by its text.
TEST(KitButton, KeyboardAndAccessibleActionPressIt) {
    QWidget host;
    auto* entry = new QLineEdit(&host);
    int calls = 0;
    KitButton* button = card_button(&host, QStringLiteral("TÍNH"), [&calls] { ++calls; });
    auto* layout = new QVBoxLayout(&host);
    layout->addWidget(entry);
    layout->addWidget(button);
    host.show();
    QApplication::setActiveWindow(&host);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    // The entry takes the focus first, so that the click below has a focus it could wrongly take
    // and Tab has a place to start from.
    entry->setFocus();

    EXPECT_EQ(button->focusPolicy(), Qt::TabFocus);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(entry->hasFocus()) << "a click leaves the focus where it was";

    QTest::keyClick(entry, Qt::Key_Tab);
    ASSERT_TRUE(button->hasFocus());
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(calls, 2);
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(calls, 3);
    // The keypad's Enter is a key code of its own, apart from Key_Return, and needs its own check.
    QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(calls, 4);
    QTest::keyClick(button, Qt::Key_Down); // not a press; left to the window
    EXPECT_EQ(calls, 4);

    // Focused by the keyboard, a dotted frame in the text colour marks the button.
    const auto marked_pixels = [button] {
        // Counts white pixels down column 2, where the left side of the frame runs. The dots leave
        // gaps, so the check below asks for more than 3 and not for the full height.
        const QImage img = button->grab().toImage();
        int marks = 0;
        for (int y = 0; y < img.height(); ++y)
            marks += img.pixelColor(2, y) == QColor("#ffffff") ? 1 : 0;
        return marks;
    };
    EXPECT_GT(marked_pixels(), 3);
    entry->setFocus();
    EXPECT_EQ(marked_pixels(), 0);

    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Button);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("TÍNH"));
    QAccessibleActionInterface* actions = iface->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    // The press need not happen inside doAction: the event loop runs for up to 2 s until the fifth
    // call arrives.
    EXPECT_TRUE(QTest::qWaitFor([&calls] { return calls == 5; }, 2000));
}

TEST(KitButton, WidthInCharactersIsFixedAndWiderThanNatural) {
    QWidget host;
    KitButton* natural = card_button(&host, QStringLiteral("+"), [] {});
    KitButton* sized = card_button(
        &host, QStringLiteral("+"), [] {}, true, 3);
    natural->ensurePolished();
    sized->ensurePolished();
    // Nothing has been shown or laid out yet, so the width must already be set when card_button
    // returns.
    EXPECT_GT(sized->width(), natural->sizeHint().width());
    EXPECT_EQ(sized->minimumWidth(), sized->maximumWidth());
}

// The builders stack in call order and adopt the caller's text holders.
TEST(CardKit, BuildersStackTopToBottomInCallOrder) {
    QFrame card;
    add_card_title(&card, QStringLiteral("TITLE"), QStringLiteral("sub"));
    auto* a = new QLineEdit(QStringLiteral("10"));
    auto* b = new QLineEdit(QStringLiteral("20"));
    QWidget* fields =
        add_field_row(&card, {{QStringLiteral("a:"), a, 9}, {QStringLiteral("b:"), b, 6}});
    QWidget* buttons = add_button_row(&card);
    auto* result = new QLabel(QStringLiteral("result"));
    QFrame* box = add_result_box(&card, result);
    card.resize(420, 400);
    card.show();
    QApplication::processEvents();

    EXPECT_EQ(a->parentWidget(), fields);
    EXPECT_EQ(result->parentWidget(), box);
    EXPECT_EQ(a->text(), QStringLiteral("10")) << "the default stays";
    EXPECT_EQ(a->property("role").toString(), QStringLiteral("field"));
    EXPECT_GT(a->width(), b->width()) << "9 characters against 6";

    // Direct children only: the field labels belong to the row and the result to its box, which
    // leaves the title and the subtitle, in the order they were created.
    const auto labels = card.findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(labels.size(), 2);
    EXPECT_LT(labels[0]->geometry().bottom(), labels[1]->geometry().top());
    EXPECT_LT(labels[1]->geometry().bottom(), fields->geometry().top());
    EXPECT_LT(fields->geometry().bottom(), buttons->geometry().top());
    EXPECT_LT(buttons->geometry().bottom(), box->geometry().top());
    // The result box takes the rest of the card, 16 px from the sides and 14 from the bottom.
    EXPECT_EQ(box->geometry().left(), 16);
    // QRect::right() is the last column inside the box, hence the extra 1: with a card 420 wide
    // the box ends at column 403, and 420 - 403 - 1 = 16.
    EXPECT_EQ(card.width() - box->geometry().right() - 1, 16);
    EXPECT_EQ(card.height() - box->geometry().bottom() - 1, 14);
    EXPECT_EQ(labels[0]->geometry().left(), 16);
    EXPECT_EQ(labels[0]->geometry().top(), 14);
}

TEST(CardKit, FieldLabelsAreBuddiesAndNameTheirEntries) {
    QFrame card;
    auto* a = new QLineEdit;
    auto* alpha = new QLineEdit;
    QWidget* row =
        add_field_row(&card, {{QStringLiteral("b nhỏ:"), a, 9}, {QStringLiteral("α°:"), alpha, 6}});
    // The accessible name is the label's text without its closing colon.
    EXPECT_EQ(a->accessibleName(), QStringLiteral("b nhỏ"));
    EXPECT_EQ(alpha->accessibleName(), QStringLiteral("α°"));
    QList<QWidget*> buddies;
    for (QLabel* label : row->findChildren<QLabel*>())
        buddies << label->buddy();
    // Comparing whole lists also catches a label without a buddy, which would add a null entry.
    EXPECT_EQ(buddies, (QList<QWidget*>{a, alpha}));
}

TEST(CardKit, TitleWithoutSubtitleAddsOneLabel) {
    QFrame card;
    add_card_title(&card, QStringLiteral("ONLY"));
    // The search covers all levels, so an empty subtitle label left anywhere in the card would be
    // counted.
    EXPECT_EQ(card.findChildren<QLabel*>().size(), 1);
}

} // namespace
