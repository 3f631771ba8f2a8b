/*
 * Shows one document's pages as a scrollable canvas drawn from cached tiles. A new document or
 * zoom rebuilds the layout, and a resize changes just the scroll ranges; the scroll bar values
 * then serve as the canvas offset. A paint works out the tiles in view, takes each from the cache
 * or renders it under a memory guard, and then lays placeholders and search hits over them. The
 * document and the hit list are borrowed pointers, so their owner must replace them here before
 * releasing them.
 */
#include "viewer/page_view.h"

#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

#include "files/low_memory.h"
#include "pdf/pdf_document.h"
#include "imaging/fonts.h"
#include "ui_kit/card_style.h"
#include "ui_kit/theme.h"
#include "imaging/serial_image.h"

namespace viewer {

namespace {

const QColor CANVAS_BG(ui_kit::theme::VIEWER_CANVAS);
// A quarter-opacity yellow keeps the text under a hit readable.
const QColor HIT_FILL(255, 255, 0, 64);
const QColor HIT_FRAME(QStringLiteral("orange"));
constexpr int PAGE_PADDING = 12;

} // namespace

PageView::PageView(QWidget* parent)
    : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    // These margins lie outside the viewport, so visible_size() and the scroll ranges count just
    // the area that pages are drawn in.
    setViewportMargins(PAGE_PADDING, PAGE_PADDING, PAGE_PADDING, PAGE_PADDING);
    // Bars that came and went would change the viewport size, and with it the scroll ranges and
    // page steps.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setObjectName(QStringLiteral("TT22VerticalScrollbar"));
    horizontalScrollBar()->setObjectName(QStringLiteral("TT22HorizontalScrollbar"));
    ui_kit::set_card_role(verticalScrollBar(), "pageScroll");
    ui_kit::set_card_role(horizontalScrollBar(), "pageScroll");
    // The viewer scrolls its pages from one application-wide wheel handler; the view and
    // its bars pass wheel events on instead of scrolling by their own steps.
    verticalScrollBar()->installEventFilter(this);
    horizontalScrollBar()->installEventFilter(this);
    // paintEvent() fills the whole viewport itself.
    viewport()->setAutoFillBackground(false);
}

// Empties the cache before anything is drawn again: a tile key holds page, scale, column and row
// but no document, so a kept tile could appear in the wrong one. A null document passes an empty
// list of sizes to the layout.
void PageView::set_document(const pdf::PdfDocument* doc, double zoom) {
    doc_ = doc;
    cache_.clear();
    tiles_rendered_ = 0;
    set_zoom(zoom);
}

// Lays the pages out again from their pixel sizes at the new zoom. Failed pages are forgotten and
// so get another try. Cached tiles may stay, because their keys hold the scale and do not match at
// another zoom.
void PageView::set_zoom(double zoom) {
    zoom_ = zoom;
    failed_pages_.clear();
    std::vector<QSize> sizes;
    if (doc_ != nullptr) {
        sizes.reserve(static_cast<std::size_t>(doc_->page_count()));
        for (int i = 0; i < doc_->page_count(); ++i)
            sizes.push_back(doc_->page_pixel_size(i, zoom));
    }
    layout_ = pdf::layout_pages(sizes, zoom);
    update_scrollbars();
    viewport()->update();
}

// Keeps the pointer, not a copy, so a change inside the vector shows only after another repaint.
// `current` is an index into it; one outside the list draws no frame.
void PageView::set_hits(const std::vector<SearchHit>* hits, int current) {
    hits_ = hits;
    current_hit_ = current;
    viewport()->update();
}

