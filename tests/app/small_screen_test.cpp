// Every window on a screen smaller than the design's windows (the screen comes from the
// offscreen configuration the test is run with): it opens within the work area, its
// minimum fits there, and what the design puts at its bottom edge can be reached.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "lookup/lookup_window.h"
#include "viewer/tt22_window.h"
#include "formulas/advanced_window.h"
#include "formulas/burn_full_window.h"
#include "imaging/burn_picture.h"
#include "main_window/main_window.h"
#include "main_window/injury_table_window.h"
#include "main_window/step_detail_window.h"
#include "rate_cards/measured_rates_window.h"
#include "files/resource_paths.h"
#include "ui_kit/screen_fit.h"
#include "imaging/image_threads.h"
#include "support/scripted_dialogs.h"
#include "support/viewer_parts.h"
#include "annex/results_model.h"

namespace {

QRect work_area() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The window, its minimum and its frame allowance lie within the work area.
void expect_within_screen(QWidget* window) {
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QApplication::processEvents();
    const QSize room = work_area().size() - ui_kit::FRAME_ALLOWANCE;
    const std::string title = window->windowTitle().toStdString();
    EXPECT_LE(window->width(), room.width()) << title;
    EXPECT_LE(window->height(), room.height()) << title;
    EXPECT_LE(window->minimumWidth(), room.width()) << title;
    EXPECT_LE(window->minimumHeight(), room.height()) << title;
    EXPECT_TRUE(work_area().contains(window->frameGeometry())) << title;
}

// `w` is shown whole inside its window: not cut by the window's edge and not squeezed
// below the height it asks for.
void expect_whole_in_window(QWidget* w) {
    ASSERT_NE(w, nullptr);
    const QRect r(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    EXPECT_TRUE(w->window()->rect().contains(r)) << w->objectName().toStdString();
    EXPECT_GE(w->height(), w->minimumSizeHint().height()) << w->objectName().toStdString();
    EXPECT_TRUE(w->isVisible());
}

// The label's whole text is drawn: wrapped into its width, it needs no more than its height.
void expect_text_whole(const QLabel* label) {
    ASSERT_NE(label, nullptr);
#ifdef Q_OS_WIN
    // Under Wine the label's font is Wine's fallback, a pixel taller than the one the
    // layout was measured with; on Linux the check holds exactly.
    GTEST_SKIP() << "font metrics under Wine";
#endif
    const QRect room = label->contentsRect();
    const QRect needed = label->fontMetrics().boundingRect(
        QRect(0, 0, room.width(), 100000), Qt::TextWordWrap | label->alignment(), label->text());
    EXPECT_LE(needed.width(), room.width()) << label->text().toStdString();
    EXPECT_LE(needed.height(), room.height()) << label->text().toStdString();
}

// `w` can be scrolled fully into the scroll area's view.
void expect_reachable(QScrollArea* scroll, QWidget* w) {
    ASSERT_NE(w, nullptr);
    scroll->ensureWidgetVisible(w, 0, 0);
    QApplication::processEvents();
    const QRect r(w->mapTo(scroll->viewport(), QPoint(0, 0)), w->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(r)) << w->objectName().toStdString();
    EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
}

class SmallScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_LT(work_area().height(), 900) << "run with a small screen configuration";
        viewer::pdf_facility_available = true;
        main = new main_window::MainWindow;
        alive = main;
        main->show();
    }
    void TearDown() override {
        dialogs.default_answer = true;
        delete alive.data();
    }

    test_support::ScriptedDialogs dialogs;
    main_window::MainWindow* main = nullptr;
    QPointer<QWidget> alive;
};

TEST_F(SmallScreenTest, MainAndStepDetailKeepTheDesignSizes) {
    expect_within_screen(main);
    // The design's window below the menu bar.
    const auto* menu = main->findChild<QMenuBar*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(main->size(), QSize(860, 470 + menu->sizeHint().height()));
    auto* steps = main->show_steps();
    expect_within_screen(steps);
    EXPECT_EQ(steps->minimumSize(), QSize(760, 460));
}

