#include "pdf/pdf_document.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>

#include <mupdf/fitz.h>

// Rules kept throughout this file, because MuPDF's fz_try is setjmp/longjmp:
// - nothing with a destructor is created inside an fz_try block, and no C++ exception
//   leaves one; buffers are sized before the block and only raw pointers enter it;
// - pointers set inside a block and used in fz_always/fz_catch are marked with keep();
// - MuPDF's message is copied into a PdfError only after the block has ended.

namespace pdf {

namespace {

// fz_var without the C-style cast of MuPDF's macro.
template <typename T> void keep(T& v) {
    fz_var_imp(static_cast<void*>(&v));
}

void quiet(void*, const char*) {}

// What guarded() gives for MuPDF's own out-of-memory error, thrown on as std::bad_alloc.
const char OUT_OF_MEMORY[] = "out of memory";

std::string message_or(const char* msg) {
    return msg != nullptr && *msg != '\0' ? std::string(msg) : std::string("MuPDF error");
}

QRectF to_qrect(const fz_rect& r) {
    return QRectF(QPointF(static_cast<double>(r.x0), static_cast<double>(r.y0)),
                  QPointF(static_cast<double>(r.x1), static_cast<double>(r.y1)));
}

fz_irect pixel_rect(const fz_rect& bounds, double scale) {
    const auto s = static_cast<float>(scale);
    return fz_round_rect(fz_transform_rect(bounds, fz_scale(s, s)));
}

// Most display lists kept at once; a view never shows more pages than this.
constexpr std::size_t MAX_DISPLAY_LISTS = 6;
constexpr size_t STORE_BYTES = size_t{32} << 20;

} // namespace

class PdfContext {
public:
    explicit PdfContext(fz_context* made)
        : ctx(made) {
        fz_set_error_callback(ctx, quiet, nullptr);
        fz_set_warning_callback(ctx, quiet, nullptr);
    }
    ~PdfContext() { fz_drop_context(ctx); }
    PdfContext(const PdfContext&) = delete;
    PdfContext& operator=(const PdfContext&) = delete;

    fz_context* const ctx;
};

files::Result<PdfContextPtr> new_pdf_context() {
    fz_context* ctx = fz_new_context(nullptr, nullptr, STORE_BYTES);
    // MuPDF makes a context unless its memory is short: that is not a damaged chapter.
    if (ctx == nullptr)
        throw std::bad_alloc();
    return std::make_shared<PdfContext>(ctx);
}

struct PdfDocument::Impl {
    QByteArray bytes;
    PdfContextPtr context; // outlives everything below
    fz_context* ctx = nullptr;
    fz_document* doc = nullptr;
    std::vector<fz_rect> bounds;
    struct CachedList {
        int page;
        fz_display_list* list;
    };
    std::vector<CachedList> lists; // least recently used first

    ~Impl() {
        if (ctx == nullptr)
            return;
        for (const CachedList& l : lists)
            fz_drop_display_list(ctx, l.list);
        fz_drop_document(ctx, doc);
    }

    void check_page(int page) const {
        if (page < 0 || page >= static_cast<int>(bounds.size()))
            throw PdfError("page " + std::to_string(page) + " out of range");
    }

