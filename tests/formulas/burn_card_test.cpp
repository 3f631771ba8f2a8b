/*
 * Tests the card that shows a burn picture, from the first render through zooming, scrolling,
 * dragging and resizing to missing or damaged files. Each test writes a picture, opens the card in
 * a window and usually waits for the first render, which comes only after the event loop has run.
 * Sizes and positions are compared with burn_render_geometry for the current canvas and zoom. A
 * global switch tells whether the image library is available; the fixture saves it, turns it on
 * and restores it afterwards.
 */
#include "formulas/burn_card.h"

#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <climits>

#include <gtest/gtest.h>

#include "support/burn_test_support.h"
#include "formulas/burn_full_window.h"
#include "imaging/burn_geometry.h"
#include "imaging/burn_picture.h"
#include "formulas/burn_picture_view.h"
#include "imaging/image_threads.h"
#include "support/scripted_dialogs.h"

namespace {

using namespace formulas;
using namespace imaging;
using namespace burn_test;

// A card in a window of its own, on a picture written to a temporary folder.
class BurnCardTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    test_support::ScriptedDialogs dialogs;
    // Read while the fixture is built, before SetUp changes the switch, so TearDown can restore
    // what was there.
    bool saved_library = imaging::image_library_available;
    std::unique_ptr<QWidget> host;
    BurnCard* card = nullptr;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        imaging::image_library_available = true;
    }
    void TearDown() override {
        // The widgets go first, while the switch still has the value they were used with.
        host.reset();
        imaging::image_library_available = saved_library;
    }

    QString picture(QSize size = {800, 600}) {
        return write_file(dir.path(), BURN_PICTURE_NAME, png_bytes(size));
    }

    // Returns before the first render, so a test can still look at or close the card in its
    // initial state.
    void open(const QString& path, QSize window = {420, 380}) {
        host = std::make_unique<QWidget>();
        auto* lay = new QVBoxLayout(host.get());
        card = new BurnCard(host.get(), path);
        lay->addWidget(card);
        host->resize(window);
        host->show();
    }

    BurnPictureView* view() const { return card->view(); }
    QString label() const { return card->zoom_label()->text(); }

    // Both conditions matter: a picture may already be there while a newer render is still
    // waiting.
    bool wait_for_render() const {
        return QTest::qWaitFor(
            [this] { return view()->has_picture() && !view()->render_pending(); }, 2000);
    }

    // What the render must have produced for the current canvas and zoom.
    BurnRender expected() const {
        // Calls the same function the program has for this geometry, so these checks tell whether
        // the view applies it, not whether its numbers are right.
        return burn_render_geometry(card->view()->base_size(), view()->canvas_size(),
                                    card->view()->zoom(), BURN_CARD_LIMITS,
                                    imaging::image_library_available);
    }
};

TEST_F(BurnCardTest, FirstRenderFitsThePictureIntoTheCanvas) {
    open(picture());
    // Until the first render the label reads "Vừa khung", and only then a percentage of the fitted
    // size.
    EXPECT_EQ(label(), QStringLiteral("Vừa khung"));
    ASSERT_TRUE(wait_for_render());
    EXPECT_EQ(label(), QStringLiteral("100%"));
    const BurnRender r = expected();
    EXPECT_EQ(view()->photo_size(), r.size);
    EXPECT_EQ(view()->photo_pos(), r.pos);
    EXPECT_EQ(view()->scroll_region(), r.region);
    EXPECT_DOUBLE_EQ(card->view()->fit_scale(), r.fit_scale);
    // The resampled picture keeps its content: blue top-left, white bottom-right.
    const QImage shown = view()->canvas()->grab().toImage();
    const QPoint at = r.pos;
    // Samples lie two pixels inside the corners, clear of the blended edge; width - 3 is two short
    // of the last column.
    EXPECT_EQ(shown.pixelColor(at + QPoint(2, 2)).blue(), 209);
    EXPECT_EQ(shown.pixelColor(at + QPoint(r.size.width() - 3, r.size.height() - 3)),
              QColor(Qt::white));
}

TEST_F(BurnCardTest, ButtonsStepTheZoomAndRenderAtOnce) {
    open(picture());
    ASSERT_TRUE(wait_for_render());
    const int fitted = view()->photo_size().width();
    QStringList seen;
    // Each step multiplies or divides by 1.18 and the label drops the fraction: 1.18 × 1.18 =
    // 1.3924 shows 139%, and 1 / 1.18 = 0.847 shows 84%. The last button returns to 100%.
    for (const QString& b :
         {QStringLiteral("+"), QStringLiteral("+"), MINUS, MINUS, MINUS, QStringLiteral("Vừa khung")}) {
        press(card, b);
        seen << label();
        EXPECT_EQ(view()->photo_size(), expected().size) << b.toStdString();
    }
    EXPECT_EQ(seen.join(u' '), QStringLiteral("118% 139% 118% 100% 84% 100%"));
    EXPECT_EQ(view()->photo_size().width(), fitted);
}

