/*
 * Exercises the enlarged burn picture windows that a card opens, driving real widgets with key,
 * wheel and mouse events. The fixture writes a 1000 × 1000 PNG, builds a card on it inside a host
 * widget, and the tests open their viewers from that card. A viewer's first render arrives later
 * through the event loop, so tests that check zoom or panning wait for it first. Viewers are
 * children of the host and delete themselves on close, so the closing tests follow them through
 * QPointer.
 */
#include "formulas/burn_full_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "support/burn_test_support.h"
#include "formulas/burn_card.h"
#include "imaging/burn_geometry.h"
#include "imaging/burn_picture.h"
#include "formulas/burn_picture_view.h"
#include "imaging/image_threads.h"
#include "support/scripted_dialogs.h"

namespace {

using namespace formulas;
using namespace imaging;
using namespace burn_test;

// Accepts null, so a viewer that has already been deleted counts as not shown instead of being
// dereferenced.
bool shown(const QWidget* w) {
    return w != nullptr && w->isVisible();
}

class BurnFullWindowTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    test_support::ScriptedDialogs dialogs;
    // Read while the fixture is constructed, before SetUp overwrites the global, so that TearDown
    // can put the earlier value back.
    bool saved_library = imaging::image_library_available;
    std::unique_ptr<QWidget> host; // stands for the formulas window
    BurnCard* card = nullptr;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        imaging::image_library_available = true;
        host = std::make_unique<QWidget>();
        auto* lay = new QVBoxLayout(host.get());
        card = new BurnCard(host.get(),
                            write_file(dir.path(), BURN_PICTURE_NAME, png_bytes({1000, 1000})));
        lay->addWidget(card);
        host->resize(420, 380);
        host->show();
    }
    void TearDown() override {
        // Deletes the card and any viewer still open while the flag keeps the test's value; `card`
        // dangles from here on.
        host.reset();
        imaging::image_library_available = saved_library;
    }

    // Polls the zoom label, which holds the fit text until the first render replaces it with a
    // percentage. Gives false after two seconds. Once a percentage is shown it returns true at
    // once, so it cannot be used to wait for a later render.
    static bool wait_for_render(BurnFullWindow* w) {
        return QTest::qWaitFor([w] { return w->zoom_label()->text() != QStringLiteral("Vừa khung"); },
                               2000);
    }
    static QString label(BurnFullWindow* w) { return w->zoom_label()->text(); }
};

TEST_F(BurnFullWindowTest, OpensSquareAndCentredAsAChildOfTheFormulasWindow) {
    BurnFullWindow* w = card->open_full_window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->parentWidget(), host.get());
    EXPECT_TRUE(w->isWindow());
    EXPECT_TRUE(w->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("% BỎNG THEO VÙNG CƠ THỂ - XEM LỚN"));
    const QRect g = burn_viewer_geometry(QGuiApplication::primaryScreen()->size());
    EXPECT_EQ(w->size(), g.size());
    EXPECT_EQ(w->frameGeometry().topLeft(), g.topLeft());
    // Must come before the wait: the event loop has not yet run the first render, so the label
    // still has its opening text.
    EXPECT_EQ(label(w), QStringLiteral("Vừa khung"));
    ASSERT_TRUE(wait_for_render(w));
    EXPECT_EQ(label(w), QStringLiteral("100%"));
    // The expected size and place are computed from the view's own base and canvas sizes at zoom
    // 1.0, so no pixel numbers are tied to one screen.
    const BurnRender r = burn_render_geometry(w->view()->base_size(), w->view()->canvas_size(), 1.0,
                                              BURN_VIEWER_LIMITS);
    EXPECT_EQ(w->view()->photo_size(), r.size);
    EXPECT_EQ(w->view()->photo_pos(), r.pos);
}

TEST_F(BurnFullWindowTest, TwoViewersZoomIndependentlyOfEachOtherAndTheCard) {
    ASSERT_TRUE(QTest::qWaitFor([this] { return card->view()->has_picture(); }, 2000));
    QTest::mouseDClick(card->view()->canvas(), Qt::LeftButton, Qt::NoModifier,
                       QPoint(50, 50));
    QTest::mouseDClick(card->view()->canvas(), Qt::LeftButton, Qt::NoModifier,
                       QPoint(60, 60));
    // A double click hands back no pointer, so the viewers are looked up among the host's
    // children. Which of the two was opened first does not matter below.
    const QList<BurnFullWindow*> viewers = host->findChildren<BurnFullWindow*>();
    ASSERT_EQ(viewers.size(), 2);
    BurnFullWindow* a = viewers[0];
    BurnFullWindow* b = viewers[1];
    ASSERT_TRUE(wait_for_render(a));
    ASSERT_TRUE(wait_for_render(b));

    // A step multiplies the zoom by about 1.18 (100%, 118%, 139%), so 14 steps would reach about
    // 1000% and the limit must cut them off.
    for (int i = 0; i < 14; ++i)
        press(a, QStringLiteral("+"));
    EXPECT_EQ(label(a), QStringLiteral("800%")); // the viewer's own limit, past the card's 600%
    // One wheel notch towards the user with Ctrl held is one step out, from 100% to 84%.
    wheel(b->view()->canvas(), -120, Qt::ControlModifier);
    EXPECT_EQ(label(b), QStringLiteral("84%"));
    EXPECT_DOUBLE_EQ(a->view()->zoom(), 8.0);
    EXPECT_EQ(card->zoom_label()->text(), QStringLiteral("100%"));
    EXPECT_DOUBLE_EQ(card->view()->zoom(), 1.0);
}

