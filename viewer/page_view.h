#pragma once
// The page canvas of the viewer: the pages of one document stacked at a zoom, drawn from
// tiles rendered when they come into view, with the search hits laid over them.

#include <QAbstractScrollArea>

#include <set>
#include <vector>

#include "pdf/page_cache.h"
#include "pdf/page_layout.h"

namespace pdf {
class PdfDocument;
} // namespace pdf

namespace viewer {

using pdf::SearchHit;

// Pixels kept for page tiles: a few screens, never a chapter.
inline constexpr qint64 PAGE_CACHE_BYTES = qint64{40} << 20;

class PageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PageView(QWidget* parent = nullptr);

    // Shows the document (not owned; nullptr for none) at the zoom. The view keeps its
    // pixel offset, limited to the new pages.
    void set_document(const pdf::PdfDocument* doc, double zoom);
    void set_zoom(double zoom);
    void set_hits(const std::vector<SearchHit>* hits, int current);

    const pdf::PageLayout& layout() const { return layout_; }
    double zoom() const { return zoom_; }
    QPoint offset() const;
    void set_offset(const QPoint& offset);
    QSize visible_size() const;
    // Scrolls by units of a tenth of the visible height (width for horizontal).
    void scroll_by_units(int units, Qt::Orientation orientation);
    // Centres a hit in the view as far as the pages allow.
    void centre_hit(const SearchHit& hit);
    // The canvas rectangle of a hit: its rectangles united, at the current zoom.
    QRectF hit_rect(const SearchHit& hit) const;

    const pdf::PageCache& cache() const { return cache_; }
    // Tiles rendered since the document was set (for tests and benchmarks).
    int tiles_rendered() const { return tiles_rendered_; }
    const std::set<int>& failed_pages() const { return failed_pages_; }
    const pdf::PdfDocument* document() const { return doc_; }
    // The pages the last paint found no memory for; they are tried again at the next.
    const std::set<int>& starved_pages() const { return starved_pages_; }

    // Renders every tile now in view; paintEvent does the same and then draws.
    void render_visible();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct VisibleTile {
        pdf::TileKey key;
        QRectF target; // canvas pixels
    };
    std::vector<VisibleTile> visible_tiles() const;
    const QImage* tile(const VisibleTile& t);
    void update_scrollbars();
    double device_ratio() const;

    const pdf::PdfDocument* doc_ = nullptr;
    double zoom_ = 1.0;
    pdf::PageLayout layout_;
    pdf::PageCache cache_{PAGE_CACHE_BYTES};
    std::set<int> failed_pages_;
    std::set<int> starved_pages_;
    const std::vector<SearchHit>* hits_ = nullptr;
    int current_hit_ = -1;
    int tiles_rendered_ = 0;
};

} // namespace viewer
