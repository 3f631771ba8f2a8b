#include "pdf/page_layout.h"

#include <limits>

#include <gtest/gtest.h>

#include "pdf/page_cache.h"
#include "pdf/status_text.h"
#include "pdf/text_search.h"
#include "pdf/wheel_steps.h"
#include "pdf/zoom_steps.h"

using namespace pdf;


namespace {

QStringList labels_of_steps(double start, double (*step)(double), int count) {
    QStringList out{zoom_text(start)};
    double z = start;
    for (int i = 0; i < count; ++i) {
        z = step(z);
        out << zoom_text(z);
    }
    return out;
}

TEST(ZoomSteps, LabelSequencesAndLimits) {
    EXPECT_EQ(labels_of_steps(1.3, zoom_in, 7),
              QStringList({"130%", "149%", "171%", "197%", "227%", "261%", "300%", "300%"}));
    EXPECT_EQ(labels_of_steps(1.3, zoom_out, 8),
              QStringList({"130%", "113%", "98%", "85%", "74%", "64%", "56%", "50%", "50%"}));
    EXPECT_EQ(zoom_text(zoom_out(3.0)), "260%");
    EXPECT_EQ(zoom_text(zoom_in(0.5)), "57%");
    EXPECT_EQ(zoom_out(zoom_in(1.3)), 1.3); // exactly, not merely close
    EXPECT_EQ(clamp_zoom(7.0), 3.0);
    EXPECT_EQ(clamp_zoom(0.01), 0.5);
}

TEST(PageLayout, StacksPagesWithTruncatedGaps) {
    EXPECT_EQ(page_gap(1.3), 15);
    EXPECT_EQ(page_gap(0.5), 6);
    EXPECT_EQ(page_gap(3.0), 36);
    EXPECT_EQ(page_gap(1.4949999999999999), 17);

    const QSize letter(796, 1030);
    const PageLayout four = layout_pages({letter, letter, letter, letter}, 1.3);
    EXPECT_EQ(four.total_height, 4 * 1030 + 60);
    EXPECT_EQ(four.offsets, (std::vector<int>{0, 1045, 2090, 3135}));
    EXPECT_EQ(four.total_width, 796);

    const PageLayout mixed = layout_pages({QSize(300, 100), QSize(500, 50)}, 1.0);
    EXPECT_EQ(mixed.total_width, 500);
    EXPECT_EQ(mixed.total_height, 100 + 12 + 50 + 12);
    EXPECT_EQ(layout_pages({}, 1.3).total_height, 0);
}

TEST(PageLayout, FindsThePagesInARangeOfRows) {
    const QSize letter(796, 1030);
    const PageLayout l = layout_pages({letter, letter, letter}, 1.3); // pages at 0, 1045, 2090
    struct Case {
        int top, bottom, first, last;
    } cases[] = {
        {0, 900, 0, 1},                         // the first screen
        {1029, 1031, 0, 1},                     // last row of page 1, then the gap
        {1030, 1045, 1, 1},                     // only the gap
        {1044, 1046, 1, 2},                     // the gap, then the first row of page 2
        {500, 2100, 0, 3},  {5000, 6000, 3, 3}, // beyond the last page
    };
    for (const Case& c : cases) {
        const auto [first, last] = l.pages_between(c.top, c.bottom);
        EXPECT_EQ(first, c.first) << c.top << ".." << c.bottom;
        EXPECT_EQ(last, c.last) << c.top << ".." << c.bottom;
    }
}

TEST(PageLayout, HitsOnTheCanvasAndCentring) {
    EXPECT_EQ(hit_canvas_rect(QRectF(QPointF(100, 200), QPointF(150, 212)), 2.0, 1000),
              QRectF(QPointF(200, 1400), QPointF(300, 1424)));

    struct Case {
        double centre;
        int visible, total, offset;
    } cases[] = {
        {2000, 800, 5000, 1600}, // middle: centred
        {100, 800, 5000, 0},     // near the top: the view stays at the first pixel
        {4900, 800, 5000, 4200}, // near the end: the view stops at the last pixel
        {300, 800, 600, 0},      // pages shorter than the view
        {50, 0, 5000, 50},       // a view reported as 0 counts as 1
    };
    for (const Case& c : cases)
        EXPECT_EQ(centre_offset(c.centre, c.visible, c.total), c.offset) << c.centre;

    EXPECT_EQ(centre_on(QRectF(QPointF(700, 2000), QPointF(740, 2020)), QSize(900, 780), 796, 5000),
              QPoint(0, 1620));
}

TEST(PageLayout, ScrollUnitsAreTenthsOfTheView) {
    EXPECT_EQ(scroll_units(1000, 3, 780), 1234);
    EXPECT_EQ(scroll_units(1000, -3, 780), 766);
    EXPECT_EQ(scroll_units(0, 1, 785), 78); // cut to whole pixels
    // Wild deltas clamp to the ends instead of wrapping around.
    EXPECT_EQ(scroll_units(1000, std::numeric_limits<int>::max() / 40, 900),
              std::numeric_limits<int>::max());
    EXPECT_EQ(scroll_units(1000, std::numeric_limits<int>::min() / 40, 900),
              std::numeric_limits<int>::min());
}

TEST(PageLayout, TilesCoverAnAreaOfThePage) {
    const QSize page(1836, 2376);
    const std::vector<TileIndex> tiles = tiles_covering(QRect(500, 600, 30, 100), page);
    ASSERT_EQ(tiles.size(), 2u); // columns 0 and 1 of row 1
    EXPECT_EQ(tiles[0].col, 0);
    EXPECT_EQ(tiles[1].col, 1);
    EXPECT_EQ(tiles[1].row, 1);
    EXPECT_EQ(tile_rect({3, 4}, page), QRect(1536, 2048, 300, 328)); // cut at the page edge
    EXPECT_TRUE(tiles_covering(QRect(2000, 0, 100, 100), page).empty());
}

TEST(WheelSteps, ChapterListAndPageUnits) {
    for (const auto& [delta, units] :
         std::vector<std::pair<int, int>>{{120, -3}, {1, -3}, {0, 3}, {-5, 3}, {-240, 3}})
        EXPECT_EQ(chapter_wheel_units(delta), units) << delta;

    struct Case {
        std::vector<int> deltas;
        std::vector<int> units;
    } cases[] = {
        {{120}, {-3}},
        {{-120}, {3}},
        {{60}, {-1}},
        {{39}, {0}},
        {{0}, {0}},
        {{60, 60}, {-1, -2}},              // the remainder of the first step is kept
        {{15, 15, 15, 15}, {0, 0, -1, 0}}, // fine-grained wheels add up
        {{30, -120}, {0, 3}},              // a turn the other way drops the remainder
        {{-119}, {2}},
        {{39, std::numeric_limits<int>::max()}, {0, -(std::numeric_limits<int>::max() / 40 + 1)}},
    };
    for (const Case& c : cases) {
        PageWheel wheel;
        std::vector<int> got;
        for (int d : c.deltas)
            got.push_back(wheel.feed(d));
        EXPECT_EQ(got, c.units) << c.deltas.front();
    }
}

TEST(PageCache, KeepsRecentTilesWithinItsBudget) {
    const QImage tile(100, 100, QImage::Format_RGB888); // 30,000 bytes
    const qint64 size = tile.sizeInBytes();
    PageCache cache(3 * size);
    for (int i = 0; i < 3; ++i)
        cache.insert({i, 1.3, 0, 0}, tile);
    ASSERT_NE(cache.find({0, 1.3, 0, 0}), nullptr); // now the most recent
    cache.insert({3, 1.3, 0, 0}, tile);
    EXPECT_EQ(cache.bytes(), 3 * size);
    EXPECT_NE(cache.find({0, 1.3, 0, 0}), nullptr);
    EXPECT_EQ(cache.find({1, 1.3, 0, 0}), nullptr); // the least recently used went
    EXPECT_EQ(cache.find({0, 1.5, 0, 0}), nullptr); // another scale is another tile

    cache.insert({0, 1.3, 0, 0}, QImage(10, 10, QImage::Format_RGB888)); // replacing counts once
    EXPECT_EQ(cache.size(), 3);
    EXPECT_EQ(cache.bytes(), 2 * size + QImage(10, 10, QImage::Format_RGB888).sizeInBytes());
    cache.clear();
    EXPECT_EQ(cache.bytes(), 0);
}

TEST(StatusText, PagesZoomAndSearch) {
    const QString n = QStringLiteral("N");
    EXPECT_EQ(status_text(n, 13, 1.3, {}, 0, -1), "N | 13 trang | Thu phóng 130%");
    EXPECT_EQ(status_text(n, 13, 1.3, "xương", 3, 1), "N | 13 trang | Thu phóng 130% | 'xương': 3 (#2)");
    EXPECT_EQ(status_text(n, 13, 1.3, "xương", 0, -1), "N | 13 trang | Thu phóng 130% | 'xương': 0");
    EXPECT_EQ(status_text(n, 4, 1.4949999999999999, "x", 2, 5), "N | 4 trang | Thu phóng 149% | 'x': 2");
}

// Lines of text with one box per character, 10 points wide, line i at y = 20 i.
std::vector<TextLine> lines_of(const QStringList& texts) {
    std::vector<TextLine> lines;
    for (int li = 0; li < texts.size(); ++li) {
        TextLine line;
        int x = 0;
        for (char32_t c : texts[li].toUcs4())
            line.chars.push_back({c, QRectF(10.0 * x++, 20.0 * li, 10, 12)});
        lines.push_back(line);
    }
    return lines;
}

TEST(TextSearch, FoldsDiacriticsAndCase) {
    EXPECT_EQ(fold_for_search(QStringLiteral("XƯƠNG Sọ Đầu\tđau")),
              QStringLiteral("xuong so dau dau"));
    EXPECT_TRUE(has_diacritics(QStringLiteral("xương")));
    EXPECT_TRUE(has_diacritics(QStringLiteral("dđ")));
    EXPECT_FALSE(has_diacritics(QStringLiteral("Xuong so 12%")));
}

TEST(TextSearch, MatchesFoldedTextAcrossLines) {
    const auto lines =
        lines_of({QStringLiteral("Tổn thương XƯƠNG"), QStringLiteral("SỌ và xương sọ")});
    const auto hits = search_folded_lines(lines, QStringLiteral("xuong so"));
    ASSERT_EQ(hits.size(), 2u);
    // "XƯƠNG" ends line 1 and "SỌ" starts line 2: one hit, one box on each line.
    ASSERT_EQ(hits[0].size(), 2u);
    EXPECT_EQ(hits[0][0], QRectF(110, 0, 50, 12));
    EXPECT_EQ(hits[0][1], QRectF(0, 20, 20, 12));
    ASSERT_EQ(hits[1].size(), 1u);
    EXPECT_EQ(hits[1][0], QRectF(60, 20, 80, 12));

    // Runs of white space match each other; matches do not overlap.
    EXPECT_EQ(
        search_folded_lines(lines_of({QStringLiteral("a   b")}), QStringLiteral("a b")).size(), 1u);
    EXPECT_EQ(search_folded_lines(lines_of({QStringLiteral("aaa")}), QStringLiteral("aa")).size(),
              1u);
    EXPECT_TRUE(search_folded_lines(lines, QString()).empty());

    // A diacritic stored as its own combining character is dropped too.
    const auto decomposed = lines_of({QString::fromUcs4(U"xu\u031Bong", 6)});
    const auto found = search_folded_lines(decomposed, QStringLiteral("xuong"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0][0], QRectF(0, 0, 60, 12));
}

// The kept page loses nothing where its compact form could: a character outside the BMP
// (kept aside from the UTF-16 units), a lone surrogate as MuPDF may hand one over from a
// broken font, and lines whose characters differ in height (a larger letter, a superscript),
// which keep each character's own top and bottom, beside lines that share theirs.
TEST(TextSearch, KeptPageHoldsRareCharactersAndUnevenLinesExactly) {
    std::vector<TextLine> lines = lines_of(
        {QString::fromUcs4(U"m\U0001D465 xương \U0001F600", 10), QStringLiteral("Cm2 sọ"),
         QString(), QStringLiteral("gãy xương")});
    lines[0].chars.push_back({0xDC00, QRectF(100, 0, 10, 12)});
    lines[1].chars[0].box = QRectF(0, 18, 14, 16);     // a larger capital
    lines[1].chars[2].box = QRectF(20, 19.25, 6, 5.5); // a superscript
    const PreparedPage page = prepare_page(lines);
    ASSERT_EQ(page.line_count(), 4);
    for (int l = 0; l < page.line_count(); ++l) {
        const TextLine& line = lines[static_cast<std::size_t>(l)];
        ASSERT_EQ(page.line_size(l), line.chars.size()) << l;
        EXPECT_EQ(page.line_text(l), line_text(line)) << l;
        for (std::size_t ch = 0; ch < line.chars.size(); ++ch) {
            EXPECT_EQ(page.at(l, ch), line.chars[ch].c) << l << " " << ch;
            EXPECT_EQ(page.box(l, ch), line.chars[ch].box) << l << " " << ch;
        }
    }
    EXPECT_EQ(page.line_box(1), QRectF(0, 18, 60, 16));
    EXPECT_EQ(page.line_box(2), QRectF());
    for (const QString& q : {QStringLiteral("xuong"), QStringLiteral("xương"),
                             QStringLiteral("cm2 so"), QString::fromUcs4(U"\U0001D465", 1)}) {
        SCOPED_TRACE(q.toStdString());
        const std::vector<std::vector<QRectF>> raw = search_folded_lines(lines, q);
        const std::vector<PageMatch> kept = search_prepared(page, q);
        ASSERT_EQ(kept.size(), raw.size());
        ASSERT_FALSE(kept.empty());
        for (std::size_t i = 0; i < kept.size(); ++i)
            EXPECT_EQ(kept[i].rects, raw[i]);
    }
    // The superscript's box is its own in a hit: "Cm2" reaches from the capital's top.
    const std::vector<PageMatch> cm2 = search_prepared(page, QStringLiteral("cm2"));
    ASSERT_EQ(cm2.size(), 1u);
    EXPECT_EQ(cm2[0].rects, std::vector<QRectF>{QRectF(0, 18, 26, 16)});
}

} // namespace
