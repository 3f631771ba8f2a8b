/*
 * Drives the whole viewer window through its buttons, keys, wheel and public calls, and checks the
 * session's state, the status line and the scroll position after each action. One fixture feeds it
 * a small archive built in memory, whose five chapters have known pages, words and defects; the
 * other leaves the source empty and gets the built-in twelve chapters. The archive source and the
 * PDF switch are global to the process, so they must be set before a window is created, and the
 * source is emptied again afterwards. Message boxes are caught and recorded, so a test can count
 * them.
 */
#include "viewer/tt22_window.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <optional>

#include <gtest/gtest.h>

#include "imaging/image_threads.h"
#include "pdf/natural_key.h"
#include "pdf/pdf_document.h"
#include "support/pdf_fixture.h"
#include "support/scripted_dialogs.h"
#include "support/viewer_parts.h"
#include "support/zip_fixture.h"
#include "ui_kit/settings.h"
#include "viewer/chapter_card.h"
#include "viewer/chapter_scrollbar.h"

using pdf::PdfDocument;
using viewer::TT22Window;

namespace {

// The names serve twice: as file names inside the archive and as the titles the viewer shows and
// looks chapters up by. Their numbers fix the order that the keyboard tests walk through.
const QString CH1 = QStringLiteral("CHƯƠNG 1 XƯƠNG");
const QString CH2 = QStringLiteral("CHƯƠNG 2 DÀI");
const QString CH3 = QStringLiteral("CHƯƠNG 3 HỎNG");
const QString CH4 = QStringLiteral("CHƯƠNG 4 RÁC");
const QString CH5 = QStringLiteral("CHƯƠNG 5 NGẮN");
constexpr int LAST_LINE = 28; // baseline 772 of a 792-point page

// A page of numbered lines with `words` placed on the given lines.
QStringList page_lines(const std::map<int, QString>& words) {
    // Lines without words of their own read "dòng 0", "dòng 1" and so on, which gives the tests a
    // word found many times in chapters 1 and 2 but not in chapter 5.
    QStringList lines;
    for (int i = 0; i <= LAST_LINE; ++i)
        lines << (words.count(i) != 0 ? words.at(i) : QStringLiteral("dòng %1").arg(i));
    return lines;
}

std::string entry_name(const QString& display) {
    return QString("T/" + display + ".pdf").toStdString();
}

// Five chapters: three good ones, one whose stored bytes fail their CRC, one that is no PDF.
QByteArray test_archive() {
    // Three hits for "xương", placed for the scrolling tests: the first line of page 1, where the
    // view can't go higher; the middle of page 2, which can be centred; and the last line of page
    // 2, where the view can't go lower.
    const QByteArray ch1 = test_support::make_pdf({
        page_lines({{0, QStringLiteral("Xương sọ ở dòng đầu")}}),
        page_lines({{14, QStringLiteral("giữa trang có xương")},
                    {LAST_LINE, QStringLiteral("cuối cùng xương")}}),
    });
    const QByteArray ch2 = test_support::make_pdf({page_lines({}), page_lines({}), page_lines({})});
    const QByteArray ch5 = test_support::make_pdf({{QStringLiteral("một trang ngắn")}});
    // Put behind a complete PDF, so that damaging it leaves the PDF's own bytes intact and the
    // checksum is what fails. The entry must be stored uncompressed, or the marker could not be
    // found in the archive.
    const QByteArray marker("%BROKEN-ENTRY-MARKER\n");
    QByteArray zip = test_support::make_zip({
        {entry_name(CH1), ch1},
        {entry_name(CH2), ch2},
        {entry_name(CH3), ch5 + marker, false},
        {entry_name(CH4), QByteArray("no pdf in here")},
        {entry_name(CH5), ch5},
    });
    const qsizetype at = zip.indexOf(marker);
    // Replaces the O of "%BROKEN". The length stays the same, so the archive's offsets and sizes
    // still hold and the other entries remain readable.
    zip[at + 3] = 'X'; // the stored bytes no longer match their CRC-32
    return zip;
}

class ViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set each time because another test switches it off, and the switch outlives the test. It
        // has to be on before create(), which otherwise gives null.
        viewer::pdf_facility_available = true;
        // A virtual call, which works here because SetUp runs on the finished object. From the
        // fixture's constructor it would not reach the derived class's version.
        TT22Window::set_archive_source(source());
        win = TT22Window::create(nullptr);
        alive = win;
        ASSERT_NE(win, nullptr);
        QApplication::setActiveWindow(win);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(win));
    }
    void TearDown() override {
        // Some tests close the window, which deletes it. The guarded pointer is null by then and
        // deleting null does nothing, whereas `win` would still hold the old address.
        delete alive.data();
        TT22Window::set_archive_source({});
    }
    virtual TT22Window::ArchiveSource source() {
        return [] {
            return test_archive();
        };
    }

    // Finds a button by its exact text, hidden ones included. The zoom-out button carries the
    // minus sign U+2212, not a hyphen. If no button matches, the failure is recorded and the
    // result is null.
    QPushButton* button(const QString& text) const {
        for (QPushButton* b : win->findChildren<QPushButton*>())
            if (b->text() == text)
                return b;
        ADD_FAILURE() << "no button " << text.toStdString();
        return nullptr;
    }
    // Replaces the field's text in one step and presses Return in it, the way a user starts a
    // search. Setting the text directly avoids typing Vietnamese letters as key events.
    void search_for(const QString& text) {
        viewer_parts::query_entry(win)->setText(text);
        QTest::keyClick(viewer_parts::query_entry(win), Qt::Key_Return);
    }
    QString status_tail() const {
        // Cuts off as many characters as the notice has, without comparing them. That the notice
        // really stands there is checked by the test of the opening state.
        return viewer_parts::status(win)->text().mid(ui_kit::OWNER_NOTICE.size());
    }
    int view_y() const { return viewer_parts::canvas(win)->offset().y(); }
    int max_y() const { return viewer_parts::canvas(win)->verticalScrollBar()->maximum(); }
    // The vertical centre of the current hit in the coordinates of the whole chapter, to be
    // compared with view_y(). There must be a current hit: a position of -1 is no valid index.
    double current_hit_centre_y() const {
        return viewer_parts::canvas(win)
            ->hit_rect(win->session().hits()[static_cast<std::size_t>(win->session().hit_pos())])
            .center()
            .y();
    }

    // Constructed before SetUp creates the window, so a message box opened during creation is
    // caught as well.
    test_support::ScriptedDialogs dialogs;
    TT22Window* win = nullptr;
    QPointer<TT22Window> alive; // becomes null once the viewer has been deleted
};