TEST_F(SmallScreenTest, InjuryTableFitsWithEveryColumnAndItsButtons) {
    for (int i = 0; i < case_model::FIELD_COUNT; ++i) {
        main->model().set_text(i, QString::number(i + 1));
        main->model().set_notes(
            i, {QStringLiteral("Sẹo vùng cẳng tay trái, dài 5 cm, rộng 0,3 cm, lồi, màu hồng"),
                {}, QStringLiteral("Ảnh hưởng vận động nhẹ"), std::nullopt});
    }
    main_window::InjuryTableWindow* table = main->open_injury_table();
    expect_within_screen(table);
    expect_whole_in_window(table->full_notes_button());
    expect_whole_in_window(table->close_button());
    expect_whole_in_window(table->table());
    expect_text_whole(table->findChild<QLabel*>(QStringLiteral("injuryTableHint")));
    // Every column is shown across; the rows scroll.
    EXPECT_FALSE(table->table()->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(table->table()->verticalScrollBar()->isVisible());
}

TEST_F(SmallScreenTest, FormulasWindowScrollsToItsBottomRowOfCards) {
    main->open_advanced();
    formulas::AdvancedWindow* w = main->advanced_window();
    expect_within_screen(w);
    // The design's minimum holds in the width, which every screen here has room for.
    EXPECT_EQ(w->minimumWidth(), 1120);
    auto* scroll = w->findChild<QScrollArea*>(QStringLiteral("card_scroll"));
    ASSERT_NE(scroll, nullptr);
    QWidget* bottom_card = w->findChild<QWidget*>(QStringLiteral("card6"));
    ASSERT_NE(bottom_card, nullptr);
    // Whether the cards fit or scroll, the last one can be brought fully into view.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    QApplication::processEvents();
    const QRect card(bottom_card->mapTo(scroll->viewport(), QPoint(0, 0)), bottom_card->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(card));
    EXPECT_GE(bottom_card->height(), 280) << "the cards are not squeezed";
    // Below the design's minimum height the cards scroll; from it on they fit.
    EXPECT_EQ(scroll->verticalScrollBar()->isVisible(), w->height() < 720) << w->height();
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
}

TEST_F(SmallScreenTest, BurnViewerStaysSquareWithinTheScreen) {
    main->open_advanced();
    auto* viewer = new formulas::BurnFullWindow(main->advanced_window(),
                                                files::resource_path(imaging::BURN_PICTURE_NAME));
    viewer->show();
    expect_within_screen(viewer);
    EXPECT_EQ(viewer->width(), viewer->height());
    expect_whole_in_window(viewer->findChild<QLabel*>(QStringLiteral("burn_full_hint")));
}

TEST_F(SmallScreenTest, ChapterViewerShowsItsZoomBarAndStatusLine) {
    main->open_circular();
    viewer::TT22Window* viewer = main->tt22_window();
    ASSERT_NE(viewer, nullptr);
    expect_within_screen(viewer);
    expect_whole_in_window(viewer_parts::zoom_label(viewer));
    expect_whole_in_window(viewer_parts::status(viewer));
    expect_whole_in_window(viewer_parts::query_entry(viewer));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(SmallScreenTest, ChapterTitleAndSearchStatusAreNeverCut) {
    main->open_circular();
    viewer::TT22Window* viewer = main->tt22_window();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
    viewer_parts::query_entry(viewer)->setText(QStringLiteral("tổn thương"));
    viewer->search();
    QApplication::processEvents();
    ASSERT_FALSE(viewer_parts::status(viewer)->text().isEmpty());
    ASSERT_FALSE(viewer_parts::current_chapter_label(viewer)->text().isEmpty());
    expect_text_whole(viewer_parts::current_chapter_label(viewer));
    expect_text_whole(viewer_parts::status(viewer));
}

// With the tallest detail, an item with factors and its working shown, every control of
// the lookup is whole and not squeezed below what it asks for.
TEST_F(SmallScreenTest, LookupFitsWithEveryControlOfItsTallestDetail) {
    main->open_lookup();
    lookup::LookupWindow* w = main->lookup_window();
    expect_within_screen(w);
    struct Case {
        const char* query;
        const char* value;
    };
    for (const Case& c : {Case{"8 I.2", "2"}, Case{"5 VIII.5", "48"}}) {
        SCOPED_TRACE(c.query);
        w->search_field()->setText(QString::fromLatin1(c.query));
        w->flush_query();
        ASSERT_GT(w->model().rowCount(), 0);
        w->pick(0);
        w->value_field()->setText(QString::fromLatin1(c.value));
        w->lost_function_box()->setChecked(true);
        ASSERT_FALSE(w->factored_value()->text().isEmpty());
        QApplication::processEvents();
        expect_within_screen(w);
        const QList<QWidget*> controls = {
            w->search_field(), w->results(), w->detail_title(), w->detail_text(),
            w->detail_range(), w->value_field(), w->add_button(), w->circular_button(),
            w->region_field(), w->age_field(), w->sex_field(), w->lost_function_box(),
            w->detail_notes()};
        for (QWidget* control : controls) {
            if (control->isVisibleTo(w)) {
                expect_whole_in_window(control);
                EXPECT_GE(control->width(), control->minimumSizeHint().width())
                    << control->objectName().toStdString();
            }
        }
        for (QLabel* label : {w->detail_text(), w->detail_range()})
            expect_text_whole(label);
    }
}

TEST_F(SmallScreenTest, ScarAndSkinWindowFitsScrollsToEveryPartAndKeepsItsWidth) {
    main->open_advanced();
    auto* w = qobject_cast<rate_cards::MeasuredRatesWindow*>(
        main->advanced_window()->open_measured_rates());
    ASSERT_NE(w, nullptr);
    expect_within_screen(w);
    auto* scroll = w->findChild<QScrollArea*>(QStringLiteral("measured_scroll"));
    ASSERT_NE(scroll, nullptr);
    auto* list = w->findChild<QListWidget*>(QStringLiteral("tick_list"));
    expect_reachable(scroll, w->findChild<QWidget*>(QStringLiteral("burn_tick_chart")));
    expect_reachable(scroll, list);
    expect_reachable(scroll, w->findChild<QWidget*>(QStringLiteral("tick_total")));
    for (QWidget* card : {static_cast<QWidget*>(w->scar_card()), static_cast<QWidget*>(w->item_card()),
                          static_cast<QWidget*>(w->skin_card())}) {
        QPushButton* add = nullptr;
        for (QPushButton* b : card->findChildren<QPushButton*>())
            if (b->text().remove(QLatin1Char('&')) == QStringLiteral("Thêm vào bảng"))
                add = b;
        expect_reachable(scroll, add);
    }
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    // Nothing is squeezed below the width it asks for.
    EXPECT_GE(scroll->widget()->width(), scroll->widget()->minimumSizeHint().width());

    // Every region's name and share is shown whole.
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < list->count(); ++i) {
        const QModelIndex index = list->model()->index(i, 0);
        QStyleOptionViewItem option;
        option.initFrom(list);
        const int needed = list->itemDelegate()->sizeHint(option, index).width();
        EXPECT_GE(list->visualRect(index).width(), needed) << list->item(i)->text().toStdString();
    }

    const int width = w->width();
    for (const char* name : {"skin_method", "skin_item", "scar_region"}) {
        auto* box = w->findChild<QComboBox*>(QLatin1String(name));
        ASSERT_NE(box, nullptr) << name;
        for (int i = 0; i < box->count(); ++i) {
            box->setCurrentIndex(i);
            QApplication::processEvents();
            EXPECT_EQ(w->width(), width) << name << " " << i;
            EXPECT_TRUE(work_area().contains(w->frameGeometry())) << name << " " << i;
        }
    }
}

} // namespace

// --screen=<offscreen configuration> and --scale=<factor> choose the screen; they are read
// before QApplication, which takes the platform and the scale factor when it starts.
int main(int argc, char* argv[]) {
    ::testing::InitGoogleTest(&argc, argv);
    QByteArray platform("offscreen");
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg.startsWith("--screen="))
            platform += ":configfile=" + arg.mid(9);
        else if (arg.startsWith("--scale="))
            qputenv("QT_SCALE_FACTOR", arg.mid(8));
    }
    qputenv("QT_QPA_PLATFORM", platform);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