TEST_F(BurnCardTest, CtrlWheelZoomsAndPlainWheelScrollsThreeTenths) {
    open(picture());
    ASSERT_TRUE(wait_for_render());
    QWidget* canvas = view()->canvas();
    wheel(canvas, 120, Qt::ControlModifier);
    EXPECT_EQ(label(), QStringLiteral("118%"));
    wheel(canvas, -120, Qt::ControlModifier);
    EXPECT_EQ(label(), QStringLiteral("100%"));

    // Four steps give 1.18⁴ = 1.938, shown as 193%. A fitted picture has nothing to scroll, so it
    // must first outgrow the canvas.
    for (int i = 0; i < 4; ++i)
        wheel(canvas, 120, Qt::ControlModifier);
    ASSERT_GT(view()->vbar()->maximum(), 0);
    const int step = burn_wheel_scroll_pixels(canvas->height());
    wheel(canvas, -120);
    // The bar stops at its maximum, which may be less than one step.
    EXPECT_EQ(view()->scroll_offset().y(), std::min(step, view()->vbar()->maximum()));
    // The keypad flag (the nearest Qt has to NumLock) scrolls like no modifier at all.
    wheel(canvas, 120, Qt::KeypadModifier);
    EXPECT_EQ(view()->scroll_offset().y(), 0);
    EXPECT_EQ(label(), QStringLiteral("193%"));
}

TEST_F(BurnCardTest, AWheelEventTakesOneStepHoweverFarItTurns) {
    open(picture());
    ASSERT_TRUE(wait_for_render());
    QWidget* canvas = view()->canvas();
    // Three notches of 120 in one event still make one step, because only the direction counts.
    // The INT_MAX and INT_MIN turns below push that to the limits of int.
    wheel(canvas, 360, Qt::ControlModifier);
    EXPECT_EQ(label(), QStringLiteral("118%"));
    wheel(canvas, INT_MAX, Qt::ControlModifier);
    EXPECT_EQ(label(), QStringLiteral("139%"));
    wheel(canvas, INT_MIN, Qt::ControlModifier);
    EXPECT_EQ(label(), QStringLiteral("118%"));

    for (int i = 0; i < 3; ++i)
        wheel(canvas, 120, Qt::ControlModifier);
    ASSERT_GT(view()->vbar()->maximum(), 0);
    const int step = burn_wheel_scroll_pixels(canvas->height());
    wheel(canvas, -360);
    EXPECT_EQ(view()->scroll_offset().y(), std::min(step, view()->vbar()->maximum()));
    wheel(canvas, INT_MAX);
    EXPECT_EQ(view()->scroll_offset().y(), 0);
}

TEST_F(BurnCardTest, DraggingMovesThePictureWithThePointer) {
    open(picture());
    ASSERT_TRUE(wait_for_render());
    for (int i = 0; i < 4; ++i)
        press(card, QStringLiteral("+"));
    QWidget* canvas = view()->canvas();
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    // A move changes no button, so the left one is given only as held down.
    QMouseEvent move(QEvent::MouseMove, QPointF(160, 120), canvas->mapToGlobal(QPointF(160, 120)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
    // The pointer went 40 px left and 30 px up, and the picture follows it, so the offset grows by
    // the same amounts.
    EXPECT_EQ(view()->scroll_offset(), QPoint(40, 30));
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(160, 120));
}

TEST_F(BurnCardTest, BurstOfResizesRendersOnceAfterTheLast) {
    open(picture());
    ASSERT_TRUE(wait_for_render());
    // The signal serves as a counter of renders.
    QSignalSpy renders(view(), &BurnPictureView::zoom_label_changed);
    for (int w : {440, 470, 520, 560})
        host->resize(w, 420);
    QApplication::processEvents();
#ifndef Q_OS_WIN
    // Under Wine the burst itself can outlast the render's delay; what counts below, one
    // render after the last resize, holds there too.
    EXPECT_TRUE(view()->render_pending());
    EXPECT_EQ(renders.count(), 0);
#endif
    ASSERT_TRUE(QTest::qWaitFor([&] { return renders.count() > 0; }, 2000));
    // Leaves time for a second render, which would raise the count to 2.
    QTest::qWait(120);
    EXPECT_EQ(renders.count(), 1);
    EXPECT_EQ(view()->photo_size(), expected().size);
}

TEST_F(BurnCardTest, MissingPictureShowsTheTextAndOpensNothing) {
    open(QDir(dir.path()).filePath(BURN_PICTURE_NAME));
    EXPECT_EQ(view()->message(), BURN_MISSING_TEXT);
    press(card, QStringLiteral("+"));
    host->resize(500, 450);
    // Gives a wrongly scheduled render time to happen.
    QTest::qWait(200);
    EXPECT_FALSE(view()->has_picture());
    EXPECT_EQ(label(), QStringLiteral("Vừa khung"));
    EXPECT_DOUBLE_EQ(card->view()->zoom(), 1.18); // the zoom moves, invisibly

    press(card, QStringLiteral("Mở lớn"));
    QTest::mouseDClick(view()->canvas(), Qt::LeftButton);
    // The button and the double click each ask for the viewer, and each gives one warning.
    ASSERT_EQ(dialogs.shown.size(), 2u);
    for (const auto& shown : dialogs.shown) {
        EXPECT_EQ(shown.kind, ui_kit::MessageKind::Warning);
        EXPECT_EQ(shown.owner, host.get());
        EXPECT_EQ(shown.title, QStringLiteral("Thiếu ảnh"));
        EXPECT_EQ(shown.text, BURN_MISSING_TEXT);
    }
    EXPECT_TRUE(host->findChildren<BurnFullWindow*>().isEmpty());
}

TEST_F(BurnCardTest, PictureRemovedAfterBuildWarnsOnOpen) {
    open(picture());
    ASSERT_TRUE(wait_for_render());
    ASSERT_TRUE(QFile::remove(card->image_path()));
    // Opening looks at the disk again instead of relying on the picture already decoded.
    EXPECT_EQ(card->open_full_window(), nullptr);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("Thiếu ảnh"));
    EXPECT_TRUE(host->findChildren<BurnFullWindow*>().isEmpty());
    EXPECT_EQ(label(), QStringLiteral("100%")); // the card keeps its decoded picture
}