// The same fixture with an empty source, which makes the viewer open its built-in archive.
class BuiltInViewerTest : public ViewerTest {
protected:
    TT22Window::ArchiveSource source() override { return {}; }
};

// One notch of a wheel is 120, negative for turning down. The event goes through
// QApplication::sendEvent, so a filter installed on the application sees it whichever widget is
// the target. The wheel test relies on that.
void send_wheel(QWidget* target, int delta, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    const QPointF local(5, 5);
    QWheelEvent e(local, target->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton, mods,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &e);
}

TEST_F(BuiltInViewerTest, OpensOnTheFirstChapter) {
    EXPECT_EQ(win->windowTitle(), "THÔNG TƯ 22/2019/TT-BYT");
    EXPECT_EQ(win->minimumSize(), QSize(1280, 900));
    EXPECT_EQ(win->size(), QSize(1280, 900));
    const QString first = QStringLiteral("CHƯƠNG 01 XƯƠNG SỌ VÀ HỆ THẦN KINH");
    EXPECT_EQ(win->session().chapter(), first);
    EXPECT_EQ(viewer_parts::current_chapter_label(win)->text(), first);
    ASSERT_EQ(viewer_parts::chapter_cards(win).size(), 12u);
    // Compares each card with the chapter shown, so a second selected card fails as surely as a
    // missing one.
    for (const auto& [name, card] : viewer_parts::chapter_cards(win))
        EXPECT_EQ(card->selected(), name == first) << name.toStdString();
    EXPECT_EQ(viewer_parts::zoom_label(win)->text(), "130%");
    ASSERT_NE(win->session().document(), nullptr);
    const int pages = win->session().document()->page_count();
    EXPECT_EQ(viewer_parts::status(win)->text(),
              ui_kit::OWNER_NOTICE + QStringLiteral(" | %1 trang | Thu phóng 130%").arg(pages));
    const auto& layout = viewer_parts::canvas(win)->layout();
    ASSERT_GE(layout.page_count(), 2);
    // The gap between pages grows with the zoom. The values tested here fit 12 pixels times the
    // zoom, cut to a whole number: 15.6 gives 15 at 130%, and 36 at 300%.
    EXPECT_EQ(layout.offsets[1] - layout.offsets[0], layout.sizes[0].height() + 15);
    EXPECT_TRUE(dialogs.shown.empty());
}

// The looks come from palettes, fonts and the card style, never from a style sheet: a sheet
// over the window made Qt keep resolved rules for each of its widgets.
TEST_F(BuiltInViewerTest, DrawnWithoutAStyleSheet) {
    EXPECT_TRUE(win->styleSheet().isEmpty());
    for (const QWidget* w : win->findChildren<QWidget*>())
        EXPECT_TRUE(w->styleSheet().isEmpty()) << w->objectName().toStdString();
    const viewer::PageView* canvas = viewer_parts::canvas(win);
    EXPECT_EQ(canvas->verticalScrollBar()->sizeHint().width(), 9);
    EXPECT_EQ(canvas->horizontalScrollBar()->sizeHint().height(), 9);
    const auto* query = win->findChild<QLineEdit*>(QStringLiteral("TT22Query"));
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(query->font().pointSize(), 11);
    EXPECT_EQ(query->palette().color(QPalette::Base), QColor(QLatin1String("#ffffff")));
    // Counts the buttons whose role is one of the two flat looks. Equality with the total below
    // shows that no button was left without a role.
    int flat = 0;
    for (const QPushButton* b : win->findChildren<QPushButton*>()) {
        EXPECT_TRUE(b->font().bold()) << b->text().toStdString();
        flat += b->property("role").toString() == QLatin1String("blue") ||
                b->property("role").toString() == QLatin1String("white");
    }
    EXPECT_EQ(flat, win->findChildren<QPushButton*>().size());
}

// The status line repeats the query as typed, never as markup, and cuts a pasted page.
TEST_F(BuiltInViewerTest, StatusLineShowsTheQueryAsPlainText) {
    const QString markup = QStringLiteral("<b>x</b><img src=\"/tmp/none.png\">");
    search_for(markup);
    EXPECT_EQ(viewer_parts::status(win)->textFormat(), Qt::PlainText);
    EXPECT_TRUE(
        viewer_parts::status(win)->text().contains(QStringLiteral(" | '") + markup + "': 0"));
    EXPECT_EQ(viewer_parts::current_chapter_label(win)->textFormat(), Qt::PlainText);

    // The limit of 400 covers the whole line, notice included. The text must be cut inside the
    // quotes, so that the closing quote and the count of hits stay readable after the ellipsis.
    search_for(QString(32000, u'q'));
    EXPECT_LT(viewer_parts::status(win)->text().size(), 400);
    EXPECT_TRUE(viewer_parts::status(win)->text().contains(QStringLiteral("q…': 0")));
}

TEST_F(BuiltInViewerTest, RendersOnlyWhatIsInViewWithinTheMemoryBound) {
    // Pages are rendered when they are painted, and grabbing forces a paint. Without it the cache
    // could still be empty.
    viewer_parts::canvas(win)->grab();
    const auto& layout = viewer_parts::canvas(win)->layout();
    qint64 all_pages = 0;
    // What the whole chapter would take at three bytes a pixel. The first factor is widened to 64
    // bits so that the product can't overflow an int. The cache must stay under a third of this
    // sum.
    for (const QSize& s : layout.sizes)
        all_pages += qint64{s.width()} * s.height() * 3;
    EXPECT_GT(viewer_parts::canvas(win)->cache().bytes(), 0);
    EXPECT_LT(viewer_parts::canvas(win)->cache().bytes(), all_pages / 3);

    // The longest chapter at the largest zoom, read from top to bottom.
    QString longest;
    int most = 0;
    for (const auto& [name, card] : viewer_parts::chapter_cards(win)) {
        win->open_chapter(name);
        if (win->session().document()->page_count() > most) {
            most = win->session().document()->page_count();
            longest = name;
        }
    }
    win->open_chapter(longest);
    win->set_zoom(3.0);
    // Goes down by one view at a time and paints at each stop, so every page comes into view and
    // old pages have to leave the cache. The bound of 64 MiB is checked after each paint, not just
    // at the end.
    for (int y = 0; y <= max_y(); y += viewer_parts::canvas(win)->visible_size().height()) {
        viewer_parts::canvas(win)->set_offset(QPoint(0, y));
        viewer_parts::canvas(win)->grab();
        EXPECT_LE(viewer_parts::canvas(win)->cache().bytes(), qint64{64} << 20);
    }
    EXPECT_TRUE(viewer_parts::canvas(win)->failed_pages().empty());
}

