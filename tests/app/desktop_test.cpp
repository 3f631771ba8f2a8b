// Every window under a dark desktop palette, and the result label's colours.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QStyle>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "viewer/tt22_window.h"
#include "formulas/advanced_window.h"
#include "formulas/burn_full_window.h"
#include "imaging/burn_picture.h"
#include "lookup/lookup_window.h"
#include "case_model/case_format.h"
#include "main_window/main_window.h"
#include "main_window/step_detail_window.h"
#include "files/resource_paths.h"
#include "imaging/image_threads.h"
#include "support/scripted_dialogs.h"
#include "support/main_window_parts.h"

namespace {

QPalette dark_palette() {
    QPalette p;
    const QColor window(0x20, 0x20, 0x24);
    const QColor base(0x2a, 0x2a, 0x2e);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Button, base);
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, Qt::white);
    p.setColor(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
    p.setColor(QPalette::Highlight, QColor(0x3d, 0x7c, 0xc9));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

double luminance(QColor c) {
    const auto lin = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(static_cast<double>(c.redF())) +
           0.7152 * lin(static_cast<double>(c.greenF())) +
           0.0722 * lin(static_cast<double>(c.blueF()));
}

// Contrast ratio as WCAG defines it: 1 for equal colours, 21 for black on white.
double contrast(QColor a, QColor b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The most common colour of the picture (the background behind text), and the greatest
// contrast any pixel has against it (the text's core).
std::pair<QColor, double> background_and_contrast(const QImage& image) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    const QColor bg(
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first);
    double best = 1.0;
    for (const auto& [rgb, n] : counts)
        best = std::max(best, contrast(bg, QColor(rgb)));
    return {bg, best};
}

QString text_of(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    return {};
}

// Every label, field and button with text, as rendered in the window, stands out from
// what is behind it. The design's faintest pair, white on #0ea5e9, has a ratio of 2.8; a
// text drawn in the background's colour has 1.
void expect_text_readable(QWidget* window) {
    ASSERT_NE(window, nullptr);
    window->show();
    QApplication::processEvents();
    const QImage shot = window->grab().toImage();
    const qreal dpr = shot.devicePixelRatio();
    int checked = 0;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const QString text = text_of(w).trimmed();
        if (text.isEmpty() || !w->isVisible() || w->window() != window)
            continue;
        const QRect visible = w->visibleRegion().boundingRect();
        if (visible.width() < 4 || visible.height() < 4)
            continue;
        const QRect in_window(w->mapTo(window, visible.topLeft()), visible.size());
        const QRect px(QPoint(qRound(in_window.x() * dpr), qRound(in_window.y() * dpr)),
                       QSize(qRound(in_window.width() * dpr), qRound(in_window.height() * dpr)));
        const auto [bg, ratio] = background_and_contrast(shot.copy(px));
        EXPECT_GE(ratio, 2.0) << window->windowTitle().toStdString() << ": "
                              << w->metaObject()->className() << " \"" << text.toStdString()
                              << "\" on " << bg.name().toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 0) << window->windowTitle().toStdString();
}

class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        viewer::pdf_facility_available = true;
        main = new main_window::MainWindow;
        alive = main;
        main->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        dialogs.default_answer = true;
        if (alive)
            delete alive.data();
    }

    test_support::ScriptedDialogs dialogs;
    main_window::MainWindow* main = nullptr;
    QPointer<QWidget> alive;
};

// Pixels of the result box inside its border, away from the text.
TEST_F(DesktopTest, ResultLabelShowsItsOwnBackground) {
    QLabel* result = korv_test::result_label(*main);
    const QImage shot = result->grab().toImage();
    const qreal dpr = shot.devicePixelRatio();
    for (const QPoint at : {QPoint(5, 3), QPoint(result->width() - 6, result->height() - 4)})
        EXPECT_EQ(shot.pixelColor(QPointF(at * dpr).toPoint()).name(), QStringLiteral("#ffe0b2"))
            << at.x() << "," << at.y();
    EXPECT_EQ(result->palette().color(result->foregroundRole()).name(), QStringLiteral("#d84315"));
}

// The main window and the step detail as drawn with the application palette `palette`,
// by window title. (The other windows draw pictures and pages on timers; their text is
// checked above.)
std::map<QString, QImage> windows_drawn_under(const QPalette& palette) {
    QApplication::setPalette(palette);
    auto main = std::make_unique<main_window::MainWindow>();
    main->show();
    for (int i = 0; i < 3; ++i)
        korv_test::grid_fields(*main)[static_cast<std::size_t>(i)]->setText(QStringLiteral("12.5"));
    main->compute_total();
    const std::vector<QWidget*> windows = {main.get(), main->show_steps()};
    std::map<QString, QImage> drawn;
    for (QWidget* w : windows) {
        w->show();
        QApplication::processEvents();
        drawn[w->windowTitle()] = w->grab().toImage();
    }
    return drawn;
}

int pixels_differing(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return a.width() * a.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return n;
}

class DarkPaletteTest : public DesktopTest {
protected:
    void SetUp() override {
        saved = QApplication::palette();
        QApplication::setPalette(dark_palette());
        DesktopTest::SetUp();
    }
    void TearDown() override {
        DesktopTest::TearDown();
        QApplication::setPalette(saved);
    }
    QPalette saved;
};

