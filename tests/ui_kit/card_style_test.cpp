#include "ui_kit/card_style.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "ui_kit/theme.h"

namespace {

using namespace ui_kit;
using namespace ui_kit::theme;

QColor named(const char* name) {
    return QColor(QLatin1String(name));
}

QImage drawn(QWidget* w) {
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// An entry of a role above a second one, in a shown window, the focus on the second.
struct EntryBeside {
    EntryBeside(const QString& text, const char* role)
        : entry(new QLineEdit(text, &host))
        , other(new QLineEdit(&host)) {
        set_card_role(entry, role);
        auto* lay = new QVBoxLayout(&host);
        lay->addWidget(entry);
        lay->addWidget(other);
        host.show();
        QApplication::setActiveWindow(&host);
    }
    // Whether the window became active; the focus is then on the second entry.
    bool active() {
        if (!QTest::qWaitForWindowActive(&host))
            return false;
        other->setFocus();
        return true;
    }

    QWidget host;
    QLineEdit* entry;
    QLineEdit* other;
};

// A vertical bar over 0..100 with a page of 50: the thumb covers the top third.
QStyleOptionSlider bar_option(const QScrollBar& bar) {
    QStyleOptionSlider opt;
    opt.initFrom(&bar);
    opt.rect = QRect(0, 0, 9, 300);
    opt.orientation = Qt::Vertical;
    opt.minimum = 0;
    opt.maximum = 100;
    opt.pageStep = 50;
    opt.sliderPosition = 0;
    opt.sliderValue = 0;
    opt.subControls = QStyle::SC_All;
    opt.state = QStyle::State_Enabled;
    return opt;
}

// The thumb is darker while the pointer is on it or drags it; when both hold, hovered wins
// on the cards and pressed in the viewer's pages, and hovering elsewhere on the bar leaves
// the thumb as it is.
TEST(CardScrollBar, ThumbShowsHoverAndPress) {
    const struct {
        const char* role;
        QStyle::State state;
        QStyle::SubControls active;
        const char* thumb;
    } cases[] = {
        {"scroll", {}, QStyle::SC_None, COL_SCROLL_THUMB},
        {"scroll", QStyle::State_MouseOver, QStyle::SC_ScrollBarSlider, COL_SCROLL_THUMB_HOVER},
        {"scroll", QStyle::State_Sunken, QStyle::SC_ScrollBarSlider, COL_SCROLL_THUMB_PRESSED},
        {"scroll", QStyle::State_MouseOver | QStyle::State_Sunken, QStyle::SC_ScrollBarSlider,
         COL_SCROLL_THUMB_HOVER},
        {"scroll", QStyle::State_MouseOver, QStyle::SC_ScrollBarAddPage, COL_SCROLL_THUMB},
        {"pageScroll", {}, QStyle::SC_None, COL_SCROLL_THUMB},
        {"pageScroll", QStyle::State_MouseOver, QStyle::SC_ScrollBarSlider, COL_SCROLL_THUMB_HOVER},
        {"pageScroll", QStyle::State_MouseOver | QStyle::State_Sunken, QStyle::SC_ScrollBarSlider,
         COL_SCROLL_THUMB_PRESSED},
        {"pageScroll", QStyle::State_MouseOver, QStyle::SC_ScrollBarAddPage, COL_SCROLL_THUMB},
    };
    for (const auto& c : cases) {
        QScrollBar bar(Qt::Vertical);
        set_card_role(&bar, c.role);
        EXPECT_EQ(bar.sizeHint().width(), 9) << c.role;
        QStyleOptionSlider opt = bar_option(bar);
        opt.state |= c.state;
        opt.activeSubControls = c.active;
        QImage image(opt.rect.size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        bar.style()->drawComplexControl(QStyle::CC_ScrollBar, &opt, &painter, &bar);
        painter.end();
        EXPECT_EQ(image.pixelColor(4, 50), named(c.thumb)) << c.role << " " << c.thumb;
        EXPECT_EQ(image.pixelColor(4, 250), named(COL_SCROLL_TROUGH)) << "the trough";
        EXPECT_EQ(image.pixelColor(0, 50), named(c.thumb)) << "flat: no border";
    }
}

// A bar of the role is nine pixels thick with no arrow buttons: the thumb's share of the
// bar is the page's share of the range, a press on the thumb darkens it, and a press below
// it turns a page.
TEST(CardScrollBar, ThinBarWithoutArrowsPagesAndDrags) {
    QScrollBar bar(Qt::Vertical);
    set_card_role(&bar, "scroll");
    bar.setRange(0, 100);
    bar.setPageStep(50);
    EXPECT_EQ(bar.sizeHint().width(), 9);
    bar.resize(9, 300);
    bar.show();
    QApplication::processEvents();
    // Wherever the offscreen pointer is, it is not over the bar.
    bar.setAttribute(Qt::WA_UnderMouse, false);

    const QImage before = drawn(&bar);
    EXPECT_EQ(before.pixelColor(4, 0), named(COL_SCROLL_THUMB)) << "no arrow above";
    EXPECT_EQ(before.pixelColor(4, 99), named(COL_SCROLL_THUMB));
    EXPECT_EQ(before.pixelColor(4, 101), named(COL_SCROLL_TROUGH));
    EXPECT_EQ(before.pixelColor(4, 299), named(COL_SCROLL_TROUGH)) << "no arrow below";

    QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(4, 50));
    EXPECT_EQ(drawn(&bar).pixelColor(4, 50), named(COL_SCROLL_THUMB_PRESSED));
    QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(4, 50));
    EXPECT_EQ(drawn(&bar).pixelColor(4, 50), named(COL_SCROLL_THUMB));
    EXPECT_EQ(bar.value(), 0);

    QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(4, 250));
    EXPECT_EQ(bar.value(), 50);
}