    fz_display_list* list_for(int page);
};

// An fz_stext_page dropped when it goes out of scope (used only outside fz_try).
namespace {
struct StextHolder {
    fz_context* ctx;
    fz_stext_page* page;
    ~StextHolder() { fz_drop_stext_page(ctx, page); }
};

// The one boundary of MuPDF's own exceptions: runs `work` in an fz_try block and `cleanup`
// whatever happens, and returns MuPDF's message on failure, nullptr on success. Both are
// called inside the block, so they create nothing with a destructor and throw nothing;
// pointers they set belong to the caller and are marked there with keep().
template <typename Work, typename Cleanup>
const char* guarded(fz_context* ctx, const Work& work, const Cleanup& cleanup) {
    const char* err = nullptr;
    fz_try(ctx) {
        work();
    }
    fz_always(ctx) {
        cleanup();
    }
    fz_catch(ctx) {
        err = fz_caught(ctx) == FZ_ERROR_MEMORY ? OUT_OF_MEMORY : fz_caught_message(ctx);
    }
    return err;
}

// A failed page: out of memory as the rest of the program has it, else MuPDF's message.
[[noreturn]] void raise(const char* err) {
    if (err == OUT_OF_MEMORY)
        throw std::bad_alloc();
    throw PdfError(message_or(err));
}

// Loads page `number` of `doc`, hands it to `work` and drops it again; `cleanup` drops what
// `work` made. MuPDF's message on failure, nullptr on success.
template <typename Work, typename Cleanup>
const char* on_page(fz_context* ctx, fz_document* doc, int number, const Work& work,
                    const Cleanup& cleanup) {
    fz_page* page = nullptr;
    keep(page);
    return guarded(
        ctx,
        [&] {
            page = fz_load_page(ctx, doc, number);
            work(page);
        },
        [&] {
            cleanup();
            fz_drop_page(ctx, page);
        });
}

template <typename Work>
const char* on_page(fz_context* ctx, fz_document* doc, int number, const Work& work) {
    return on_page(ctx, doc, number, work, [] {});
}

const char* open_pdf(fz_context* ctx, const QByteArray& bytes, fz_document** out_doc,
                     int* out_count) {
    fz_stream* stm = nullptr;
    fz_document* doc = nullptr;
    keep(stm);
    keep(doc);
    // The half-opened document is handed out too and dropped by the owner once the
    // message has been copied: dropping it here could overwrite the message.
    const char* err = guarded(
        ctx,
        [&] {
            fz_register_document_handlers(ctx);
            stm = fz_open_memory(ctx, reinterpret_cast<const unsigned char*>(bytes.constData()),
                                 static_cast<size_t>(bytes.size()));
            doc = fz_open_document_with_stream(ctx, "pdf", stm);
            *out_count = fz_count_pages(ctx, doc);
        },
        [&] { fz_drop_stream(ctx, stm); });
    *out_doc = doc;
    return err;
}

const char* load_bounds(fz_context* ctx, fz_document* doc, int number, fz_rect* out) {
    return on_page(ctx, doc, number, [&](fz_page* page) { *out = fz_bound_page(ctx, page); });
}

const char* make_list(fz_context* ctx, fz_document* doc, int number, fz_display_list** out) {
    return on_page(ctx, doc, number,
                   [&](fz_page* page) { *out = fz_new_display_list_from_page(ctx, page); });
}

// Draws into caller-owned RGB samples: from the display list when given, else the page.
const char* draw(fz_context* ctx, fz_document* doc, int number, fz_display_list* list,
                 fz_matrix ctm, int w, int h, int stride, unsigned char* samples) {
    fz_pixmap* pix = nullptr;
    fz_device* dev = nullptr;
    keep(pix);
    keep(dev);
    const auto start = [&] {
        pix = fz_new_pixmap_with_data(ctx, fz_device_rgb(ctx), w, h, nullptr, 0, stride, samples);
        dev = fz_new_draw_device(ctx, fz_identity, pix);
    };
    const auto finish = [&] {
        fz_drop_device(ctx, dev);
        fz_drop_pixmap(ctx, pix);
    };
    if (list == nullptr)
        return on_page(
            ctx, doc, number,
            [&](fz_page* page) {
                start();
                fz_run_page(ctx, page, dev, ctm, nullptr);
                fz_close_device(ctx, dev);
            },
            finish);
    return guarded(
        ctx,
        [&] {
            start();
            fz_run_display_list(ctx, list, dev, ctm,
                                fz_make_rect(0, 0, static_cast<float>(w), static_cast<float>(h)),
                                nullptr);
            fz_close_device(ctx, dev);
        },
        finish);
}

// fz_search_page would build the text with FZ_STEXT_DEHYPHENATE, and MuPDF 1.21 then keeps
// a reference to the page's fonts that it never drops (about 45 KB a page on every search).
// The chapters are not hyphenated, and the diacritic-free search reads the text without
// that option too, so both searches see the same text.
const char* search_page(fz_context* ctx, fz_document* doc, int number, const char* needle,
                        int* marks, fz_quad* quads, int cap, int* out_n) {
    fz_stext_page* text = nullptr;
    keep(text);
    return on_page(
        ctx, doc, number,
        [&](fz_page* page) {
            text = fz_new_stext_page_from_page(ctx, page, nullptr);
            *out_n = fz_search_stext_page(ctx, text, needle, marks, quads, cap);
        },
        [&] { fz_drop_stext_page(ctx, text); });
}

const char* extract_text(fz_context* ctx, fz_document* doc, int number, fz_stext_page** out) {
    return on_page(ctx, doc, number,
                   [&](fz_page* page) { *out = fz_new_stext_page_from_page(ctx, page, nullptr); });
}

} // namespace

fz_display_list* PdfDocument::Impl::list_for(int page) {
    auto it = std::find_if(lists.begin(), lists.end(),
                           [page](const CachedList& l) { return l.page == page; });
    if (it != lists.end()) {
        const CachedList hit = *it;
        lists.erase(it);
        lists.push_back(hit);
        return hit.list;
    }
    fz_display_list* list = nullptr;
    if (const char* err = make_list(ctx, doc, page, &list))
        raise(err);
    if (lists.size() >= MAX_DISPLAY_LISTS) {
        fz_drop_display_list(ctx, lists.front().list);
        lists.erase(lists.begin());
    }
    lists.push_back({page, list});
    return list;
}

PdfDocument::PdfDocument(std::unique_ptr<Impl> d)
    : d_(std::move(d)) {}

files::Result<PdfDocument> PdfDocument::open(QByteArray bytes, PdfContextPtr context) {
    auto d = std::make_unique<Impl>();
    d->bytes = std::move(bytes);
    if (context) {
        d->context = std::move(context);
    } else {
        files::Result<PdfContextPtr> made = new_pdf_context();
        if (!made)
            return files::fail(made.reason());
        d->context = std::move(made).value();
    }
    d->ctx = d->context->ctx;
    int count = 0;
    if (const char* err = open_pdf(d->ctx, d->bytes, &d->doc, &count)) {
        if (err == OUT_OF_MEMORY)
            throw std::bad_alloc();
        return files::fail(QString::fromStdString(message_or(err)));
    }
    // The page count is what the file declares; grow with the pages that really load, so
    // a forged count fails at its first missing page instead of reserving gigabytes.
    for (int i = 0; i < count; ++i) {
        fz_rect bounds;
        if (const char* err = load_bounds(d->ctx, d->doc, i, &bounds)) {
            if (err == OUT_OF_MEMORY)
                throw std::bad_alloc();
            return files::fail(QString::fromStdString(message_or(err)));
        }
        d->bounds.push_back(bounds);
    }
    return PdfDocument(std::move(d));
}

PdfDocument::~PdfDocument() = default;
PdfDocument::PdfDocument(PdfDocument&&) noexcept = default;
PdfDocument& PdfDocument::operator=(PdfDocument&&) noexcept = default;

int PdfDocument::page_count() const {
    return static_cast<int>(d_->bounds.size());
}

QRectF PdfDocument::page_bounds(int page) const {
    d_->check_page(page);
    return to_qrect(d_->bounds[static_cast<std::size_t>(page)]);
}

QSize PdfDocument::page_pixel_size(int page, double scale) const {
    d_->check_page(page);
    const fz_irect r = pixel_rect(d_->bounds[static_cast<std::size_t>(page)], scale);
    return QSize(r.x1 - r.x0, r.y1 - r.y0);
}

namespace {

QImage blank_image(const QSize& size) {
    QImage img(size, QImage::Format_RGB888);
    if (img.isNull())
        throw PdfError("out of memory for a page image");
    img.fill(Qt::white);
    return img;
}

fz_matrix area_matrix(const fz_rect& bounds, double scale, const QRect& area) {
    const fz_irect full = pixel_rect(bounds, scale);
    const auto s = static_cast<float>(scale);
    return fz_concat(fz_scale(s, s), fz_translate(static_cast<float>(-(full.x0 + area.x())),
                                                  static_cast<float>(-(full.y0 + area.y()))));
}

} // namespace

QImage PdfDocument::render(int page, double scale) const {
    const QSize size = page_pixel_size(page, scale);
    if (size.isEmpty())
        return QImage();
    QImage img = blank_image(size);
    const fz_matrix ctm =
        area_matrix(d_->bounds[static_cast<std::size_t>(page)], scale, QRect(QPoint(0, 0), size));
    if (const char* err = draw(d_->ctx, d_->doc, page, nullptr, ctm, img.width(), img.height(),
                               static_cast<int>(img.bytesPerLine()), img.bits()))
        raise(err);
    return img;
}

QImage PdfDocument::render_area(int page, double scale, const QRect& area) const {
    const QRect clipped = area.intersected(QRect(QPoint(0, 0), page_pixel_size(page, scale)));
    if (clipped.isEmpty())
        return QImage();
    fz_display_list* list = d_->list_for(page);
    QImage img = blank_image(clipped.size());
    const fz_matrix ctm = area_matrix(d_->bounds[static_cast<std::size_t>(page)], scale, clipped);
    if (const char* err = draw(d_->ctx, d_->doc, page, list, ctm, img.width(), img.height(),
                               static_cast<int>(img.bytesPerLine()), img.bits()))
        raise(err);
    return img;
}

std::vector<PdfHit> PdfDocument::search(int page, const QString& needle) const {
    d_->check_page(page);
    // MuPDF takes the query as a C string: a NUL would end it there and the text before it
    // would be searched instead. No page text holds a NUL, so nothing can match.
    if (needle.contains(QChar(u'\0')))
        return {};
    const QByteArray utf8 = needle.toUtf8();
    // MuPDF fills at most `cap` rectangles; a full buffer means there may be more.
    for (int cap = 512;; cap *= 4) {
        std::vector<int> marks(static_cast<std::size_t>(cap), 0);
        std::vector<fz_quad> quads(static_cast<std::size_t>(cap));
        int n = 0;
        if (const char* err = search_page(d_->ctx, d_->doc, page, utf8.constData(), marks.data(),
                                          quads.data(), cap, &n))
            raise(err);
        if (n >= cap && cap < (1 << 20))
            continue;
        std::vector<PdfHit> hits;
        for (int i = 0; i < n; ++i) {
            const auto k = static_cast<std::size_t>(i);
            if (marks[k] != 0 || hits.empty())
                hits.emplace_back();
            hits.back().push_back(to_qrect(fz_rect_from_quad(quads[k])));
        }
        return hits;
    }
}

std::vector<TextLine> PdfDocument::page_text(int page) const {
    d_->check_page(page);
    fz_stext_page* raw = nullptr;
    if (const char* err = extract_text(d_->ctx, d_->doc, page, &raw))
        raise(err);
    const StextHolder text{d_->ctx, raw};
    std::vector<TextLine> lines;
    for (fz_stext_block* b = text.page->first_block; b != nullptr; b = b->next) {
        if (b->type != FZ_STEXT_BLOCK_TEXT)
            continue;
        for (fz_stext_line* l = b->u.t.first_line; l != nullptr; l = l->next) {
            TextLine line;
            for (fz_stext_char* c = l->first_char; c != nullptr; c = c->next)
                line.chars.push_back(
                    {static_cast<char32_t>(c->c), to_qrect(fz_rect_from_quad(c->quad))});
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

std::vector<PdfHit> PdfDocument::search_folded(int page, const QString& needle) const {
    return search_folded_lines(page_text(page), needle);
}

std::vector<PdfHit> PdfDocument::find(int page, const QString& query) const {
    return has_diacritics(query) ? search(page, query) : search_folded(page, query);
}

bool probe_mupdf() {
    fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_UNLIMITED);
    if (ctx == nullptr)
        return false;
    fz_drop_context(ctx);
    return true;
}

} // namespace pdf
