// Where the memory runs out in the middle of what the user asked for (a window, a search,
// a chapter, a page, a save), the program says so in Vietnamese and goes on with the case
// as it was. The failures are injected at the points the heavy work passes.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "annex/results_model.h"
#include "files/low_memory.h"
#include "formulas/advanced_window.h"
#include "formulas/burn_card.h"
#include "formulas/burn_full_window.h"
#include "main_window/main_window.h"
#include "main_window/step_detail_window.h"
#include "support/data_home.h"
#include "support/main_window_parts.h"
#include "support/scripted_dialogs.h"
#include "support/viewer_parts.h"
#include "viewer/tt22_window.h"

namespace {

using files::HeavyWork;
using main_window::MainButton;
using main_window::MainWindow;

// Fixture for a main window whose saved data goes to a temporary folder and whose messages are
// recorded in `dialogs`. A test arms one fault, does the work, checks the message, then repeats
// the work without arming; the repeat is expected to succeed, so an armed fault must be used up by
// a single failure.
class LowMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        data_home.emplace(dir.filePath(QStringLiteral("data")));
        // Set from a real probe, because the tests that need the viewer skip or leave out a case
        // when this flag is false.
        viewer::pdf_facility_available = viewer::probe_pdf_engine();
        window = new MainWindow;
        window->show();
        // 63 and 41 are the case that `expect_case_kept` looks for after each failure, so a test
        // here must leave the first two fields alone.
        korv_test::grid_fields(*window).at(0)->setText(QStringLiteral("63"));
        korv_test::grid_fields(*window).at(1)->setText(QStringLiteral("41"));
    }
    // Disarming comes first, so that a fault left over from a test that stopped early cannot
    // strike in the next one. The window is deleted while its temporary data home is still in
    // place.
    void TearDown() override {
        files::disarm_memory_faults();
        delete window;
        data_home.reset();
    }
    // The one box said, and the case untouched by it.
    void expect_told(HeavyWork work) {
        // Exactly one message, asserted before `shown[0]` is read. The list is emptied at the end
        // so that the next step can be checked for silence, or for its own single message.
        ASSERT_EQ(dialogs.shown.size(), 1U);
        EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("Không đủ bộ nhớ"));
        EXPECT_EQ(dialogs.shown[0].text, files::low_memory_reason(work));
        expect_case_kept();
        dialogs.shown.clear();
    }
    void expect_case_kept() {
        EXPECT_EQ(window->model().text(0), QStringLiteral("63"));
        EXPECT_EQ(window->model().text(1), QStringLiteral("41"));
        EXPECT_TRUE(window->isVisible());
    }
    // Returns null when the viewer did not open, so callers must check the result.
    viewer::TT22Window* open_viewer() {
        window->button(MainButton::Circular)->click();
        return window->tt22_window();
    }

    // Declared first and therefore destroyed last, after the data home that lies inside it.
    QTemporaryDir dir;
    std::optional<korv_test::ScopedDataHome> data_home;
    test_support::ScriptedDialogs dialogs;
    MainWindow* window = nullptr;
};