// A field: the entry colour inside a flat one-colour border that focus leaves as it is, and
// its text kept 10 px from the sides and 8 from the top by the padding.
TEST(CardField, FlatBorderAndPaddedText) {
    EntryBeside shown(QStringLiteral("88"), "field");
    ASSERT_TRUE(shown.active());
    QLineEdit* entry = shown.entry;

    const int text_height = entry->fontMetrics().height();
    EXPECT_GE(entry->sizeHint().height(), text_height + 2 * (1 + 8));

    const auto check = [&](const char* when) {
        const QImage image = drawn(entry);
        const int mid = image.height() / 2;
        EXPECT_EQ(image.pixelColor(0, mid), named(COL_BORDER)) << when;
        EXPECT_EQ(image.pixelColor(image.width() - 1, mid), named(COL_BORDER)) << when;
        EXPECT_EQ(image.pixelColor(mid, 0), named(COL_BORDER)) << when;
        EXPECT_EQ(image.pixelColor(1, mid), named(COL_ENTRY)) << when;
        // Nothing but the entry colour inside the padding; the text comes after it.
        bool text = false;
        for (int y = 1; y < image.height() - 1; ++y)
            for (int x = 1; x < image.width() - 1; ++x) {
                if (image.pixelColor(x, y) == named(COL_ENTRY))
                    continue;
                EXPECT_GE(x, 1 + 10) << when << " at " << x << "," << y;
                EXPECT_GE(y, 1 + 8) << when << " at " << x << "," << y;
                text = true;
            }
        EXPECT_TRUE(text) << when;
    };
    check("unfocused");
    entry->setFocus();
    entry->deselect();
    entry->setCursorPosition(0);
    check("focused");
}

// A card's border is drawn inside its edge and its children start within it; a frame's
// colour stays its own, so the dark desktop palette its children have does not change.
TEST(CardFrame, BorderInsideTheEdgeAndChildrenKeepTheirPalette) {
    QWidget host;
    auto* card = new QFrame(&host);
    set_card_role(card, "card");
    auto* child = new QLabel(card);
    auto* lay = new QVBoxLayout(card);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(child);
    card->resize(80, 40);
    host.show();
    QApplication::processEvents();

    EXPECT_EQ(card->contentsRect(), QRect(1, 1, 78, 38));
    EXPECT_EQ(child->geometry().topLeft(), QPoint(1, 1));
    const QImage image = drawn(card);
    EXPECT_EQ(image.pixelColor(0, 20), named(COL_BORDER));
    EXPECT_EQ(image.pixelColor(79, 20), named(COL_BORDER));
    EXPECT_EQ(image.pixelColor(40, 39), named(COL_BORDER));
    EXPECT_EQ(image.pixelColor(40, 20), named(COL_WHITE));
    EXPECT_EQ(child->palette().color(QPalette::Window), host.palette().color(QPalette::Window));
}

// On a screen scaled twice, the one-pixel borders of cards and fields are two device pixels
// on every side, as they are one on a plain screen.
TEST(CardBorders, WholeOnEverySideOnAScaledScreen) {
    QWidget host;
    auto* card = new QFrame(&host);
    set_card_role(card, "card");
    auto* entry = new QLineEdit(&host);
    set_card_role(entry, "field");
    auto* lay = new QVBoxLayout(&host);
    lay->addWidget(card);
    lay->addWidget(entry);
    card->setMinimumSize(80, 40);
    host.show();
    QApplication::processEvents();
    struct Case {
        const char* name;
        QWidget* widget;
        const char* inside;
    };
    for (const Case& c : {Case{"card", card, COL_WHITE}, Case{"field", entry, COL_ENTRY}}) {
        SCOPED_TRACE(c.name);
        QImage image(c.widget->size() * 2, QImage::Format_RGB32);
        image.setDevicePixelRatio(2);
        image.fill(Qt::magenta);
        c.widget->render(&image);
        const int w = image.width();
        const int h = image.height();
        const QPoint mid(w / 2, h / 2);
        for (const QPoint p : {QPoint(0, mid.y()), QPoint(1, mid.y()), QPoint(w - 1, mid.y()),
                               QPoint(w - 2, mid.y()), QPoint(mid.x(), 0), QPoint(mid.x(), 1),
                               QPoint(mid.x(), h - 1), QPoint(mid.x(), h - 2)})
            EXPECT_EQ(image.pixelColor(p), named(COL_BORDER)) << p.x() << "," << p.y();
        EXPECT_EQ(image.pixelColor(2, mid.y()), named(c.inside));
        EXPECT_EQ(image.pixelColor(w - 3, mid.y()), named(c.inside));
    }
}

