/*
 * Turns each page of a document into prepared text once, so that later searches work on memory
 * alone and need no PdfDocument. The free functions find matches in such pages, widen them to
 * table rows and pick the match that belongs to a printed code. ChapterTexts holds the pages in
 * one list ordered by use, with a running byte total that decides what is dropped. Its two ways of
 * extracting, pages on the calling thread and fill on several, both store through put.
 */
#include "pdf/chapter_texts.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <optional>
#include <system_error>
#include <thread>

#include "pdf/pdf_document.h"

namespace pdf {

ChapterPages extract_chapter(const PdfDocument& doc) {
    ChapterPages pages;
    pages.reserve(static_cast<std::size_t>(doc.page_count()));
    for (int p = 0; p < doc.page_count(); ++p)
        pages.push_back(prepare_page(doc.page_text(p)));
    return pages;
}

std::vector<ChapterMatch> search_chapter(const ChapterPages& pages, const QString& query) {
    std::vector<ChapterMatch> out;
    for (std::size_t p = 0; p < pages.size(); ++p)
        for (PageMatch& m : search_prepared(pages[p], query))
            out.push_back({static_cast<int>(p), std::move(m)});
    return out;
}

QString match_context(const PreparedPage& page, const PageMatch& match, int max_chars) {
    if (match.line < 0 || match.line >= page.line_count())
        return {};
    QString text = page.line_text(match.line).simplified();
    if (text.size() <= max_chars)
        return text;
    // One place goes to the ellipsis, so a cut text has exactly max_chars characters: at 90, 89 of
    // the line and U+2026.
    return text.left(max_chars - 1) + QChar(0x2026);
}

std::vector<QRectF> row_rects(const PreparedPage& page, const std::vector<QRectF>& match) {
    std::vector<QRectF> rows = match;
    for (QRectF& row : rows) {
        // Lines are tested against the rectangle as it was, not as it grows; otherwise a tall cell
        // taken in would pull in the rows above and below it.
        const QRectF band = row;
        for (int line = 0; line < page.line_count(); ++line) {
            if (page.line_size(line) == 0)
                continue;
            const QRectF box = page.line_box(line);
            if (box.center().y() >= band.top() && box.center().y() <= band.bottom())
                row = row.united(box);
        }
    }
    return rows;
}

// Drops the first part when others follow: "III.1.2" splits into III, 1, 2 and gives "1.2", while
// "III" stays whole. An empty code has no parts and gives an empty string.
QString printed_code(const QString& code) {
    const QStringList parts = code.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (parts.size() <= 1)
        return parts.value(0);
    return parts.mid(1).join(QLatin1Char('.'));
}

int match_in_row_of(const PreparedPage& page, const std::vector<PageMatch>& matches,
                    const QString& printed) {
    if (matches.empty())
        return -1;
    // An empty `printed` skips the search, so the first match is the answer, as when no row fits.
    for (std::size_t m = 0; m < matches.size() && !printed.isEmpty(); ++m) {
        for (const QRectF& band : matches[m].rects) {
            for (int line = 0; line < page.line_count(); ++line) {
                // A line without characters has no box 0 to measure.
                if (page.line_size(line) == 0)
                    continue;
                const double y = page.box(line, 0).center().y();
                if (y < band.top() || y > band.bottom())
                    continue;
                QString text = page.line_text(line).trimmed();
                if (text.endsWith(QLatin1Char('.')))
                    text.chop(1);
                if (text == printed)
                    return static_cast<int>(m);
            }
        }
    }
    return 0;
}

const ChapterPages* ChapterTexts::find(const QString& entry) {
    for (auto it = kept_.begin(); it != kept_.end(); ++it) {
        if (it->entry == entry) {
            // splice relinks the node without moving the pages, so pointers handed out earlier
            // stay valid.
            kept_.splice(kept_.begin(), kept_, it);
            return &kept_.front().pages;
        }
    }
    return nullptr;
}

const ChapterPages* ChapterTexts::peek(const QString& entry) const {
    for (const Kept& kept : kept_)
        if (kept.entry == entry)
            return &kept.pages;
    return nullptr;
}

// An entry already kept is taken out first, so its bytes are not counted twice. The returned
// reference holds until that entry is dropped or replaced by a later put.
const ChapterPages& ChapterTexts::put(const QString& entry, ChapterPages pages) {
    for (auto it = kept_.begin(); it != kept_.end(); ++it) {
        if (it->entry == entry) {
            bytes_ -= it->bytes;
            kept_.erase(it);
            break;
        }
    }
    std::size_t size = 0;
    for (const PreparedPage& page : pages)
        size += page.bytes();
    kept_.push_front({entry, std::move(pages), size});
    bytes_ += size;
    // The chapter just kept stays even alone over the bound: its search needs it now.
    while (bytes_ > max_bytes_ && kept_.size() > 1) {
        bytes_ -= kept_.back().bytes;
        kept_.pop_back();
    }
    return kept_.front().pages;
}

const ChapterPages& ChapterTexts::pages(const QString& entry, const PdfDocument& doc) {
    if (const ChapterPages* kept = find(entry))
        return *kept;
    // Extraction comes before any change to the store: if it throws, the kept chapters and the
    // count stay as they were.
    ChapterPages extracted = extract_chapter(doc);
    ++extractions_;
    return put(entry, std::move(extracted));
}

} // namespace pdf