TEST_F(DarkPaletteTest, EveryWindowKeepsItsTextReadable) {
    {
        SCOPED_TRACE("main window");
        expect_text_readable(main);
        QLabel* caption = main->findChild<QLabel*>(QStringLiteral("resultCaption"));
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->text(), QStringLiteral(" KẾT QUẢ: "));
    }
    {
        SCOPED_TRACE("step detail");
        for (int i = 0; i < 3; ++i)
            korv_test::grid_fields(*main)[static_cast<std::size_t>(i)]->setText(QStringLiteral("12.5"));
        expect_text_readable(main->show_steps());
    }
    {
        SCOPED_TRACE("formulas");
        main->open_advanced();
        expect_text_readable(main->advanced_window());
        SCOPED_TRACE("burn viewer");
        auto* viewer = new formulas::BurnFullWindow(
            main->advanced_window(), files::resource_path(imaging::BURN_PICTURE_NAME));
        ASSERT_TRUE(viewer->picture_loaded());
        expect_text_readable(viewer);
    }
    {
        SCOPED_TRACE("chapter viewer");
        main->open_circular();
        expect_text_readable(main->tt22_window());
    }
    {
        SCOPED_TRACE("lookup");
        main->open_lookup();
        lookup::LookupWindow* lookup = main->lookup_window();
        ASSERT_NE(lookup, nullptr);
        lookup->search_field()->setText(QStringLiteral("gay than xuong dui"));
        lookup->flush_query();
        lookup->pick(1);
        ASSERT_NE(lookup->chosen(), nullptr);
        expect_text_readable(lookup);
    }
    {
        SCOPED_TRACE("scar and skin");
        expect_text_readable(main->advanced_window()->open_measured_rates());
    }
    EXPECT_TRUE(dialogs.shown.empty());
}

// Every pixel in the windows' own colours: the same under the dark palette as under the
// light one the tests start with.
TEST_F(DarkPaletteTest, WindowsLookTheSameUnderADarkPalette) {
    const std::map<QString, QImage> dark = windows_drawn_under(dark_palette());
    const std::map<QString, QImage> light = windows_drawn_under(saved);
    ASSERT_EQ(dark.size(), 2U);
    for (const auto& [title, image] : dark) {
        EXPECT_EQ(pixels_differing(image, light.at(title)), 0) << title.toStdString();
    }
    QApplication::setPalette(dark_palette());
}

// A case named on the command line or by the file manager's %f: opened, after the question
// about unsaved work; a refused file gives its reason and leaves the case as it was.
TEST(GivenCaseFile, OpensAsksFirstAndRefusesWithItsReason) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString good = dir.filePath(QStringLiteral("vu-viec.ctt"));
    case_model::CaseData data;
    data.fields[0] = QStringLiteral("35");
    ASSERT_TRUE(case_model::write_case_file(good, data).ok());
    const QString bad = dir.filePath(QStringLiteral("hong.ctt"));
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\"format\": \"khac\"}");
    }
    test_support::ScriptedDialogs dialogs;
    main_window::MainWindow main;

    EXPECT_TRUE(main.open_given_file(good));
    EXPECT_EQ(main.model().text(0), QStringLiteral("35"));
    EXPECT_TRUE(main.windowTitle().startsWith(QStringLiteral("vu-viec.ctt")));
    EXPECT_TRUE(dialogs.shown.empty());

    // Unsaved work: "Huỷ" (the escape button) keeps it.
    main.model().set_text(1, QStringLiteral("12"));
    EXPECT_FALSE(main.open_given_file(good));
    ASSERT_EQ(dialogs.shown.size(), 1U);
    EXPECT_EQ(dialogs.shown[0].buttons.size(), 3);
    EXPECT_EQ(main.model().text(1), QStringLiteral("12"));

    // On an empty case a refused file names its reason and the case stays empty.
    main_window::MainWindow fresh;
    dialogs.shown.clear();
    EXPECT_FALSE(fresh.open_given_file(bad));
    ASSERT_EQ(dialogs.shown.size(), 1U);
    EXPECT_EQ(dialogs.shown[0].kind, ui_kit::MessageKind::Error);
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("không phải tệp vụ việc")))
        << dialogs.shown[0].text.toStdString();
    EXPECT_TRUE(fresh.model().path().isEmpty());
    EXPECT_TRUE(fresh.model().text(0).isEmpty());
}

// The desktop recognises a case by the format mark near its start (the shared-mime-info magic
// looks at the first 64 bytes), however long its details are.
TEST(GivenCaseFile, TheFormatMarkComesFirst) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    case_model::CaseData data;
    data.details.notes = QString(4000, QLatin1Char('x'));
    for (int i = 0; i < case_model::FIELD_COUNT; ++i)
        data.fields[i] = QStringLiteral("1");
    const QString path = dir.filePath(QStringLiteral("dai.ctt"));
    ASSERT_TRUE(case_model::write_case_file(path, data).ok());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray head = f.read(64);
    EXPECT_TRUE(head.contains("\"cong-thuong-tich/vu-viec\"")) << head.toStdString();
    const files::Result<case_model::CaseData> back = case_model::read_case_file(path);
    ASSERT_TRUE(back.ok()) << back.reason().toStdString();
    EXPECT_EQ(back.value(), data);
}

// What a screen reader hears of "Chi Tiết"'s notes is the notes themselves.
TEST(ScreenReaders, StepNotesAreHeardAsTheirText) {
    test_support::ScriptedDialogs dialogs;
    main_window::MainWindow main;
    const char* values[] = {"18", "12", "3", "5"};
    for (std::size_t i = 0; i < std::size(values); ++i)
        korv_test::grid_fields(main)[i]->setText(QString::fromLatin1(values[i]));
    main_window::StepDetailWindow* detail = main.show_steps();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(detail->notes_label()->text().contains(QStringLiteral("nếu sắp xếp giảm dần thì được 33%")));
    QAccessibleInterface* notes = QAccessible::queryAccessibleInterface(detail->notes_label());
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->text(QAccessible::Name), detail->notes_label()->text());
    EXPECT_EQ(notes->text(QAccessible::Description), QStringLiteral("Lưu ý về cách tính"));
    detail->close();
}

} // namespace