// The viewer's flat buttons: their colour, darker while hovered or pressed, a dotted line
// in the text colour on the edge only while focused, the text centred within the padding.
TEST(CardButton, ColoursInEachStateAndDottedFocusLine) {
    const struct {
        const char* role;
        QStyle::State state;
        const char* fill;
        const char* text;
        bool dotted;
    } cases[] = {
        {"blue", {}, COL_BLUE, COL_WHITE, false},
        {"blue", QStyle::State_MouseOver, VIEWER_BLUE_PRESSED, COL_WHITE, false},
        {"blue", QStyle::State_Sunken, VIEWER_BLUE_PRESSED, COL_WHITE, false},
        {"blue", QStyle::State_HasFocus, COL_BLUE, COL_WHITE, true},
        {"white", {}, COL_WHITE, COL_BLUE_DARK, false},
        {"white", QStyle::State_MouseOver | QStyle::State_Sunken, COL_BLUE_LIGHT, COL_BLUE_DARK,
         false},
        {"white", QStyle::State_HasFocus | QStyle::State_MouseOver, COL_BLUE_LIGHT, COL_BLUE_DARK,
         true},
    };
    for (const auto& c : cases) {
        QPushButton button(QStringLiteral("Tìm kiếm"));
        set_card_role(&button, c.role);
        EXPECT_TRUE(button.testAttribute(Qt::WA_Hover)) << c.role;
        QStyleOptionButton opt;
        opt.initFrom(&button);
        opt.rect = QRect(0, 0, 120, 32);
        opt.text = button.text();
        opt.state = QStyle::State_Enabled | c.state;
        QImage image(opt.rect.size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        button.style()->drawControl(QStyle::CE_PushButton, &opt, &painter, &button);
        painter.end();
        const auto where = [&] {
            return std::string(c.role) + " " + c.fill;
        };
        EXPECT_EQ(image.pixelColor(2, 16), named(c.fill)) << where();
        EXPECT_EQ(image.pixelColor(1, 0), named(c.fill)) << where() << ": between two dots";
        // A dot every third pixel from the top: row 15 has one, row 16 none.
        EXPECT_EQ(image.pixelColor(0, 15) != named(c.fill), c.dotted) << where();
        EXPECT_EQ(image.pixelColor(119, 15) != named(c.fill), c.dotted) << where();
        EXPECT_EQ(image.pixelColor(0, 16), named(c.fill)) << where();
        // Text colour only inside the padding.
        int text = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == named(c.text)) {
                    ++text;
                    EXPECT_TRUE(x >= 10 && x < 110 && y >= 7 && y < 25)
                        << where() << " at " << x << "," << y;
                }
        EXPECT_GT(text, 0) << where();
    }
}

// A button of the role is as wide and tall as its text and padding, and bold.
TEST(CardButton, SizedByTextAndPadding) {
    for (const auto& [role, pad_x] : {std::pair("blue", 12), std::pair("white", 10)}) {
        QPushButton button(QStringLiteral("Xóa"));
        set_card_role(&button, role);
        EXPECT_TRUE(button.font().bold()) << role;
        const QSize text = button.fontMetrics().size(Qt::TextShowMnemonic, button.text());
        EXPECT_EQ(button.sizeHint(), text + QSize(2 * pad_x, 2 * 7)) << role;
    }
}

// The viewer's search field: white within a rounded line that turns blue with the focus,
// the text 11 px from the side.
TEST(CardQuery, LineTurnsBlueWithTheFocus) {
    EntryBeside shown(QStringLiteral("xương"), "query");
    ASSERT_TRUE(shown.active());
    QLineEdit* entry = shown.entry;
    EXPECT_GE(entry->sizeHint().height(), entry->fontMetrics().height() + 2 * (1 + 8));

    const auto check = [&](const char* line, const char* when) {
        const QImage image = drawn(entry);
        const int mid = image.height() / 2;
        EXPECT_EQ(image.pixelColor(0, mid), named(line)) << when;
        EXPECT_EQ(image.pixelColor(image.width() - 1, mid), named(line)) << when;
        EXPECT_EQ(image.pixelColor(mid, 0), named(line)) << when;
        EXPECT_NE(image.pixelColor(0, 0), named(line)) << when << ": a rounded corner";
        for (int y = 2; y < image.height() - 2; ++y)
            for (int x = 1; x < 11; ++x)
                EXPECT_EQ(image.pixelColor(x, y), named(COL_WHITE)) << when << " at " << x;
    };
    check(VIEWER_ENTRY_BORDER, "unfocused");
    entry->setFocus();
    entry->deselect();
    entry->setCursorPosition(entry->text().size());
    check(COL_BLUE, "focused");
}

} // namespace