QPoint PageView::offset() const {
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

// The bars clamp each value to their range, so an offset past the end of the pages stops at the
// last position.
void PageView::set_offset(const QPoint& offset) {
    horizontalScrollBar()->setValue(offset.x());
    verticalScrollBar()->setValue(offset.y());
}

QSize PageView::visible_size() const {
    return viewport()->size();
}

void PageView::scroll_by_units(int units, Qt::Orientation orientation) {
    QScrollBar* bar = orientation == Qt::Vertical ? verticalScrollBar() : horizontalScrollBar();
    const int visible =
        orientation == Qt::Vertical ? visible_size().height() : visible_size().width();
    bar->setValue(pdf::scroll_units(bar->value(), units, visible));
}

// A hit on a page outside the layout, or one without rectangles, gives a null rectangle.
QRectF PageView::hit_rect(const SearchHit& hit) const {
    QRectF united;
    if (hit.page < 0 || hit.page >= layout_.page_count())
        return united;
    const int top = layout_.offsets[static_cast<std::size_t>(hit.page)];
    for (const QRectF& r : hit.rects)
        united = united.isNull() ? pdf::hit_canvas_rect(r, zoom_, top)
                                 : united.united(pdf::hit_canvas_rect(r, zoom_, top));
    return united;
}

void PageView::centre_hit(const SearchHit& hit) {
    if (hit.page < 0 || hit.page >= layout_.page_count())
        return;
    set_offset(pdf::centre_on(hit_rect(hit), visible_size(), layout_.total_width, layout_.total_height));
}

// A range ends at the canvas size minus the view size, or at 0 when the pages fit. Pages 3000
// pixels high in a view of 800 scroll from 0 to 2200, with a page step of 800 and a single step of
// 80.
void PageView::update_scrollbars() {
    const QSize view = visible_size();
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    // setRange keeps the value where it fits, so the view keeps its pixel offset.
    v->setRange(0, std::max(0, layout_.total_height - view.height()));
    v->setPageStep(std::max(1, view.height()));
    v->setSingleStep(std::max(1, view.height() / 10));
    h->setRange(0, std::max(0, layout_.total_width - view.width()));
    h->setPageStep(std::max(1, view.width()));
    h->setSingleStep(std::max(1, view.width() / 10));
}

double PageView::device_ratio() const {
    return std::max(1.0, viewport()->devicePixelRatioF());
}

// Works in two units: the layout and the view are in canvas pixels, the tiles in device pixels at
// zoom times device ratio. The visible part of a page is made relative to the page, scaled up and
// split into tiles, whose targets are then divided back into canvas pixels.
std::vector<PageView::VisibleTile> PageView::visible_tiles() const {
    std::vector<VisibleTile> out;
    if (doc_ == nullptr)
        return out;
    const double dpr = device_ratio();
    const double scale = zoom_ * dpr;
    const QRect view(offset(), visible_size());
    // QRect::bottom() is the last row inside the view; adding 1 makes it an exclusive end.
    const auto [first, last] = layout_.pages_between(view.top(), view.bottom() + 1);
    for (int page = first; page < last; ++page) {
        const QRect pr = layout_.page_rect(page);
        const QRect seen = pr.intersected(view).translated(-pr.topLeft());
        if (seen.isEmpty())
            continue;
        const QSize device_size = doc_->page_pixel_size(page, scale);
        // Rounded outwards, so a partly covered device pixel still counts. QRect's right and
        // bottom are inclusive, hence the + 1 and - 1: at ratio 1.5, a last visible column of 100
        // gives ceil(101 * 1.5) - 1 = 151.
        const QRect device_seen(QPoint(static_cast<int>(std::floor(seen.left() * dpr)),
                                       static_cast<int>(std::floor(seen.top() * dpr))),
                                QPoint(static_cast<int>(std::ceil((seen.right() + 1) * dpr)) - 1,
                                       static_cast<int>(std::ceil((seen.bottom() + 1) * dpr)) - 1));
        for (const pdf::TileIndex t : pdf::tiles_covering(device_seen, device_size)) {
            const QRect tr = tile_rect(t, device_size);
            out.push_back({{page, scale, t.col, t.row},
                           QRectF(pr.left() + tr.left() / dpr, pr.top() + tr.top() / dpr,
                                  tr.width() / dpr, tr.height() / dpr)});
        }
    }
    return out;
}

// Returns the tile's image, rendering it on a cache miss, or nullptr when it cannot be had. The
// image belongs to the cache, which has a byte limit, so use the pointer before asking for another
// tile.
const QImage* PageView::tile(const VisibleTile& t) {
    // A page that failed is not rendered again at each paint; set_zoom() clears the set.
    if (failed_pages_.count(t.key.page) != 0)
        return nullptr;
    if (const QImage* cached = cache_.find(t.key))
        return cached;
    const QSize device_size = doc_->page_pixel_size(t.key.page, t.key.scale);
    try {
        files::Result<const QImage*> shown =
            files::guard_memory(files::HeavyWork::ShowPage, [&]() -> const QImage* {
                files::memory_fault_point(files::HeavyWork::ShowPage);
                QImage img = doc_->render_area(
                    t.key.page, t.key.scale, pdf::tile_rect({t.key.col, t.key.row}, device_size));
                // Marks the pixels as device pixels: an image 300 wide counts as 200 at ratio 1.5.
                img.setDevicePixelRatio(device_ratio());
                ++tiles_rendered_;
                cache_.insert(t.key, std::move(img));
                return cache_.find(t.key);
            });
        if (shown)
            return *shown;
        // Said on the page, not in a box over a paint; the next paint tries again.
        starved_pages_.insert(t.key.page);
        return nullptr;
    } catch (const pdf::PdfError&) {
        // The page shows a placeholder; the rest of the chapter stays readable.
        failed_pages_.insert(t.key.page);
        return nullptr;
    }
}

void PageView::render_visible() {
    for (const VisibleTile& t : visible_tiles())
        tile(t);
}

// After the translate, drawing is in canvas pixels. The order sets what covers what: tiles,
// placeholders, hit fills, then the current hit's frame.
void PageView::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), CANVAS_BG);
    if (doc_ == nullptr)
        return;
    const QPoint off = offset();
    const QRect view(off, visible_size());
    p.translate(-off);

    // tile() fills this again below, so a page that now finds memory loses its placeholder.
    starved_pages_.clear();
    for (const VisibleTile& t : visible_tiles()) {
        if (const QImage* img = tile(t))
            imaging::draw_image_serially(p, t.target, *img);
    }
    // Covers the whole page, including tiles of it that did render.
    const auto placeholder = [&](int page, const QString& text) {
        if (page >= layout_.page_count() || !layout_.page_rect(page).intersects(view))
            return;
        const QRect r = layout_.page_rect(page);
        p.fillRect(r, Qt::white);
        p.setPen(QColor(ui_kit::theme::COL_BORDER));
        // A one pixel pen draws its right and bottom lines just past the rectangle, so it is
        // shrunk to keep the border on the page.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(QColor(ui_kit::theme::COL_MUTED));
        p.setFont(imaging::ui_font(10));
        p.drawText(r.adjusted(24, 0, -24, 0), Qt::AlignCenter | Qt::TextWordWrap, text);
    };
    for (int page : failed_pages_)
        placeholder(page, QStringLiteral("Không hiển thị được trang %1").arg(page + 1));
    for (int page : starved_pages_)
        placeholder(page, files::low_memory_reason(files::HeavyWork::ShowPage));

    if (hits_ == nullptr || hits_->empty())
        return;
    p.setPen(Qt::NoPen);
    for (const SearchHit& hit : *hits_) {
        if (hit.page < 0 || hit.page >= layout_.page_count())
            continue;
        const int top = layout_.offsets[static_cast<std::size_t>(hit.page)];
        for (const QRectF& r : hit.rects) {
            const QRectF c = pdf::hit_canvas_rect(r, zoom_, top);
            if (c.intersects(view))
                p.fillRect(c, HIT_FILL);
        }
    }
    // Framed after the fills, so that an overlapping hit does not tint the frame.
    if (current_hit_ >= 0 && current_hit_ < static_cast<int>(hits_->size())) {
        const SearchHit& hit = (*hits_)[static_cast<std::size_t>(current_hit_)];
        if (hit.page >= 0 && hit.page < layout_.page_count()) {
            const int top = layout_.offsets[static_cast<std::size_t>(hit.page)];
            p.setPen(QPen(HIT_FRAME, 2));
            p.setBrush(Qt::NoBrush);
            for (const QRectF& r : hit.rects)
                p.drawRect(pdf::hit_canvas_rect(r, zoom_, top));
        }
    }
}

// The layout depends on the zoom and not on the view's size.
void PageView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    update_scrollbars();
}

void PageView::wheelEvent(QWheelEvent* event) {
    event->ignore();
}

// Both answers are needed: true keeps the bar from scrolling by itself, and the ignored event lets
// Qt offer it to the parent.
bool PageView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        event->ignore();
        return true;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

} // namespace viewer