// Uses no fixture, because create() is meant to return null here. The missing engine and the two
// useless archives must each produce one message box, three in total, and leave no window behind.
TEST(ViewerEarlyEnd, MissingEngineOrNoChapterClosesAtOnce) {
    test_support::ScriptedDialogs dialogs;
    viewer::pdf_facility_available = false;
    EXPECT_EQ(TT22Window::create(nullptr), nullptr);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, "Thiếu thư viện");
    EXPECT_TRUE(dialogs.shown[0].text.contains("MuPDF"));

    viewer::pdf_facility_available = true;
    // The first archive is a valid ZIP that holds two folders and a text file. One folder is named
    // "T/b.pdf/", so a check of the extension alone is not enough. The second is no ZIP at all,
    // yet the user gets the same message.
    for (const QByteArray& zip :
         {test_support::make_zip({{"T/", {}}, {"T/a.txt", "x"}, {"T/b.pdf/", {}}}),
          QByteArray("no zip")}) {
        TT22Window::set_archive_source([zip] { return zip; });
        EXPECT_EQ(TT22Window::create(nullptr), nullptr);
        EXPECT_EQ(dialogs.shown.back().title, "Không có dữ liệu");
        EXPECT_EQ(dialogs.shown.back().text, "Không thấy file PDF trong ZIP nhúng.");
    }
    TT22Window::set_archive_source({});
    EXPECT_EQ(dialogs.shown.size(), 3u);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TT22Window*>(w), nullptr);
}