namespace pdf {

// Works in three steps: list what is missing, extract it in parallel into `done`, then store the
// results on the calling thread. The store needs no lock because the workers never touch it. peek
// is used for the listing so that the order of use is not disturbed.
QStringList ChapterTexts::fill(const std::vector<ChapterBytes>& chapters) {
    std::vector<const ChapterBytes*> missing;
    for (const ChapterBytes& c : chapters)
        if (peek(c.entry) == nullptr)
            missing.push_back(&c);
    // Extraction is MuPDF's work page by page; contexts share nothing, so chapters go
    // side by side, a few at a time.
    std::vector<std::optional<ChapterPages>> done(missing.size());
    // Each fetch of `next` hands out a different index, so every slot of `done` has a single
    // writer. A slot left empty means that the chapter failed.
    std::atomic<std::size_t> next{0};
    std::atomic<bool> starved{false};
    const auto work = [&] {
        for (std::size_t i = next++; i < missing.size(); i = next++) {
            try {
                files::Result<PdfContextPtr> context = new_pdf_context();
                if (!context)
                    continue;
                const files::Result<PdfDocument> doc =
                    PdfDocument::open(missing[i]->pdf, std::move(context).value());
                if (doc)
                    done[i] = extract_chapter(*doc);
            } catch (const std::bad_alloc&) {
                // An exception leaving a thread's function would end the program, so memory
                // shortage is only noted here and thrown again after the join.
                done[i].reset();
                starved = true;
            } catch (const std::exception&) {
                done[i].reset();
            }
        }
    };
    // At most four workers, and no more than there are chapters: 12 missing on 8 cores gives 4, 2
    // missing gives 2. hardware_concurrency may return 0 when it cannot tell, hence the floor of
    // 1.
    const std::size_t threads = std::min<std::size_t>(
        {missing.size(), std::max(1U, std::thread::hardware_concurrency()), 4});
    std::vector<std::thread> pool;
    try {
        // Counts from 1 because the calling thread is a worker too.
        for (std::size_t t = 1; t < threads; ++t)
            pool.emplace_back(work);
    } catch (const std::system_error&) {
        // No room for another thread: the ones started, and this one, do the rest.
    }
    work();
    // `done` may be read only after every worker has ended.
    for (std::thread& t : pool)
        t.join();

    QStringList failed;
    for (std::size_t i = 0; i < missing.size(); ++i) {
        if (!done[i]) {
            failed << missing[i]->entry;
            continue;
        }
        ++extractions_;
        put(missing[i]->entry, std::move(*done[i]));
    }
    // A chapter that found no memory is not damaged: the next search extracts it again.
    if (starved)
        throw std::bad_alloc();
    return failed;
}

} // namespace pdf
