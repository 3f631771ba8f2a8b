#pragma once
// One open PDF document and the MuPDF context it lives in. The only file of the program that
// includes MuPDF; MuPDF's failures come out of it as MuPDF's message: a failed open as a
// result, a failed page afterwards as a PdfError. MuPDF out of memory is std::bad_alloc,
// from the open too.

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

#include <memory>
#include <stdexcept>
#include <vector>

#include "files/result.h"
#include "pdf/text_search.h"

namespace pdf {

class PdfError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A MuPDF context, shared by the documents one window opens one after the other, so that
// what MuPDF builds on first use (colour conversions, glyphs) is built once per window.
class PdfContext;
using PdfContextPtr = std::shared_ptr<PdfContext>;
// Throws std::bad_alloc when MuPDF cannot create a context: only memory stops it.
files::Result<PdfContextPtr> new_pdf_context();

// One search hit: its rectangles in page points (one per line the match spans).
using PdfHit = std::vector<QRectF>;

class PdfDocument {
public:
    // Opens the bytes as a PDF held in memory; the document keeps them. Without a context
    // the document makes its own. On failure, MuPDF's message.
    static files::Result<PdfDocument> open(QByteArray bytes, PdfContextPtr context = {});
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;
    PdfDocument(PdfDocument&&) noexcept;
    PdfDocument& operator=(PdfDocument&&) noexcept;

    int page_count() const;
    // The page's bounds in points, as MuPDF reports them (origin top-left).
    QRectF page_bounds(int page) const;
    // The pixel size of the page rendered at `scale`, rounded as MuPDF rounds a pixmap.
    QSize page_pixel_size(int page, double scale) const;

    // The whole page at `scale`, RGB without alpha. Throws PdfError.
    QImage render(int page, double scale) const;
    // The part `area` (pixels of the page rendered at `scale`, clipped to the page) of the
    // page. Reuses the page's display list between calls. Throws PdfError.
    QImage render_area(int page, double scale, const QRect& area) const;

    // MuPDF's own page search: letter case ignored (Vietnamese capitals too), white space
    // collapsed, a match spanning lines is one hit. Throws PdfError.
    std::vector<PdfHit> search(int page, const QString& needle) const;
    // The same search with Vietnamese diacritics ignored on the page's side.
    std::vector<PdfHit> search_folded(int page, const QString& needle) const;
    // search_folded when the query carries no diacritics, search otherwise.
    std::vector<PdfHit> find(int page, const QString& query) const;

    // The page's structured text, line by line, as the search sees it. Throws PdfError.
    std::vector<TextLine> page_text(int page) const;

private:
    struct Impl;
    explicit PdfDocument(std::unique_ptr<Impl> d);
    std::unique_ptr<Impl> d_;
};

// Creates and drops a MuPDF context: true when the PDF engine is usable.
bool probe_mupdf();

} // namespace pdf