TEST_F(ViewerTest, ZoomStepsLabelsAndLimits) {
    // Each step multiplies or divides by 1.15, and the label drops the fraction: 1.3 * 1.15 =
    // 1.495 shows as 149%. The sixth step up would be 3.007 and is held at 3.0; the seventh step
    // down would be 0.489 and is held at 0.5.
    QStringList labels;
    for (int i = 0; i < 7; ++i) {
        button("+")->click();
        labels << viewer_parts::zoom_label(win)->text();
    }
    EXPECT_EQ(labels, QStringList({"149%", "171%", "197%", "227%", "261%", "300%", "300%"}));
    EXPECT_TRUE(status_tail().endsWith("| Thu phóng 300%"));
    EXPECT_EQ(viewer_parts::canvas(win)->layout().gap, 36);

    button("130%")->click();
    // Compared without tolerance: the button sets the default zoom itself instead of stepping back
    // towards it.
    EXPECT_EQ(win->session().zoom(), 1.3);
    labels.clear();
    for (int i = 0; i < 8; ++i) {
        button(QStringLiteral("\u2212"))->click();
        labels << viewer_parts::zoom_label(win)->text();
    }
    EXPECT_EQ(labels, QStringList({"113%", "98%", "85%", "74%", "64%", "56%", "50%", "50%"}));
    button("130%")->click();
    EXPECT_EQ(win->session().zoom(), 1.3);

    // Keys: Ctrl with plus or equals zooms in, Ctrl with minus zooms out.
    QTest::keyClick(win, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(viewer_parts::zoom_label(win)->text(), "149%");
    // Sent to the search field on purpose: the shortcut has to win over the field, which would
    // otherwise take the key as typing.
    QTest::keyClick(viewer_parts::query_entry(win), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(viewer_parts::zoom_label(win)->text(), "171%");
    QTest::keyClick(win, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(win, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(win->session().zoom(), 1.3);
    // The keys of the numeric keypad do not zoom.
    for (const Qt::Key key : {Qt::Key_Plus, Qt::Key_Equal, Qt::Key_Minus}) {
        QTest::keyClick(viewer_parts::query_entry(win), key,
                        Qt::ControlModifier | Qt::KeypadModifier);
        EXPECT_EQ(viewer_parts::zoom_label(win)->text(), "130%") << "keypad key " << key;
    }
}

TEST_F(ViewerTest, ChapterSwitchKeepsThePixelOffset) {
    // Chapter 1 has two pages at 1.3: 2 x (1030 + 15) pixels.
    EXPECT_EQ(viewer_parts::canvas(win)->layout().total_height, 2 * (1030 + 15));
    viewer_parts::canvas(win)->set_offset(QPoint(0, 700));
    win->open_chapter(CH2); // three pages: the offset fits
    EXPECT_EQ(view_y(), 700);
    EXPECT_EQ(viewer_parts::canvas(win)->layout().total_height, 3 * (1030 + 15));

    viewer_parts::canvas(win)->set_offset(QPoint(0, max_y()));
    win->open_chapter(CH5); // one page: the view ends at its end
    EXPECT_EQ(view_y(), max_y());
    EXPECT_EQ(max_y(), 1045 - viewer_parts::canvas(win)->visible_size().height());

    // The card of the chapter shown reloads it at the default zoom.
    win->set_zoom(2.0);
    // The click goes to the card of the chapter already open. It must not be skipped as a change
    // to the same chapter, because it is also the way back to the default zoom.
    auto* card = viewer_parts::chapter_cards(win).at(CH5);
    QTest::mouseClick(card, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    EXPECT_EQ(win->session().zoom(), 1.3);
    EXPECT_EQ(viewer_parts::zoom_label(win)->text(), "130%");
    EXPECT_TRUE(card->selected());
    EXPECT_FALSE(viewer_parts::chapter_cards(win).at(CH1)->selected());
}

// The window is freed on close; a viewer sent to the place it reported comes back there,
// and a place of a chapter it does not have changes nothing.
TEST_F(ViewerTest, ClosedItTellsItsPlaceAndANewViewerGoesBackThere) {
    win->open_chapter(CH2);
    win->set_zoom(win->session().zoom() * 1.5);
    viewer_parts::canvas(win)->verticalScrollBar()->setValue(max_y() / 2);
    const int y = view_y();
    ASSERT_GT(y, 0);
    std::optional<viewer::ViewerPlace> told;
    // The callback writes to a local variable, so the window has to close before this test ends,
    // which it does on the next line.
    win->set_on_close([&](const viewer::ViewerPlace& place) { told = place; });
    win->close();
    // Closing only schedules the deletion. No event loop runs here, and a plain call without the
    // event type would leave deferred deletions waiting, so they are asked for by name. From here
    // until the next create(), `win` points to a deleted window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(alive);
    ASSERT_TRUE(told.has_value());
    EXPECT_EQ(told->chapter, CH2);

    win = TT22Window::create(nullptr);
    alive = win;
    ASSERT_NE(win, nullptr);
    ASSERT_EQ(win->session().chapter(), CH1);
    const double default_zoom = win->session().zoom();
    // The unknown chapter comes with a zoom and a scroll position of its own. None of the three
    // may be applied, or the viewer would show chapter 1 at a place meant for another text.
    win->go_to({QStringLiteral("CHƯƠNG 9 KHÔNG CÓ"), 2.0, QPoint(0, 100)});
    EXPECT_EQ(win->session().chapter(), CH1);
    EXPECT_EQ(win->session().zoom(), default_zoom);
    EXPECT_EQ(view_y(), 0);

    win->go_to(*told);
    EXPECT_EQ(win->session().chapter(), CH2);
    EXPECT_DOUBLE_EQ(win->session().zoom(), told->zoom);
    // A pixel offset marks the same spot only at the same zoom. The place was taken at 1.3 * 1.5 =
    // 1.95, so the chapter, the zoom and the offset have to be restored together.
    EXPECT_EQ(view_y(), y);
    EXPECT_EQ(win->place().scroll, told->scroll);
}

TEST_F(ViewerTest, AChapterThatFailsLeavesThePreviousOne) {
    // Gives the viewer something to lose: three hits and a zoom of 149%. A failed opening must
    // touch neither, nor swap the document, whose address is compared below.
    search_for(QStringLiteral("xương"));
    win->set_zoom(win->session().zoom() * 1.15);
    const PdfDocument* before = win->session().document();
    const QString status_before = viewer_parts::status(win)->text();
    ASSERT_EQ(win->session().hits().size(), 3u);

    for (const QString& broken : {CH3, CH4}) {
        // Emptied in each round, so the count of one applies to this chapter alone.
        dialogs.shown.clear();
        win->open_chapter(broken);
        ASSERT_EQ(dialogs.shown.size(), 1u) << broken.toStdString();
        EXPECT_EQ(dialogs.shown[0].title, "Lỗi mở PDF");
        EXPECT_TRUE(dialogs.shown[0].text.startsWith("Không mở được PDF.\n"));
        // Longer than the fixed first line, so a reason follows it. The wording of the reason is
        // left open.
        EXPECT_GT(dialogs.shown[0].text.size(), QStringLiteral("Không mở được PDF.\n").size());
        // The heading and the card name the chapter asked for; everything else stays.
        EXPECT_EQ(viewer_parts::current_chapter_label(win)->text(), broken);
        EXPECT_TRUE(viewer_parts::chapter_cards(win).at(broken)->selected());
        EXPECT_EQ(win->session().document(), before);
        EXPECT_EQ(viewer_parts::zoom_label(win)->text(), "149%");
        EXPECT_EQ(win->session().hits().size(), 3u);
        EXPECT_EQ(viewer_parts::status(win)->text(), status_before);
        EXPECT_EQ(win->place().chapter, CH1); // where a viewer opened again would go
    }
    // The viewer goes on working.
    win->open_chapter(CH2);
    EXPECT_EQ(win->session().document()->page_count(), 3);
    // An unknown name is ignored without moving the heading, unlike a known chapter that fails to
    // open.
    win->open_chapter(QStringLiteral("no such chapter"));
    EXPECT_EQ(win->session().chapter(), CH2);
}

TEST_F(ViewerTest, SearchFindsStepsAndWraps) {
    // The spaces at both ends are trimmed before the search, as the stored query shows.
    search_for(QStringLiteral("  xương  "));
    EXPECT_EQ(win->session().query(), "xương");
    ASSERT_EQ(win->session().hits().size(), 3u);
    EXPECT_EQ(win->session().hits()[0].page, 0);
    EXPECT_EQ(win->session().hits()[1].page, 1);
    EXPECT_EQ(win->session().hits()[2].page, 1);
    EXPECT_EQ(win->session().hit_pos(), 0);
    EXPECT_EQ(status_tail(), " | 2 trang | Thu phóng 130% | 'xương': 3 (#1)");
    EXPECT_EQ(view_y(), 0); // a hit on the first lines leaves the view at the top

    // The middle hit is centred; the last one, at the foot of the last page, ends the view.
    win->jump_hit(+1);
    EXPECT_EQ(status_tail(), " | 2 trang | Thu phóng 130% | 'xương': 3 (#2)");
    EXPECT_NEAR(current_hit_centre_y(),
                view_y() + viewer_parts::canvas(win)->visible_size().height() / 2.0, 1.0);
    QTest::keyClick(win, Qt::Key_F3);
    EXPECT_EQ(win->session().hit_pos(), 2);
    EXPECT_EQ(view_y(), max_y());
    QTest::keyClick(win, Qt::Key_F3); // past the last: the first
    EXPECT_EQ(win->session().hit_pos(), 0);
    QTest::keyClick(win, Qt::Key_F3, Qt::ShiftModifier); // before the first: the last
    EXPECT_EQ(win->session().hit_pos(), 2);
    // From position 2 the left button gives 1; two clicks on the right button give 2 and then wrap
    // to 0.
    button(QStringLiteral("◀"))->click();
    EXPECT_EQ(win->session().hit_pos(), 1);
    button(QStringLiteral("▶"))->click();
    button(QStringLiteral("▶"))->click();
    EXPECT_EQ(win->session().hit_pos(), 0);

    // "Xóa" ends the search and empties the field.
    button(QStringLiteral("Xóa"))->click();
    EXPECT_TRUE(win->session().hits().empty());
    EXPECT_EQ(win->session().hit_pos(), -1);
    EXPECT_TRUE(viewer_parts::query_entry(win)->text().isEmpty());
    EXPECT_EQ(status_tail(), " | 2 trang | Thu phóng 130%");
}

TEST_F(ViewerTest, SearchWithoutHitsOrWithABlankQuery) {
    // Starts away from the top, because a search without hits must not scroll, and at offset 0 an
    // unwanted jump to the top would go unnoticed.
    viewer_parts::canvas(win)->set_offset(QPoint(0, 500));
    search_for(QStringLiteral("không có ở đâu"));
    EXPECT_TRUE(win->session().hits().empty());
    EXPECT_EQ(win->session().hit_pos(), -1);
    EXPECT_EQ(status_tail(), " | 2 trang | Thu phóng 130% | 'không có ở đâu': 0");
    EXPECT_EQ(view_y(), 500);
    // Stepping through an empty list must leave the position at -1; wrapping round zero hits would
    // have no valid result.
    win->jump_hit(+1);
    EXPECT_EQ(win->session().hit_pos(), -1);

    search_for(QStringLiteral("xương"));
    ASSERT_FALSE(win->session().hits().empty());
    // A query of spaces counts as no query: it ends the previous search instead of looking for
    // blanks, and the status line drops the quoted part.
    search_for(QStringLiteral("   "));
    EXPECT_TRUE(win->session().hits().empty());
    EXPECT_TRUE(win->session().query().isEmpty());
    EXPECT_EQ(status_tail(), " | 2 trang | Thu phóng 130%");

    // A chapter switch ends the search but keeps the typed text for the next one.
    search_for(QStringLiteral("xương"));
    win->open_chapter(CH2);
    EXPECT_TRUE(win->session().hits().empty());
    EXPECT_EQ(viewer_parts::query_entry(win)->text(), "xương");
    EXPECT_EQ(status_tail(), " | 3 trang | Thu phóng 130%");
}

TEST_F(ViewerTest, QueryWithoutDiacriticsFindsTheSameHits) {
    search_for(QStringLiteral("xuong"));
    // A copy, because the next search replaces the session's hits.
    const std::vector<pdf::SearchHit> folded = win->session().hits();
    search_for(QStringLiteral("XƯƠNG"));
    ASSERT_EQ(win->session().hits().size(), 3u);
    ASSERT_EQ(folded.size(), win->session().hits().size());
    for (std::size_t i = 0; i < folded.size(); ++i) {
        EXPECT_EQ(folded[i].page, win->session().hits()[i].page);
        EXPECT_NEAR(folded[i].rects.front().center().y(),
                    win->session().hits()[i].rects.front().center().y(), 1.0);
    }
    // Also covers "đ", which has no decomposition in Unicode: removing the accents alone would
    // leave it different from "d". The phrase occurs once, on the first line of chapter 1.
    search_for(QStringLiteral("xuong so o dong dau"));
    EXPECT_EQ(win->session().hits().size(), 1u);
    EXPECT_EQ(status_tail(), " | 2 trang | Thu phóng 130% | 'xuong so o dong dau': 1 (#1)");
}

// Counts pixels of the orange frame in a band around `rect` of the viewport picture.
int orange_pixels_around(const QImage& shot, const QRect& rect) {
    int count = 0;
    const QRect band = rect.adjusted(-3, -3, 3, 3).intersected(shot.rect());
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            count += (c.red() > 230 && c.green() > 140 && c.green() < 190 && c.blue() < 40) ? 1 : 0;
        }
    return count;
}

TEST_F(ViewerTest, HighlightsFollowTheZoom) {
    search_for(QStringLiteral("xương"));
    win->jump_hit(+1);
    for (int step = 0; step < 2; ++step) {
        const QImage shot = viewer_parts::canvas(win)->viewport()->grab().toImage();
        // hit_rect() is measured from the top of the chapter and the picture from the top of the
        // view, so the scroll offset is taken off.
        const QRect on_screen = viewer_parts::canvas(win)
                                    ->hit_rect(win->session().hits()[1])
                                    .toAlignedRect()
                                    .translated(-viewer_parts::canvas(win)->offset());
        // More pixels than the box is wide: a single edge one pixel thick would not be enough.
        EXPECT_GT(orange_pixels_around(shot, on_screen), on_screen.width())
            << "zoom " << win->session().zoom();
        // The box is yellow over the page: no pure white inside it.
        const QColor inside = shot.pixelColor(on_screen.center().x(), on_screen.top() + 3);
        EXPECT_LT(inside.blue(), 230);
        // Zooming keeps the hit current and centres it again at the new scale.
        EXPECT_NEAR(current_hit_centre_y(),
                    view_y() + viewer_parts::canvas(win)->visible_size().height() / 2.0, 1.0);
        // Clicked at the end of the round, so the second round checks the same hit at 149%. The
        // click after that leaves the 171% expected below.
        button("+")->click();
    }
    EXPECT_EQ(win->session().hit_pos(), 1);
    EXPECT_EQ(status_tail(), " | 2 trang | Thu phóng 171% | 'xương': 3 (#2)");
}

TEST_F(BuiltInViewerTest, WheelScrollsTheListOrThePages) {
    QScrollBar* list = viewer_parts::chapter_canvas(win)->verticalScrollBar();
    ASSERT_GT(list->maximum(), 72);
    list->setValue(0);
    // Multiplied before dividing, so that whole numbers lose as little as possible. For a view 805
    // pixels high this gives 2415 / 10 = 241.
    const int page_step = 3 * viewer_parts::canvas(win)->visible_size().height() / 10;

    // Over a card only the list moves, 72 pixels a step; delta 0 counts as down.
    send_wheel(viewer_parts::chapter_cards(win).begin()->second, -120);
    EXPECT_EQ(list->value(), 72);
    // A delta of 0 moves the list down, but over the pages the same event does nothing, as checked
    // further on.
    send_wheel(viewer_parts::chapter_inner(win), 0);
    EXPECT_EQ(list->value(), 144);
    send_wheel(viewer_parts::chapter_scrollbar(win), 120);
    EXPECT_EQ(list->value(), 72);
    EXPECT_EQ(view_y(), 0);

    // Anywhere else the pages move by three tenths of the view.
    send_wheel(viewer_parts::status(win), -120);
    EXPECT_EQ(view_y(), page_step);
    send_wheel(viewer_parts::canvas(win)->viewport(), -120);
    EXPECT_EQ(view_y(), 2 * page_step);
    send_wheel(viewer_parts::canvas(win)->viewport(), 120);
    EXPECT_EQ(view_y(), page_step);
    send_wheel(viewer_parts::canvas(win)->viewport(), 0);
    EXPECT_EQ(view_y(), page_step);
    send_wheel(viewer_parts::canvas(win)->viewport(), -120,
               Qt::ShiftModifier); // sideways, nothing to scroll
    EXPECT_EQ(view_y(), page_step);
    EXPECT_EQ(list->value(), 72);

    // A widget of another window reaches the pages too, while the viewer is open.
    QLabel elsewhere(QStringLiteral("khác"));
    elsewhere.show();
    send_wheel(&elsewhere, -120);
    EXPECT_EQ(view_y(), 2 * page_step);

    // Escape closes the viewer; from then on no wheel reaches it.
    QTest::keyClick(viewer_parts::query_entry(win), Qt::Key_Escape);
    EXPECT_FALSE(win->isVisible());
    // The deletion may already have happened while the key was handled, so the viewer is read only
    // if it still exists.
    if (!alive.isNull()) {
        send_wheel(&elsewhere, -120);
        EXPECT_EQ(view_y(), 2 * page_step);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    send_wheel(&elsewhere, -120); // must not touch the deleted viewer
}

} // namespace

namespace {

using viewer::RoundedChapterCard;

// Takes the key as an int, so that values kept in a table can be passed on. Press and release are
// both sent.
void press_key(QWidget* target, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(target, static_cast<Qt::Key>(key), mods);
}

TEST_F(ViewerTest, ChapterCardsAreNamedButtonsForTheKeyboard) {
    const auto& cards = viewer_parts::chapter_cards(win);
    for (const auto& [name, card] : cards) {
        EXPECT_EQ(card->focusPolicy(), Qt::StrongFocus);
        // Asks for what a screen reader would get: a button, named after the chapter, that can be
        // pressed.
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(card);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::Button);
        EXPECT_EQ(iface->text(QAccessible::Name), name);
        ASSERT_NE(iface->actionInterface(), nullptr);
        EXPECT_TRUE(iface->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
    }

    RoundedChapterCard* first = cards.at(CH1);
    first->setFocus(Qt::TabFocusReason);
    press_key(first, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), first) << "nothing above the first card";
    press_key(first, Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), cards.at(CH2));
    EXPECT_EQ(win->session().chapter(), CH1) << "moving the focus opens nothing";
    press_key(cards.at(CH2), Qt::Key_Return);
    EXPECT_EQ(win->session().chapter(), CH2);
    EXPECT_TRUE(cards.at(CH2)->selected());
    // Passes the two broken chapters on the way from 2 to 5. Moving the focus opens nothing, so no
    // message box appears here, and the single one counted at the end comes from Enter on chapter
    // 4.
    for (int i = 0; i < 3; ++i)
        press_key(QApplication::focusWidget(), Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), cards.at(CH5));
    press_key(cards.at(CH5), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), cards.at(CH5)) << "nothing below the last card";
    press_key(cards.at(CH5), Qt::Key_Space);
    EXPECT_EQ(win->session().chapter(), CH5);
    press_key(cards.at(CH5), Qt::Key_Up);
    press_key(cards.at(CH4), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(viewer_parts::current_chapter_label(win)->text(), CH4);
    EXPECT_EQ(dialogs.shown.size(), 1u) << "the broken chapter says why";
}

TEST_F(ViewerTest, CtrlPageKeysOpenTheNextAndPreviousChapterFromAnywhere) {
    press_key(viewer_parts::query_entry(win), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(win->session().chapter(), CH1) << "nothing before the first chapter";
    press_key(viewer_parts::query_entry(win), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(win->session().chapter(), CH2);
    press_key(viewer_parts::canvas(win), Qt::Key_PageDown, Qt::ControlModifier);
    // The session names chapter 3 although it failed to open. The next step therefore counts from
    // there, and a broken chapter can't trap the reader in front of it.
    EXPECT_EQ(win->session().chapter(), CH3);
    EXPECT_EQ(dialogs.shown.size(), 1u);
    win->open_chapter(CH5);
    press_key(viewer_parts::chapter_cards(win).at(CH5), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(win->session().chapter(), CH5) << "nothing after the last chapter";
    press_key(viewer_parts::canvas(win), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(win->session().chapter(), CH4);
}

TEST_F(ViewerTest, HomeAndEndGoToTheChaptersEndsButStayTheSearchFieldsOwn) {
    win->open_chapter(CH2); // three pages
    ASSERT_GT(max_y(), 0);
    const struct {
        int key{};
        Qt::KeyboardModifiers mods;
        bool at_end{};
    } steps[] = {{Qt::Key_End, Qt::NoModifier, true},
                 {Qt::Key_Home, Qt::NoModifier, false},
                 {Qt::Key_End, Qt::ControlModifier, true},
                 {Qt::Key_Home, Qt::ControlModifier, false}};
    // The keys must work from the pages and from a card alike. For a card this means that Home and
    // End are left to the viewer, while Up and Down move between cards.
    for (QWidget* focus : {static_cast<QWidget*>(viewer_parts::canvas(win)),
                           static_cast<QWidget*>(viewer_parts::chapter_cards(win).at(CH2))}) {
        focus->setFocus();
        for (const auto& step : steps) {
            // Starts from the middle, so that both the top and the end are real moves.
            viewer_parts::canvas(win)->set_offset(QPoint(0, max_y() / 2));
            press_key(focus, step.key, step.mods);
            EXPECT_EQ(view_y(), step.at_end ? max_y() : 0) << "key " << step.key;
        }
    }

    viewer_parts::query_entry(win)->setText(QStringLiteral("xương"));
    viewer_parts::query_entry(win)->setFocus();
    // The cursor stands inside the five letters, so End and Home each have to move it, to 5 and
    // then to 0. The pages stay in the middle, which shows that the field kept the keys for
    // itself.
    viewer_parts::query_entry(win)->setCursorPosition(2);
    viewer_parts::canvas(win)->set_offset(QPoint(0, max_y() / 2));
    press_key(viewer_parts::query_entry(win), Qt::Key_End);
    EXPECT_EQ(viewer_parts::query_entry(win)->cursorPosition(), 5);
    press_key(viewer_parts::query_entry(win), Qt::Key_Home);
    EXPECT_EQ(viewer_parts::query_entry(win)->cursorPosition(), 0);
    EXPECT_EQ(view_y(), max_y() / 2);
}

TEST_F(ViewerTest, ToolbarButtonsTakeTheFocusByTabAndGlyphsHaveNames) {
    // Buttons whose spoken name differs from their text. Those not listed here are expected to be
    // read out as written.
    const std::map<QString, QString> glyph_names = {
        {QStringLiteral("◀"), QStringLiteral("Kết quả trước")},
        {QStringLiteral("▶"), QStringLiteral("Kết quả sau")},
        {QStringLiteral("\u2212"), QStringLiteral("Thu nhỏ")},
        {QStringLiteral("+"), QStringLiteral("Phóng to")},
        {QStringLiteral("Tra Cứu"), QStringLiteral("Tra cứu mục trong phụ lục")},
    };
    const QList<QPushButton*> buttons = win->findChildren<QPushButton*>();
    // Includes the lookup button, which is still hidden: findChildren() does not look at
    // visibility. A new button fails here until this count is raised.
    ASSERT_EQ(buttons.size(), 8);
    for (QPushButton* b : buttons) {
        // Reachable by Tab but not focused by a click. That is why the click on the search button
        // further down leaves the focus in the field.
        EXPECT_EQ(b->focusPolicy(), Qt::TabFocus) << b->text().toStdString();
        const auto glyph = glyph_names.find(b->text());
        EXPECT_EQ(QAccessible::queryAccessibleInterface(b)->text(QAccessible::Name),
                  glyph != glyph_names.end() ? glyph->second : b->text());
    }

    EXPECT_EQ(QAccessible::queryAccessibleInterface(viewer_parts::query_entry(win))
                  ->text(QAccessible::Name),
              QStringLiteral("Tìm"));
    QLabel* find_label = nullptr;
    for (QLabel* l : win->findChildren<QLabel*>())
        if (l->text() == QStringLiteral("Tìm:"))
            find_label = l;
    ASSERT_NE(find_label, nullptr);
    EXPECT_EQ(find_label->buddy(), viewer_parts::query_entry(win));

    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(win);
    EXPECT_EQ(frame->role(), QAccessible::Window);
    EXPECT_EQ(frame->text(QAccessible::Name), QStringLiteral("THÔNG TƯ 22/2019/TT-BYT"));

    // A click on "Tìm kiếm" searches and leaves the focus in the field.
    viewer_parts::query_entry(win)->setFocus();
    viewer_parts::query_entry(win)->setText(QStringLiteral("xương"));
    QTest::mouseClick(button(QStringLiteral("Tìm kiếm")), Qt::LeftButton);
    EXPECT_EQ(win->session().query(), QStringLiteral("xương"));
    EXPECT_TRUE(viewer_parts::query_entry(win)->hasFocus());
}

TEST_F(BuiltInViewerTest, TheFocusedCardScrollsIntoView) {
    std::vector<RoundedChapterCard*> cards;
    // Follows the order of the entries, which is the order the arrow keys take, instead of the
    // order of the map that holds the cards.
    for (const QString& entry : win->session().entries())
        cards.push_back(viewer_parts::chapter_cards(win).at(pdf::pretty_name(entry)));
    ASSERT_EQ(cards.size(), 12u);
    cards.front()->setFocus(Qt::TabFocusReason);
    const QScrollBar* bar = viewer_parts::chapter_canvas(win)->verticalScrollBar();
    const int view = viewer_parts::chapter_canvas(win)->viewport()->height();
    ASSERT_GT(bar->maximum(), 0);
    for (std::size_t i = 1; i < cards.size(); ++i) {
        press_key(QApplication::focusWidget(), Qt::Key_Down);
        ASSERT_EQ(QApplication::focusWidget(), cards[i]);
        // Card positions are measured in the scrolled content, so the card is fully visible when
        // its top is not above the scroll value and its bottom not below that value plus the
        // view's height.
        EXPECT_GE(cards[i]->y(), bar->value()) << i;
        EXPECT_LE(cards[i]->y() + cards[i]->height(), bar->value() + view) << i;
        // On a step of the list, as the wheel leaves it, or at its end.
        EXPECT_TRUE(bar->value() % viewer::CHAPTER_SCROLL_STEP == 0 ||
                    bar->value() == bar->maximum())
            << bar->value();
    }
    // The index is unsigned, so it is tested before it is lowered: the body runs from 10 down to
    // 0, for the cards above the last one, and the loop ends without stepping below zero.
    for (std::size_t i = cards.size() - 1; i-- > 0;) {
        press_key(QApplication::focusWidget(), Qt::Key_Up);
        EXPECT_GE(cards[i]->y(), bar->value()) << i;
    }
    EXPECT_EQ(bar->value(), 0);
    // The focus has travelled through the whole list, but the chapter shown is still the first, so
    // the next one is entry 1.
    press_key(cards.front(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(win->session().chapter(), pdf::pretty_name(win->session().entries()[1]));
}

} // namespace

namespace {

TEST_F(ViewerTest, SearchListsAndOpensTheHitsOfTheOtherChapters) {
    win->open_chapter(CH2);
    // Typed without accents, so folding applies to the other chapters as well. Chapter 2 holds
    // only filler lines and has no hit of its own.
    search_for(QStringLiteral("xuong"));
    EXPECT_TRUE(win->session().hits().empty());
    // The chapter that fails to open and the one that is no PDF are passed over.
    ASSERT_EQ(win->session().other_hits().size(), 3u);
    for (const auto& hit : win->session().other_hits())
        EXPECT_EQ(hit.chapter, CH1);
    EXPECT_EQ(win->session().other_hits()[0].page, 0);
    EXPECT_EQ(win->session().other_hits()[2].page, 1);
    // The index is the hit's position among the hits of its own chapter. Opening the entry uses it
    // to land on hit 2, the third.
    EXPECT_EQ(win->session().other_hits()[2].index, 2);
    EXPECT_EQ(win->session().other_hits()[2].context, QStringLiteral("cuối cùng xương"));
    EXPECT_EQ(status_tail(), " | 3 trang | Thu phóng 130% | 'xuong': 0 (3 kết quả ở 1 chương khác)");
    ASSERT_TRUE(viewer_parts::other_list(win)->isVisible());
    ASSERT_EQ(viewer_parts::other_list(win)->count(), 3);
    // Pages are counted from 0 inside and from 1 for the reader: page 1 is shown as "trang 2".
    EXPECT_EQ(viewer_parts::other_list(win)->item(1)->text(),
              QStringLiteral("Chương 1 · trang 2 · giữa trang có xương"));

    // Picked by keyboard: that chapter opens at that hit.
    viewer_parts::other_list(win)->setFocus();
    viewer_parts::other_list(win)->setCurrentRow(2);
    // Opening from the list repeats the search in the new chapter. A plain chapter switch would
    // have ended it.
    QTest::keyClick(viewer_parts::other_list(win), Qt::Key_Return);
    EXPECT_EQ(win->session().chapter(), CH1);
    ASSERT_EQ(win->session().hits().size(), 3u);
    EXPECT_EQ(win->session().hit_pos(), 2);
    EXPECT_EQ(status_tail(), " | 2 trang | Thu phóng 130% | 'xuong': 3 (#3)");
    EXPECT_EQ(view_y(), max_y());
    // Chapter 1 has hits of its own now, and the others none: the list goes.
    EXPECT_TRUE(win->session().other_hits().empty());
    EXPECT_FALSE(viewer_parts::other_list(win)->isVisible());

    // Each chapter's text was extracted once, however often searched since.
    const int extracted = win->session().texts().extractions();
    // The two broken chapters yield no text and are not counted. The searches that follow, made
    // from other chapters, must be answered from the stored texts, so the number stays at 3.
    EXPECT_EQ(extracted, 3); // chapters 1, 2 and 5
    search_for(QStringLiteral("dòng"));
    win->open_chapter(CH5);
    search_for(QStringLiteral("dong"));
    EXPECT_FALSE(win->session().other_hits().empty());
    EXPECT_EQ(win->session().texts().extractions(), extracted);
    // Chapters that can't be read are skipped in silence during a search; a message box appears
    // when such a chapter is opened by the user.
    EXPECT_TRUE(dialogs.shown.empty());

    // "Xóa" ends the list with the search.
    button(QStringLiteral("Xóa"))->click();
    EXPECT_TRUE(win->session().other_hits().empty());
    EXPECT_FALSE(viewer_parts::other_list(win)->isVisible());

    // Picked by mouse: opened once, at the hit clicked.
    win->open_chapter(CH2);
    search_for(QStringLiteral("xương"));
    ASSERT_EQ(viewer_parts::other_list(win)->count(), 3);
    QListWidget* list = viewer_parts::other_list(win);
    // The viewport receives a list's mouse events, and visualItemRect() is given in its
    // coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(win->session().chapter(), CH1);
    EXPECT_EQ(win->session().hit_pos(), 1);
}

TEST_F(ViewerTest, ShowPassageOpensThePageWithTheRowHighlighted) {
    EXPECT_EQ(pdf::chapter_number(QStringLiteral("CHƯƠNG 07 HỆ CƠ XƯƠNG KHỚP")), 7);
    EXPECT_EQ(pdf::chapter_number(CH5), 5);
    // 0 stands for a title without a chapter number.
    EXPECT_EQ(pdf::chapter_number(QStringLiteral("PHỤ LỤC")), 0);

    win->open_chapter(CH2);
    // The first argument is the number in the chapter's title, the second a page counted from 0.
    // Called from chapter 2, so the chapter has to change too.
    ASSERT_TRUE(win->show_passage(1, 1, QStringLiteral("giữa trang có xương")));
    EXPECT_EQ(win->session().chapter(), CH1);
    ASSERT_EQ(win->session().hits().size(), 1u);
    EXPECT_EQ(win->session().hits()[0].page, 1);
    EXPECT_NEAR(current_hit_centre_y(),
                view_y() + viewer_parts::canvas(win)->visible_size().height() / 2.0, 1.0);
    // A row that runs on past the page: its opening that the page shows.
    ASSERT_TRUE(win->show_passage(1, 1, QStringLiteral("cuối cùng xương và trang sau")));
    ASSERT_EQ(win->session().hits().size(), 1u);
    EXPECT_EQ(win->session().hits()[0].page, 1);
    EXPECT_EQ(view_y(), max_y());
    // Nothing of the row on the page: the page's top, nothing highlighted.
    ASSERT_TRUE(win->show_passage(1, 1, QStringLiteral("không có ở đây")));
    EXPECT_TRUE(win->session().hits().empty());
    // Two pages of 1045 pixels in a window 900 high leave enough room to bring the second page's
    // top to the top of the view, so the expected value is not clamped.
    EXPECT_EQ(view_y(), viewer_parts::canvas(win)->layout().page_rect(1).top());
    // There is no chapter 9: the call reports false and the chapter shown stays open. A known
    // chapter without the text reports true.
    EXPECT_FALSE(win->show_passage(9, 0, QStringLiteral("xương")));
    EXPECT_EQ(win->session().chapter(), CH1);
}

TEST_F(ViewerTest, LookupButtonShowsOnceThereIsSomethingToOpen) {
    EXPECT_FALSE(viewer_parts::lookup_button(win)->isVisible());
    int opened = 0;
    // The button appears as soon as an opener is set, with the window already on screen. The
    // opener refers to a local counter, so it must not run after this test's body has ended.
    win->set_lookup_opener([&opened] { ++opened; });
    EXPECT_TRUE(viewer_parts::lookup_button(win)->isVisible());
    EXPECT_EQ(viewer_parts::lookup_button(win)->text(), "Tra Cứu");
    viewer_parts::lookup_button(win)->click();
    EXPECT_EQ(opened, 1);
}

} // namespace
