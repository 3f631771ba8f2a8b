// Long use: every window opened and closed a few hundred times, with zooming and
// searching in between, must leave no memory growth, no window and no wheel hook behind.
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QWheelEvent>

#include <cstdio>

#include <gtest/gtest.h>

#include "viewer/tt22_window.h"
#include "formulas/advanced_window.h"
#include "formulas/burn_card.h"
#include "formulas/burn_full_window.h"
#include "formulas/burn_picture_view.h"
#include "main_window/main_window.h"
#include "main_window/step_detail_window.h"
#include "imaging/image_threads.h"
#include "support/resident_memory.h"
#include "support/scripted_dialogs.h"
#include "support/main_window_parts.h"
#include "support/viewer_parts.h"

#include "support/sanitizers.h"

namespace {

using korv_test::resident_mib;

void settle() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Installed before any viewer, so it runs after every filter installed later: it sees a
// wheel event only when no later filter (a viewer's page wheel) has taken it.
// Only the event sent by the test counts: a viewer hands copies on to the widgets.
class WheelSentinel : public QObject {
public:
    int seen = 0;
    const QEvent* watched = nullptr;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event == watched)
            ++seen;
        return false;
    }
};

// Sends one wheel turn to `target`; true when it got past every application filter.
bool wheel_passes_filters(WheelSentinel& sentinel, QWidget* target) {
    const int before = sentinel.seen;
    const QPointF at(5, 5);
    QWheelEvent e(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    sentinel.watched = &e;
    QApplication::sendEvent(target, &e);
    sentinel.watched = nullptr;
    return sentinel.seen > before;
}

class LongUse : public ::testing::Test {
protected:
    void SetUp() override {
        saved_pdf_ = viewer::pdf_facility_available;
        saved_img_ = imaging::image_library_available;
        viewer::pdf_facility_available = true;
        imaging::image_library_available = true;
        qApp->installEventFilter(&sentinel_);
    }
    void TearDown() override {
        qApp->removeEventFilter(&sentinel_);
        viewer::pdf_facility_available = saved_pdf_;
        imaging::image_library_available = saved_img_;
    }

    // One round of everything a user may open, each window closed again at the end.
    void cycle(main_window::MainWindow& mw, int round) {
        main_window::StepDetailWindow* detail = mw.show_steps();
        ASSERT_NE(detail, nullptr);
        detail->close();

        mw.open_advanced();
        formulas::AdvancedWindow* adv = mw.advanced_window();
        ASSERT_NE(adv, nullptr);
        auto* card = adv->findChild<formulas::BurnCard*>();
        ASSERT_NE(card, nullptr);
        card->view()->zoom_in();
        formulas::BurnFullWindow* full = card->open_full_window();
        ASSERT_NE(full, nullptr);
        ASSERT_TRUE(full->picture_loaded());
        full->view()->render();
        full->view()->zoom_in();
        full->view()->zoom_out();
        full->close();
        adv->close();

        mw.open_circular();
        viewer::TT22Window* viewer = mw.tt22_window();
        ASSERT_NE(viewer, nullptr);
        // While the viewer lives, its page wheel takes wheel turns over other windows.
        EXPECT_FALSE(wheel_passes_filters(sentinel_, korv_test::grid_fields(mw)[0]));
        viewer->set_zoom(viewer->session().zoom() * 1.15);
        viewer_parts::query_entry(viewer)->setText(round % 2 == 0 ? QStringLiteral("xương")
                                                  : QStringLiteral("tổn thương"));
        viewer->search();
        viewer->jump_hit(+1);
        viewer->set_zoom(viewer->session().zoom() / 1.15);
        viewer_parts::canvas(viewer)->render_visible();
        viewer->open_chapter(QStringLiteral("CHƯƠNG 02 HỆ TIM MẠCH"));
        viewer->close();
        settle();
    }

    WheelSentinel sentinel_;
    test_support::ScriptedDialogs dialogs_;
    bool saved_pdf_ = false;
    bool saved_img_ = false;
};

TEST_F(LongUse, HundredsOfWindowsLeaveNoMemoryWindowOrWheelHookBehind) {
#ifdef KORV_UNDER_ASAN
    constexpr int warm_up = 3;
    constexpr int rounds = 40; // the sanitizers make each round several times slower
#else
    constexpr int warm_up = 10;
    constexpr int rounds = 200;
#endif
    auto* mw = new main_window::MainWindow;
    mw->show();
    const std::vector<QLineEdit*>& fields = korv_test::grid_fields(*mw);
    fields[0]->setText(QStringLiteral("30"));
    fields[1]->setText(QStringLiteral("20,5"));
    fields[12]->setText(QStringLiteral("9.87"));
    settle();
    const qsizetype windows_at_start = QApplication::topLevelWidgets().size();
    ASSERT_TRUE(wheel_passes_filters(sentinel_, fields[0]));

    for (int i = 0; i < warm_up; ++i)
        cycle(*mw, i);
    // The step detail alone stays, hidden, for the next "Chi Tiết".
    ASSERT_NE(mw->step_window(), nullptr);
    EXPECT_FALSE(mw->step_window()->isVisible());
    const qsizetype windows_kept = windows_at_start + 1;
    ASSERT_EQ(QApplication::topLevelWidgets().size(), windows_kept);
    ASSERT_TRUE(QApplication::topLevelWidgets().contains(mw->step_window()));
    const double warm = resident_mib();
    for (int i = 0; i < rounds; ++i) {
        cycle(*mw, i);
        if (HasFatalFailure())
            return;
        ASSERT_EQ(QApplication::topLevelWidgets().size(), windows_kept)
            << "a window was left behind in round " << i;
        ASSERT_TRUE(wheel_passes_filters(sentinel_, fields[0]))
            << "a wheel hook outlived its viewer in round " << i;
    }
    const double end = resident_mib();
    std::printf("long use: %d rounds after %d warm-up rounds; resident memory %.1f MiB -> %.1f MiB "
                "(%+.1f MiB)\n",
                rounds, warm_up, warm, end, end - warm);
    RecordProperty("resident_mib_after_warm_up", std::to_string(warm));
    RecordProperty("resident_mib_at_end", std::to_string(end));
    EXPECT_TRUE(dialogs_.shown.empty()) << dialogs_.shown.front().text.toStdString();
    EXPECT_EQ(mw->advanced_window(), nullptr);
    EXPECT_EQ(mw->tt22_window(), nullptr);
#ifndef KORV_UNDER_ASAN
    // A leaked viewer or burn window costs megabytes a round; allocator noise does not.
    EXPECT_LT(end - warm, 24.0);
#endif
    delete mw;
}

} // namespace
