/*
 * Checks the scrollbar and the cards of the chapter list on two levels: first the pure functions
 * that turn a size, a range or a state into rectangles, fractions and colours, then the widgets,
 * driven by hand-made Qt events and read back through getters and grabbed pictures. The scrollbar
 * reports a wanted position through a signal and keeps its range until set() is called, so the
 * fixture records the requests and the tests play the part of the scrolled widget. A QApplication
 * must exist before the tests run, since they build widgets.
 */
#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <array>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "viewer/chapter_card.h"
#include "viewer/chapter_scrollbar.h"

using namespace viewer;

namespace {

// Sends one mouse event straight to the widget, at the middle of its width. No hit testing takes
// place, so `y` may lie far outside the widget, as it does for a pointer that leaves the bar
// during a drag.
void send_mouse(QWidget* w, QEvent::Type type, int y, Qt::MouseButton button = Qt::LeftButton) {
    const QPointF pos(w->width() / 2.0, y);
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    // Qt reports a move with no button of its own and lists what is held separately. So a move
    // sent with the default argument is a drag with the left button down, and one sent with
    // NoButton is plain motion.
    QMouseEvent event(type, pos, w->mapToGlobal(pos),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

void send_enter(QWidget* w) {
    QEnterEvent event(QPointF(5, 5), QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(w, &event);
}

void send_leave(QWidget* w) {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(w, &event);
}

struct Move {
    double fraction;
};

} // namespace

// The thumb's height is the visible share of the track: 0.25 of the 388 px track in a 400 px bar
// is 97. It is raised to 34 px, then cut to the track if that is shorter. The expected tops fit
// `first` times the full height, held inside the track: 0.2 * 600 = 120, while 0.99 * 600 = 594 is
// pulled back to 594 - 34 = 560.
TEST(ThumbGeometry, MatchesTheWorkedExamples) {
    struct Case {
        int w, h;
        double first, last;
        int x1, y1, x2, y2, thumb_h;
    };
    const std::vector<Case> cases = {
        {20, 600, 0.0, 0.5, 5, 6, 15, 300, 294},   {20, 600, 0.5, 1.0, 5, 300, 15, 594, 294},
        {20, 600, 0.2, 0.21, 5, 120, 15, 154, 34}, // at least 34 px
        {20, 600, 0.0, 1.0, 5, 6, 15, 594, 588},   // everything visible: the whole track
        {20, 600, 0.99, 1.0, 5, 560, 15, 594, 34}, // clamped to the end of the track
        {20, 30, 0.3, 0.4, 5, 6, 15, 24, 18},      // track shorter than 34 px
        {18, 400, 0.0, 0.25, 4, 6, 14, 103, 97},
    };
    for (const Case& c : cases) {
        const ThumbGeometry g = thumb_geometry(c.w, c.h, c.first, c.last);
        EXPECT_EQ((std::array{g.x1, g.y1, g.x2, g.y2, g.thumb_h}),
                  (std::array{c.x1, c.y1, c.x2, c.y2, c.thumb_h}))
            << c.w << "x" << c.h << " " << c.first << ".." << c.last;
        EXPECT_EQ(g.track_top, 6);
        EXPECT_EQ(g.track_bottom, std::max(7, c.h - 6));
    }
}

// A widget can be asked for its geometry before a layout has given it a size. Sizes of 1 and below
// give the same result: a track of one pixel from 6 to 7, and an inset of 3 on both sides of a
// width of 1, hence x1 = 3 and x2 = 1 - 3 = -2.
TEST(ThumbGeometry, UnlaidOutBarGivesADegenerateThumb) {
    for (int size : {0, 1, -5}) {
        const ThumbGeometry g = thumb_geometry(size, size, 0.0, 1.0);
        EXPECT_EQ(g.track_top, 6);
        EXPECT_EQ(g.track_bottom, 7);
        EXPECT_EQ(g.track_h, 1);
        EXPECT_EQ(g.thumb_h, 1);
        EXPECT_EQ(g.x1, 3);
        EXPECT_EQ(g.x2, -2);
    }
}

// Both functions divide by the 588 px track and clamp to 0..1. The click at 450 takes off half the
// 294 px thumb and the 6 px margin: (450 - 147 - 6) / 588 = 0.505. The click at 100 comes out
// negative and gives 0. The drag adds the distance moved to the starting fraction: 0 + (250 - 150)
// / 588 = 0.170.
TEST(ThumbMoves, TrackClickAndDragGiveMovetoFractions) {
    // Track click: the thumb's centre goes under the pointer.
    EXPECT_DOUBLE_EQ(fraction_from_y(20, 600, 0.0, 0.5, 450), 0.5051020408163265);
    EXPECT_DOUBLE_EQ(fraction_from_y(20, 600, 0.5, 1.0, 100), 0.0);
    EXPECT_DOUBLE_EQ(fraction_from_y(20, 600, 0.0, 0.1, 5000), 1.0);
    // Drag: relative to where it began.
    EXPECT_DOUBLE_EQ(drag_fraction(20, 600, 0.0, 0.5, 0.0, 150, 250), 0.17006802721088435);
    EXPECT_DOUBLE_EQ(drag_fraction(20, 600, 0.0, 0.5, 0.0, 150, 10000), 1.0);
    EXPECT_DOUBLE_EQ(drag_fraction(20, 600, 0.5, 1.0, 0.5, 400, -10000), 0.0);
    EXPECT_DOUBLE_EQ(drag_fraction(20, 600, 0.2, 0.7, 0.2, 300, 300), 0.2);
}

// Both end rows belong to the thumb. A press one pixel beyond either of them counts as a click on
// the track, which makes the thumb jump instead of following the pointer.
TEST(ThumbMoves, PressOnTheThumbsEndRowsStartsADrag) {
    const ThumbGeometry g = thumb_geometry(20, 600, 0.5, 1.0); // y 300..594
    EXPECT_FALSE(press_starts_drag(g, 299));
    EXPECT_TRUE(press_starts_drag(g, 300));
    EXPECT_TRUE(press_starts_drag(g, 594));
    EXPECT_FALSE(press_starts_drag(g, 595));
}

class ScrollbarWidget : public ::testing::Test {
protected:
    void SetUp() override {
        bar = std::make_unique<BlueChapterScrollbar>(nullptr, 20, QColor("#e0f2fe"),
                                                     QColor("#0288d1"), QColor("#075985"));
        // Connected before the first set(), so a request sent by set() itself would show up in
        // `moves` and upset the counts below.
        QObject::connect(bar.get(), &BlueChapterScrollbar::top_requested, bar.get(),
                         [this](double f) { moves.push_back({f}); });
        bar->resize(20, 600);
        bar->set(0.0, 0.5);
    }
    std::unique_ptr<BlueChapterScrollbar> bar;
    std::vector<Move> moves;
};

// The click yields a request and nothing else: the range and the thumb stay put until the scrolled
// widget answers through set(). If the bar moved itself, it could disagree with a widget that
// clamps the request.
TEST_F(ScrollbarWidget, TrackClickAsksToMoveButLeavesTheRangeToTheScrolledWidget) {
    send_mouse(bar.get(), QEvent::MouseButtonPress, 450);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_DOUBLE_EQ(moves[0].fraction, 0.5051020408163265);
    EXPECT_FALSE(bar->dragging());
    EXPECT_DOUBLE_EQ(bar->first(), 0.0);
    EXPECT_EQ(bar->geometry_now().y1, 6);
}

TEST_F(ScrollbarWidget, DragFollowsThePointerAndEndsAtRest) {
    send_mouse(bar.get(), QEvent::MouseButtonPress, 150);
    EXPECT_TRUE(bar->dragging());
    EXPECT_TRUE(moves.empty());
    // The active colour holds for the whole drag, even through the set() below and with the
    // pointer outside the bar. The release brings back the normal colour.
    EXPECT_EQ(bar->thumb_fill(), QColor("#075985"));
    send_mouse(bar.get(), QEvent::MouseMove, 250);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_DOUBLE_EQ(moves[0].fraction, 0.17006802721088435);
    bar->set(0.17, 0.67); // the canvas answers; the drag stays relative to its start
    EXPECT_EQ(bar->thumb_fill(), QColor("#075985"));
    send_mouse(bar.get(), QEvent::MouseMove, 2000);
    EXPECT_DOUBLE_EQ(moves.back().fraction, 1.0);
    send_mouse(bar.get(), QEvent::MouseButtonRelease, 2000);
    EXPECT_FALSE(bar->dragging());
    EXPECT_EQ(bar->thumb_fill(), QColor("#0288d1"));
    send_mouse(bar.get(), QEvent::MouseMove, 100, Qt::NoButton);
    EXPECT_EQ(moves.size(), 2u) << "motion after the release moves nothing";
}

TEST_F(ScrollbarWidget, SetClampsAndFallsBackToTheFullRange) {
    bar->set(-0.5, 2.0);
    EXPECT_EQ(std::pair(bar->first(), bar->last()), std::pair(0.0, 1.0));
    // A partial range first, so that the fall back to 0..1 is a visible change. One unreadable end
    // discards both: the valid "1" does not rescue "abc". Spaces around a number are accepted.
    bar->set(0.25, 0.5);
    bar->set(QStringLiteral("abc"), QStringLiteral("1"));
    EXPECT_EQ(std::pair(bar->first(), bar->last()), std::pair(0.0, 1.0));
    bar->set(QStringLiteral(" 0.25"), QStringLiteral("0.75 "));
    EXPECT_EQ(std::pair(bar->first(), bar->last()), std::pair(0.25, 0.75));
    bar->set(std::numeric_limits<double>::quiet_NaN(), 0.5);
    EXPECT_EQ(std::pair(bar->first(), bar->last()), std::pair(0.0, 1.0));
}

TEST_F(ScrollbarWidget, HoverShowsTheActiveColourUntilLeaveOrSet) {
    send_enter(bar.get());
    EXPECT_EQ(bar->thumb_fill(), QColor("#075985"));
    send_leave(bar.get());
    EXPECT_EQ(bar->thumb_fill(), QColor("#0288d1"));
    send_enter(bar.get());
    // A new range ends the hover colour although no leave event came. A drag differs: there set()
    // keeps the active colour.
    bar->set(0.1, 0.6);
    EXPECT_EQ(bar->thumb_fill(), QColor("#0288d1"));
}

// The thumb's columns are 5..15, so x = 1 shows the bare trough and x = 10 the thumb or the rail.
// Pixel positions equal widget positions only at a device pixel ratio of 1.
TEST_F(ScrollbarWidget, DrawsTroughAndThumb) {
    const QImage image = bar->grab().toImage();
    EXPECT_EQ(image.pixelColor(1, 300), QColor("#e0f2fe"));
    EXPECT_EQ(image.pixelColor(10, 150), QColor("#0288d1")); // thumb spans y 6..300
    EXPECT_EQ(image.pixelColor(10, 450), QColor("#bae6fd")); // the rail below it
}

TEST(ScrollbarWithoutCommand, IgnoresClicksAndDrags) {
    BlueChapterScrollbar bar(nullptr);
    bar.resize(18, 300);
    send_mouse(&bar, QEvent::MouseButtonPress, 250);
    send_mouse(&bar, QEvent::MouseButtonPress, 20);
    send_mouse(&bar, QEvent::MouseMove, 120);
    send_mouse(&bar, QEvent::MouseButtonRelease, 120);
    EXPECT_EQ(std::pair(bar.first(), bar.last()), std::pair(0.0, 1.0));
    EXPECT_EQ(bar.width(), 18);
}

TEST(CardColours, SelectedWinsOverHover) {
    struct Case {
        bool selected, hover;
        const char *fill, *outline, *text, *dot;
    };
    const std::vector<Case> cases = {
        {true, false, "#0288d1", "#0288d1", "#ffffff", "#ffffff"},
        {true, true, "#0288d1", "#0288d1", "#ffffff", "#ffffff"},
        {false, true, "#e8f4ff", "#bae6fd", "#075985", "#0ea5e9"},
        {false, false, "#ffffff", "#dbeafe", "#0f172a", "#0ea5e9"},
    };
    for (const Case& c : cases) {
        const CardColors colours = card_colors(c.selected, c.hover);
        EXPECT_EQ(colours.fill, QColor(c.fill)) << c.selected << c.hover;
        EXPECT_EQ(colours.outline, QColor(c.outline)) << c.selected << c.hover;
        EXPECT_EQ(colours.text, QColor(c.text)) << c.selected << c.hover;
        EXPECT_EQ(colours.dot, QColor(c.dot)) << c.selected << c.hover;
    }
}

// The dot and the text are centred on half the height, 42 of 84. The wrap width is the card's
// width less 52: 286 - 52 = 234. A width of 100 is raised to 220, whose 168 is raised in turn to
// 170. An odd height keeps its half pixel: 73 / 2 - 5 = 31.5.
TEST(CardGeometry, PlacesShadowBodyDotAndText) {
    const CardGeometry g = card_geometry(286, 84);
    EXPECT_EQ(g.shadow, QRectF(QPointF(5, 6), QPointF(283, 82)));
    EXPECT_EQ(g.body, QRectF(QPointF(4, 4), QPointF(282, 80)));
    EXPECT_EQ(g.dot, QRectF(QPointF(16, 37), QPointF(26, 47)));
    EXPECT_EQ(g.text_left, QPointF(36, 42));
    EXPECT_EQ(g.text_wrap, 234);
    const CardGeometry narrow = card_geometry(100, 73);
    EXPECT_EQ(narrow.width, 220);
    EXPECT_EQ(narrow.text_wrap, 170);
    EXPECT_DOUBLE_EQ(narrow.dot.top(), 31.5);
}

TEST(ChapterCard, StatesFollowPointerAndSelection) {
    // Declared before the card so that it is destroyed after it. A parent deletes the children it
    // still has, which must not happen to a card on the stack.
    QWidget container;
    RoundedChapterCard card(&container, QStringLiteral("CHƯƠNG 02 HỆ TIM MẠCH"), {}, 286, 84);
    EXPECT_EQ(card.current_colors().fill, QColor("#ffffff"));
    send_enter(&card);
    EXPECT_TRUE(card.hover());
    // Selection hides the hover colour but does not clear the hover state, so deselecting under a
    // resting pointer shows the hover colour again.
    card.set_selected(true);
    EXPECT_EQ(card.current_colors().fill, QColor("#0288d1"));
    card.set_selected(false);
    EXPECT_EQ(card.current_colors().fill, QColor("#e8f4ff")) << "the pointer is still over it";
    send_leave(&card);
    EXPECT_FALSE(card.hover());
    EXPECT_EQ(card.current_colors().fill, QColor("#ffffff"));
}

TEST(ChapterCard, LeftClickRunsTheCommand) {
    QWidget container;
    int runs = 0;
    RoundedChapterCard card(&container, QStringLiteral("x"), [&runs] { ++runs; });
    // The press alone runs the command; no release is sent. The right button's press must not add
    // a second run.
    send_mouse(&card, QEvent::MouseButtonPress, 30);
    send_mouse(&card, QEvent::MouseButtonPress, 30, Qt::RightButton);
    EXPECT_EQ(runs, 1);
    RoundedChapterCard no_command(&container, QStringLiteral("y"));
    send_mouse(&no_command, QEvent::MouseButtonPress, 30); // nothing to run, nothing breaks
    EXPECT_FALSE(no_command.selected());
}

// The keyboard's focus shows as a dotted ring inside the body, and only once the keyboard
// has moved the focus: the card the window focuses on its own looks as before.
TEST(ChapterCard, KeyboardFocusDrawsARingInsideTheBody) {
    QWidget container;
    auto* layout = new QVBoxLayout(&container);
    auto* first = new RoundedChapterCard(&container, QStringLiteral("a"), {}, 286, 84);
    auto* second = new RoundedChapterCard(&container, QStringLiteral("b"), {}, 286, 84);
    layout->addWidget(first);
    layout->addWidget(second);
    container.resize(300, 200);
    container.show();
    // Keyboard focus exists only in the active window; without this wait the focus changes below
    // could go unnoticed.
    QApplication::setActiveWindow(&container);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&container));
    const QImage plain = second->grab().toImage();
    ASSERT_EQ(plain.width(), 300 - 2 * layout->contentsMargins().left());
    // Focus given by the program must leave the picture identical to the unfocused one. That
    // picture is the baseline for the pixel comparison after Tab.
    second->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(second->grab().toImage(), plain);

    first->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(first, Qt::Key_Tab);
    ASSERT_TRUE(second->hasFocus());
    const QImage ringed = second->grab().toImage();
    int changed = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (plain.pixel(x, y) != ringed.pixel(x, y)) {
                ++changed;
                EXPECT_TRUE(x >= 6 && x < plain.width() - 6 && y >= 6 && y < plain.height() - 6)
                    << "ring outside the body at " << x << "," << y;
            }
    // Without a minimum, the loop would also pass when no ring was drawn at all.
    EXPECT_GT(changed, 100);
}

TEST(ChapterCard, WidthFollowsResizesAbove10Pixels) {
    RoundedChapterCard card(nullptr, QStringLiteral("x"));
    EXPECT_EQ(card.card_width(), 286);
    EXPECT_EQ(card.card_height(), 72);
    // The event is handed over directly, so the handler runs without the widget's real size
    // changing. A width of exactly 10 is still ignored, and the card keeps the last accepted width
    // of 300.
    QResizeEvent wide(QSize(300, 72), QSize(286, 72));
    QApplication::sendEvent(&card, &wide);
    EXPECT_EQ(card.card_width(), 300);
    QResizeEvent tiny(QSize(10, 72), QSize(300, 72));
    QApplication::sendEvent(&card, &tiny);
    EXPECT_EQ(card.card_width(), 300);
}

TEST(ChapterCard, BackgroundComesFromTheContainer) {
    QWidget plain;
    QWidget tinted;
    tinted.setProperty("card_background", QStringLiteral("#f4f9ff"));
    RoundedChapterCard on_plain(&plain, QStringLiteral("a"), {}, 286, 84);
    RoundedChapterCard on_tinted(&tinted, QStringLiteral("b"), {}, 286, 84);
    EXPECT_EQ(on_plain.background(), QColor("#ffffff"));
    EXPECT_EQ(on_tinted.background(), QColor("#f4f9ff"));

    on_tinted.set_selected(true);
    const QImage image = on_tinted.grab().toImage();
    EXPECT_EQ(image.pixelColor(1, 1), QColor("#f4f9ff"));    // outside the rounded corner
    EXPECT_EQ(image.pixelColor(150, 20), QColor("#0288d1")); // inside the body
    EXPECT_EQ(image.pixelColor(21, 42), QColor("#ffffff"));  // the dot
}

TEST(ChapterCard, LeavesWheelEventsToItsContainer) {
    // An ignored wheel event travels on to the parents, where the viewer scrolls the list.
    QWidget container;
    RoundedChapterCard card(&container, QStringLiteral("x"));
    QWheelEvent wheel(QPointF(20, 20), card.mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // Accepted beforehand, so that the final check proves the card ignored it rather than finding
    // an event that had been ignored from the start.
    wheel.accept();
    QApplication::sendEvent(&card, &wheel);
    EXPECT_FALSE(wheel.isAccepted());
}