TEST_F(BurnFullWindowTest, KeysActByTheTextTheyProduceWhereverTheFocusIs) {
    BurnFullWindow* w = card->open_full_window();
    ASSERT_TRUE(wait_for_render(w));
    QWidget* inner = w->view()->canvas();
    // The rows build on each other: each label is the zoom after all the keys so far. The
    // unshifted "=" leaves 118% as it is, although it shares a key with "+" on many keyboards.
    const struct {
        int key{};
        Qt::KeyboardModifiers mods;
        const char* text{};
        const char* label{};
    } steps[] = {
        {Qt::Key_Plus, Qt::ShiftModifier, "+", "118%"},
        {Qt::Key_Equal, Qt::NoModifier, "=", "118%"},
        {Qt::Key_Plus, Qt::KeypadModifier, "+", "139%"},
        {Qt::Key_Minus, Qt::NoModifier, "-", "118%"},
        {Qt::Key_Minus, Qt::KeypadModifier, "-", "100%"},
        {Qt::Key_Minus, Qt::NoModifier, "-", "84%"},
    };
    for (const auto& s : steps) {
        key(inner, s.key, QString::fromLatin1(s.text), s.mods);
        EXPECT_EQ(label(w), QString::fromLatin1(s.label)) << s.text;
    }
}

TEST_F(BurnFullWindowTest, ArrowsAndPageKeysPanAndTheButtonsTakeSpace) {
    BurnFullWindow* w = card->open_full_window();
    ASSERT_TRUE(wait_for_render(w));
    QScrollBar* h = w->view()->hbar();
    QScrollBar* v = w->view()->vbar();
    // The cap of ten presses ends the loop even if the range never grows; the assertion after it
    // then reports the failure.
    for (int i = 0; i < 10 && v->maximum() <= 2 * v->pageStep(); ++i)
        press(w, QStringLiteral("+"));
    ASSERT_GT(v->maximum(), 2 * v->pageStep()) << "zoomed in far enough to pan";
    h->setValue(0);
    v->setValue(0);

    // The keys reach the window through a focused button, which keeps only Space and Enter.
    ui_kit::KitButton* minus = button(w, MINUS);
    ASSERT_NE(minus, nullptr);
    // Filled in after zooming, because the step sizes are read from the bars here. Positions are
    // cumulative from (0, 0): PageUp undoes PageDown and leaves the single step down in place. The
    // second Left starts at 0 and must stay there.
    const struct {
        int key;
        int x, y;
    } steps[] = {
        {Qt::Key_Right, h->singleStep(), 0},
        {Qt::Key_Down, h->singleStep(), v->singleStep()},
        {Qt::Key_PageDown, h->singleStep(), v->singleStep() + v->pageStep()},
        {Qt::Key_PageUp, h->singleStep(), v->singleStep()},
        {Qt::Key_Up, h->singleStep(), 0},
        {Qt::Key_Left, 0, 0},
        {Qt::Key_Left, 0, 0},
    };
    for (const auto& s : steps) {
        key(minus, s.key, QString());
        EXPECT_EQ(QPoint(h->value(), v->value()), QPoint(s.x, s.y)) << "key " << s.key;
    }
    const QString zoomed = label(w);
    QTest::keyClick(minus, Qt::Key_Space);
    EXPECT_NE(label(w), zoomed) << "Space pressed the focused button";
}

TEST_F(BurnFullWindowTest, EscapeAndCloseButtonCloseOnlyTheirViewer) {
    // QPointer turns null when its window is destroyed, which tells a deleted viewer from one that
    // is only hidden.
    QPointer<BurnFullWindow> first = card->open_full_window();
    QPointer<BurnFullWindow> second = card->open_full_window();
    ASSERT_TRUE(wait_for_render(first));
    key(first->view()->canvas(), Qt::Key_Escape, QStringLiteral("\x1b"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }, 2000));
    EXPECT_TRUE(shown(second.data()));
    EXPECT_TRUE(card->isVisible()); // and so its window

    press(second, QStringLiteral("Đóng"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.isNull(); }, 2000));
    EXPECT_TRUE(card->isVisible()); // and so its window
    EXPECT_EQ(card->zoom_label()->text(), QStringLiteral("100%"));
}

TEST_F(BurnFullWindowTest, ViewerClosedBeforeItsRendersIsGoneCleanly) {
    QPointer<BurnFullWindow> w = card->open_full_window();
    ASSERT_FALSE(w.isNull());
    w->resize(900, 900); // queues a debounced render too
    // Closing only schedules the deletion, so the viewer and its pending renders still exist until
    // the wait below runs the event loop.
    w->close();
    QTest::qWait(250); // past the first render's 120 ms and the debounce
    EXPECT_TRUE(w.isNull());
}

TEST_F(BurnFullWindowTest, ClosingTheFormulasWindowTakesItsViewers) {
    QPointer<BurnFullWindow> w = card->open_full_window();
    // No wait is needed here: a QObject destructor deletes its children before it returns.
    host.reset();
    EXPECT_TRUE(w.isNull());
}

} // namespace