TEST_F(BurnCardTest, WithoutTheImageLibraryThePictureKeepsItsOwnSize) {
    // Set before the card is built, so that it never sees the library as available.
    imaging::image_library_available = false;
    open(picture({300, 200}));
    ASSERT_TRUE(wait_for_render());
    EXPECT_EQ(view()->photo_size(), QSize(300, 200));
    press(card, QStringLiteral("+"));
    EXPECT_EQ(label(), QStringLiteral("118%"));
    // The zoom and its label still move, but without the library the picture is not resampled.
    EXPECT_EQ(view()->photo_size(), QSize(300, 200));
    EXPECT_EQ(view()->photo_pos(), expected().pos);
}

TEST_F(BurnCardTest, WindowClosedBeforeTheFirstRenderIsLeftAlone) {
    open(picture());
    host->close();
    QTest::qWait(250);
    EXPECT_FALSE(view()->has_picture());
    EXPECT_EQ(label(), QStringLiteral("Vừa khung"));
}

// Damaged or hostile files give the unreadable-picture text with a reason, in the card and
// in a viewer opened on the same file.
struct HostileCase {
    const char* name;
    // A function, so the bytes are made when the test runs and not while the cases are registered.
    QByteArray (*bytes)();
    const char* reason_contains;
};

class HostilePicture : public BurnCardTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostilePicture, GivesTheUnreadableText) {
    const HostileCase c = GetParam();
    const QString path = write_file(dir.path(), BURN_PICTURE_NAME, c.bytes());
    const BurnPicture loaded = load_burn_picture(path, true);
    EXPECT_FALSE(loaded.ok());
    EXPECT_FALSE(loaded.reason().isEmpty());
    EXPECT_TRUE(loaded.reason().contains(QLatin1String(c.reason_contains)))
        << loaded.reason().toStdString();

    open(path);
    EXPECT_EQ(view()->message(), QStringLiteral("Không mở được ảnh bong.png\n") + loaded.reason());

    // A damaged file still opens a viewer, in a reduced state without buttons; only a missing one
    // is turned away with a warning.
    BurnFullWindow* viewer = card->open_full_window();
    ASSERT_NE(viewer, nullptr);
    EXPECT_FALSE(viewer->picture_loaded());
    EXPECT_EQ(viewer->view()->message(), view()->message());
    EXPECT_TRUE(viewer->findChildren<ui_kit::KitButton*>().isEmpty());
    key(viewer->view()->canvas(), Qt::Key_Escape, QStringLiteral("\x1b"));
    QTest::qWait(200);
    EXPECT_TRUE(viewer->isVisible()); // no keys in the reduced state
    EXPECT_FALSE(view()->has_picture());
    EXPECT_FALSE(viewer->view()->has_picture());
    EXPECT_EQ(label(), QStringLiteral("Vừa khung"));
}

// The cases run from broken data to sizes that are merely claimed. A picture of 10001 by 16 has
// only 160,016 pixels, so it is its width that must be refused, and the reason must name that
// number.
INSTANTIATE_TEST_SUITE_P(
    Files, HostilePicture,
    ::testing::Values(HostileCase{"Truncated",
                                  [] {
                                      // A PNG's signature and header fill the first 33 bytes, so
                                      // the size can still be read and the failure comes from the
                                      // cut data.
                                      return png_bytes({400, 300}).left(300);
                                  },
                                  ""},
                      HostileCase{"NotAPng", [] { return QByteArray("this is no picture\n"); }, ""},
                      HostileCase{"Empty", [] { return QByteArray(); }, ""},
                      HostileCase{"Claims60000Square", [] { return png_claiming(60000, 60000); },
                                  "60000"},
                      HostileCase{"TooWide", [] { return png_claiming(10001, 16); }, "10001"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

} // namespace