TEST_F(LowMemoryTest, AWindowThatFindsNoMemoryIsNotOpenedAndTheNextTryOpensIt) {
    struct Case {
        const char* name;
        MainButton button;
        // Asks the main window for the window it holds now, as a plain widget pointer, so one loop
        // can serve four window types.
        std::function<QWidget*(const MainWindow&)> opened;
    };
    const Case cases[] = {
        {"Chi Tiết", MainButton::Steps, [](const MainWindow& w) -> QWidget* { return w.step_window(); }},
        {"Nâng Cao", MainButton::Advanced,
         [](const MainWindow& w) -> QWidget* { return w.advanced_window(); }},
        {"Thông Tư 22", MainButton::Circular,
         [](const MainWindow& w) -> QWidget* { return w.tt22_window(); }},
        {"Tra Cứu", MainButton::Lookup,
         [](const MainWindow& w) -> QWidget* { return w.lookup_window(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a PDF engine the viewer could not open on the second press either, so only this
        // case is passed over.
        if (c.button == MainButton::Circular && !viewer::pdf_facility_available)
            continue;
        files::arm_memory_fault(HeavyWork::OpenWindow);
        window->button(c.button)->click();
        EXPECT_EQ(c.opened(*window), nullptr);
        expect_told(HeavyWork::OpenWindow);

        // The same button with nothing armed: the failure must not leave behind a half-built
        // window or a state that blocks the next press.
        window->button(c.button)->click();
        EXPECT_NE(c.opened(*window), nullptr);
        EXPECT_TRUE(dialogs.shown.empty());
    }
}

TEST_F(LowMemoryTest, TheFormulasWindowsOwnWindowsToo) {
    window->button(MainButton::Advanced)->click();
    formulas::AdvancedWindow* advanced = window->advanced_window();
    ASSERT_NE(advanced, nullptr);
    auto* burn = advanced->findChild<formulas::BurnCard*>();
    ASSERT_NE(burn, nullptr);
    // Each opener is called twice by the loop below, first with a fault armed and then without.
    // The message must name the same work as when the main window opens a window itself.
    const std::function<QWidget*()> opens[] = {
        [&]() -> QWidget* { return advanced->open_measured_rates(); },
        [&]() -> QWidget* { return burn->open_full_window(); },
    };
    for (const auto& open : opens) {
        files::arm_memory_fault(HeavyWork::OpenWindow);
        EXPECT_EQ(open(), nullptr);
        expect_told(HeavyWork::OpenWindow);
        EXPECT_NE(open(), nullptr);
        EXPECT_TRUE(dialogs.shown.empty());
    }
}

TEST_F(LowMemoryTest, ASaveWithoutMemoryKeepsTheOldFileAndTheUnsavedCase) {
    const QString path = dir.filePath(QStringLiteral("vu-viec.ctt"));
    // Gives the case a path, which the later `save()` calls use without asking for one, and a
    // first version of the file to compare with.
    ASSERT_TRUE(window->save_to(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // A third value makes the case differ from the file, so a failed save has something to lose on
    // either side.
    korv_test::grid_fields(*window).at(2)->setText(QStringLiteral("22"));
    ASSERT_TRUE(window->isWindowModified());

    files::arm_memory_fault(HeavyWork::SaveCase);
    EXPECT_FALSE(window->save());
    ASSERT_EQ(dialogs.shown.size(), 1U);
    EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("Không lưu được"));
    // A failed save has its own title and more text after the memory reason, so `expect_told`,
    // which wants an exact match, does not fit here.
    EXPECT_TRUE(dialogs.shown[0].text.startsWith(files::low_memory_reason(HeavyWork::SaveCase)));
    expect_case_kept();
    EXPECT_EQ(window->model().text(2), QStringLiteral("22"));
    EXPECT_TRUE(window->isWindowModified());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    file.close();
    // Hidden files are listed too, so a temporary file left by the failed save would show. The
    // data home is a folder and is not counted.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("vu-viec.ctt")});

    EXPECT_TRUE(window->save());
    EXPECT_FALSE(window->isWindowModified());
}

TEST_F(LowMemoryTest, ALookupSearchWithoutMemoryKeepsTheResultsItShowed) {
    window->button(MainButton::Lookup)->click();
    lookup::LookupWindow* lookup = window->lookup_window();
    ASSERT_NE(lookup, nullptr);
    lookup->search_field()->setText(QStringLiteral("gay xuong dui"));
    // Runs the typed query within this call, so the rows can be counted on the next line.
    lookup->flush_query();
    const int rows = lookup->model().rowCount();
    ASSERT_GT(rows, 0);

    files::arm_memory_fault(HeavyWork::Search);
    lookup->search_field()->setText(QStringLiteral("seo"));
    lookup->flush_query();
    expect_told(HeavyWork::Search);
    // Query and rows must stay together: the old rows under the new query would be shown as its
    // results.
    EXPECT_EQ(lookup->model().query(), QStringLiteral("gay xuong dui"));
    EXPECT_EQ(lookup->model().rowCount(), rows);

    // The field still holds the new text, so a second flush without retyping must search again. It
    // would not if the failed query had been noted as already done.
    lookup->flush_query();
    EXPECT_EQ(lookup->model().query(), QStringLiteral("seo"));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(LowMemoryTest, TheViewerWithoutMemoryKeepsItsChapterAndTriesThePageAgain) {
    if (!viewer::pdf_facility_available)
        GTEST_SKIP() << "the PDF engine is not usable here";
    viewer::TT22Window* viewer = open_viewer();
    ASSERT_NE(viewer, nullptr);
    // Turns null if the viewer is destroyed along the way; the last check of the test reads it.
    const QPointer<viewer::TT22Window> alive = viewer;
    viewer::PageView* canvas = viewer_parts::canvas(viewer);
    ASSERT_NE(canvas, nullptr);
    const pdf::ViewerSession& session = viewer->session();
    const QString first = session.chapter();
    const QStringList names = session.chapter_names();
    ASSERT_GT(names.size(), 1);

    // A search: told, nothing half done, and the next one finds.
    viewer_parts::query_entry(viewer)->setText(QStringLiteral("xương"));
    files::arm_memory_fault(HeavyWork::Search);
    viewer->search();
    expect_told(HeavyWork::Search);
    EXPECT_TRUE(session.hits().empty());
    // The failed query is not kept either, so the session does not claim a search that found
    // nothing.
    EXPECT_TRUE(session.query().isEmpty());
    viewer->search();
    EXPECT_FALSE(session.hits().empty());
    EXPECT_TRUE(dialogs.shown.empty());

    // A chapter whose opening runs out after the view moved: the view goes back to the
    // document still open, which it can paint.
    files::arm_memory_fault(HeavyWork::OpenChapter);
    viewer->open_chapter(names[1]);
    expect_told(HeavyWork::OpenChapter);
    EXPECT_EQ(session.chapter(), first);
    // The canvas must point at the document the session holds, not at one that belonged to the
    // chapter that failed to open. The grab below then paints from it.
    EXPECT_EQ(canvas->document(), session.document());
    EXPECT_EQ(viewer_parts::current_chapter_label(viewer)->text(), first);
    (void)canvas->grab();

    // A page not drawn yet: said on the page itself, and drawn at the next paint.
    canvas->set_offset(QPoint(0, canvas->verticalScrollBar()->maximum()));
    // The canvas was scrolled to the end, to a page not painted before; a page already drawn might
    // not reach the point where the fault strikes.
    files::arm_memory_fault(HeavyWork::ShowPage);
    (void)canvas->grab();
    // A page short of memory is listed apart from one that failed, and the second grab must take
    // it off the list by drawing it.
    EXPECT_EQ(canvas->starved_pages().size(), 1U);
    EXPECT_TRUE(canvas->failed_pages().empty());
    (void)canvas->grab();
    EXPECT_TRUE(canvas->starved_pages().empty());
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(alive);
}

} // namespace
