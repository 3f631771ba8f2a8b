// The chapter list's own scrollbar against the list it scrolls, in the real viewer: the
// thumb drawn and the fractions that clicks use are those of the list as it is now.
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest/QTest>

#include <ostream>

#include <gtest/gtest.h>

#include "imaging/image_threads.h"
#include "support/scripted_dialogs.h"
#include "support/viewer_parts.h"
#include "viewer/chapter_scrollbar.h"
#include "viewer/tt22_window.h"

namespace viewer {
inline void PrintTo(const ThumbGeometry& g, std::ostream* os) {
    *os << "thumb y " << g.y1 << ".." << g.y2 << " (" << g.thumb_h << " of " << g.track_h << ")";
}
} // namespace viewer

namespace {

using namespace viewer;

class ChapterScrollbarSyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        viewer::pdf_facility_available = true;
        TT22Window::set_archive_source({});
        win = TT22Window::create(nullptr);
        alive = win;
        ASSERT_NE(win, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(win));
        QApplication::processEvents();
    }
    void TearDown() override { delete alive.data(); }

    QScrollBar* list_bar() const { return viewer_parts::chapter_canvas(win)->verticalScrollBar(); }
    BlueChapterScrollbar* blue() const { return viewer_parts::chapter_scrollbar(win); }
    // The fractions of the list's view now: top and bottom of the view over the whole list.
    std::pair<double, double> view() const {
        const double total = list_bar()->maximum() + list_bar()->pageStep();
        return {list_bar()->value() / total,
                (list_bar()->value() + list_bar()->pageStep()) / total};
    }
    ThumbGeometry expected_thumb() const {
        const auto [first, last] = view();
        return thumb_geometry(blue()->width(), blue()->height(), first, last);
    }
    void resize_to(QSize size) const {
        win->resize(size);
        QApplication::processEvents();
    }
    void press_at(int y) const {
        const QPointF at(blue()->width() / 2.0, y);
        QMouseEvent press(QEvent::MouseButtonPress, at, blue()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(blue(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, blue()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(blue(), &release);
    }

    test_support::ScriptedDialogs dialogs;
    TT22Window* win = nullptr;
    QPointer<TT22Window> alive;
};

TEST_F(ChapterScrollbarSyncTest, ThumbMatchesTheListAfterShowAndEveryResize) {
    ASSERT_GT(list_bar()->maximum(), 0) << "the twelve cards must overflow the list";
    EXPECT_EQ(blue()->geometry_now(), expected_thumb()) << "after the first show";
    for (const QSize size : {QSize(1500, 1040), QSize(1280, 900), QSize(1400, 960)}) {
        resize_to(size);
        EXPECT_EQ(blue()->geometry_now(), expected_thumb()) << "at " << size.height();
        const auto [first, last] = view();
        EXPECT_DOUBLE_EQ(blue()->first(), first);
        EXPECT_DOUBLE_EQ(blue()->last(), last);
    }
}

TEST_F(ChapterScrollbarSyncTest, TrackClickAfterAResizeUsesTheFreshFractions) {
    // Low enough that the thumb covers less than half of the track, as on a small screen.
    win->setMinimumSize(0, 0);
    resize_to(QSize(1280, 1000));
    resize_to(QSize(1280, 560));
    const auto [first, last] = view();
    const ThumbGeometry thumb = expected_thumb();
    const int y = thumb.y2 + (thumb.track_bottom - thumb.y2) / 3; // on the track, below the thumb
    const double fraction = fraction_from_y(blue()->width(), blue()->height(), first, last, y);
    const double total = list_bar()->maximum() + list_bar()->pageStep();
    ASSERT_LT(fraction * total, list_bar()->maximum() - CHAPTER_SCROLL_STEP);
    press_at(y);
    // The list lands on the step nearest to the fraction that the fresh view gives.
    EXPECT_LE(std::abs(list_bar()->value() - fraction * total), CHAPTER_SCROLL_STEP / 2.0 + 1)
        << "value " << list_bar()->value() << " for fraction " << fraction;
    EXPECT_EQ(blue()->geometry_now(), expected_thumb());
}

} // namespace
