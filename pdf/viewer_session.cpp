/*
 * Keeps the state behind a reader of PDF chapters held in one zip archive. The constructor lists
 * the entries once; open_chapter reads one, opens it in a shared MuPDF context, lets the view move
 * over and only then replaces the old document, resetting zoom and search. Searches look in texts_
 * for a chapter's page texts before extracting them. Hits in the chosen chapter go to hits_, those
 * elsewhere to other_hits_, and clear_search empties both before a new search or a marked passage.
 */
#include "pdf/viewer_session.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <new>

#include "files/low_memory.h"

#include "pdf/chapter_archive.h"
#include "pdf/natural_key.h"
#include "pdf/status_text.h"
#include "pdf/zoom_steps.h"

namespace pdf {

int chapter_number(const QString& display_name) {
    // The name is composed to NFC first, because Ư and Ơ may arrive as a letter plus a combining
    // mark, which this pattern would not match. Leading zeros stay out of the capture: "07" gives
    // 7, while "00" still leaves one 0. Digits too large for an int also give 0.
    static const QRegularExpression number(QStringLiteral("^\\s*CHƯƠNG\\s+0*(\\d+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m =
        number.match(display_name.normalized(QString::NormalizationForm_C));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

ViewerSession::ViewerSession(QByteArray zip)
    : zip_(std::move(zip))
    , default_zoom_(DEFAULT_ZOOM)
    , zoom_(DEFAULT_ZOOM) {
    // Bytes that are no archive hold no chapter either.
    if (files::Result<QStringList> listed = list_pdf_entries(zip_))
        entries_ = std::move(listed).value();
    for (const QString& entry : entries_) {
        const QString name = pretty_name(entry);
        names_ << name;
        // When two entries share a display name, names_ lists it twice but the later entry
        // replaces the earlier one here.
        entry_of_.insert(name, entry);
    }
}

ViewerSession::~ViewerSession() {
    doc_.reset(); // before the context it lives in
    // The chapters read stay in the program file, not in this program's memory; after
    // another archive, this gives back nothing that was in use.
    release_built_in_zip_pages();
}

// Runs to the end of the list, so the last of several names with the same number wins.
QString ViewerSession::chapter_named(int number) const {
    QString found;
    for (const QString& name : names_)
        if (chapter_number(name) == number)
            found = name;
    return found;
}

QString ViewerSession::chapter_after(const QString& name, int step) const {
    // A name not in the list has index -1: a step of 1 from it gives the first chapter, a step of
    // -1 an empty string.
    const qsizetype at = names_.indexOf(name) + step;
    return at >= 0 && at < names_.size() ? names_[at] : QString();
}

files::Result<QByteArray> ViewerSession::read(const QString& entry) const {
    return read_zip_entry(zip_, entry);
}

// Made on first need. A failure is returned but not kept, so the next call tries again.
files::Result<PdfContextPtr> ViewerSession::context() {
    if (!context_) {
        files::Result<PdfContextPtr> made = new_pdf_context();
        if (!made)
            return made;
        context_ = std::move(made).value();
    }
    return context_;
}

files::Status ViewerSession::open_chapter(const QString& name,
                                          const std::function<void(const PdfDocument*)>& show) {
    const auto it = entry_of_.constFind(name);
    if (it == entry_of_.constEnd())
        return {};
    // Needed only when memory runs out; the ordinary failures below return with chapter_ already
    // on the new name.
    const QString before = chapter_;
    chapter_ = name;
    // Declared outside the try so that the new document is still alive in the handler, where the
    // view may have to be moved off it.
    std::unique_ptr<PdfDocument> doc;
    try {
        files::Result<PdfContextPtr> made = context();
        if (!made)
            return files::fail(made.reason());
        files::Result<QByteArray> bytes = read(it.value());
        if (!bytes)
            return files::fail(bytes.reason());
        files::Result<PdfDocument> opened = PdfDocument::open(std::move(bytes).value(), *made);
        if (!opened)
            return files::fail(opened.reason());
        doc = std::make_unique<PdfDocument>(std::move(opened).value());
        if (show)
            show(doc.get());
        files::memory_fault_point(files::HeavyWork::OpenChapter); // the view has moved
    } catch (const std::bad_alloc&) {
        // Out of memory the chapter shown stays; the view never keeps the document that goes.
        chapter_ = before;
        // A null doc means the throw came before show was called, so the view has not moved. doc_
        // may be null too, when nothing was open before.
        if (show && doc) {
            try {
                show(doc_.get());
            } catch (const std::bad_alloc&) {
                show(nullptr);
            }
        }
        throw;
    }
    // After the swap doc holds the old document, freed only now that show has moved the view away
    // from it.
    doc_.swap(doc);
    doc.reset();
    zoom_ = default_zoom_;
    clear_search();
    return {};
}

bool ViewerSession::set_zoom(double zoom) {
    // NaN must be stopped here: its comparisons are all false, so std::clamp would hand it back
    // unchanged.
    if (!doc_ || std::isnan(zoom))
        return false;
    zoom_ = clamp_zoom(zoom);
    return true;
}

void ViewerSession::clear_search() {
    query_.clear();
    hits_.clear();
    hit_pos_ = -1;
    other_hits_.clear();
    other_chapter_count_ = 0;
}

files::Status ViewerSession::search(const QString& text) {
    if (!doc_)
        return {};
    // Copied before the clearing, since the caller may pass the reference that query() returns,
    // which clear_search empties.
    const QString query = text.trimmed();
    clear_search();
    if (query.isEmpty())
        return {};
    query_ = query;
    std::vector<SearchHit> found;
    try {
        files::memory_fault_point(files::HeavyWork::Search);
        for (ChapterMatch& m : search_chapter(pages_of(entry_of(chapter_)), query))
            found.push_back({m.page, std::move(m.match.rects)});
        hits_ = std::move(found);
        hit_pos_ = hits_.empty() ? -1 : 0;
        search_other_chapters(query);
    } catch (const std::bad_alloc&) {
        // No half search is left behind; the caller says the memory ran out.
        clear_search();
        // This handler has to stay ahead of the next one, as std::bad_alloc is itself a
        // std::exception.
        throw;
    } catch (const std::exception& e) {
        clear_search();
        // The query is put back without hits, so status() still receives it.
        query_ = query;
        return files::fail(QString::fromUtf8(e.what()));
    }
    return {};
}

// Returns a reference into texts_, so a document opened here just for extraction can close on
// return. Failures are thrown because a reference leaves no room for a reason.
const ChapterPages& ViewerSession::pages_of(const QString& entry) {
    if (const ChapterPages* kept = texts_.find(entry))
        return *kept;
    if (doc_ && entry == entry_of(chapter_))
        return texts_.pages(entry, *doc_);
    files::Result<PdfContextPtr> made = context();
    if (!made)
        throw PdfError(made.reason().toStdString());
    files::Result<QByteArray> bytes = read(entry);
    if (!bytes)
        throw PdfError(bytes.reason().toStdString());
    const files::Result<PdfDocument> other = PdfDocument::open(std::move(bytes).value(), *made);
    if (!other)
        throw PdfError(other.reason().toStdString());
    return texts_.pages(entry, *other);
}

// Works in two passes: the first gathers the bytes of chapters without kept text so that fill can
// extract them together, the second searches entry by entry. Entries that fail in either pass join
// unreadable_ and are skipped by later searches.
void ViewerSession::search_other_chapters(const QString& query) {
    other_hits_.clear();
    std::set<QString> chapters;
    // The chapters not searched before are read here and extracted all at once.
    std::vector<ChapterBytes> unread;
    for (const QString& entry : entries_) {
        if (texts_.peek(entry) != nullptr || unreadable_.count(entry) != 0)
            continue;
        files::Result<QByteArray> bytes = read(entry);
        if (bytes)
            unread.push_back({entry, std::move(bytes).value()});
        else // a damaged entry says so when its chapter is opened; here it has no hit
            unreadable_.insert(entry);
    }
    for (const QString& entry : texts_.fill(unread))
        unreadable_.insert(entry);
    for (const QString& entry : entries_) {
        const QString name = pretty_name(entry);
        if (name == chapter_ || unreadable_.count(entry) != 0)
            continue;
        try {
            const ChapterPages& pages = pages_of(entry);
            int index = 0;
            for (const ChapterMatch& m : search_chapter(pages, query)) {
                // The index restarts at 0 in each chapter and follows the order of search_chapter,
                // as the positions in hits_ do.
                other_hits_.push_back(
                    {name, m.page, index++,
                     match_context(pages[static_cast<std::size_t>(m.page)], m.match)});
                chapters.insert(name);
            }
        } catch (const std::bad_alloc&) {
            // Caught by the next handler instead, the entry would be marked unreadable and left
            // out of later searches.
            throw; // the chapter is readable, the memory was short
        } catch (const std::exception&) {
            unreadable_.insert(entry);
        }
    }
    other_chapter_count_ = static_cast<int>(chapters.size());
}

bool ViewerSession::step_hit(int step) {
    if (hits_.empty())
        return false;
    const int n = static_cast<int>(hits_.size());
    // The inner remainder may be negative, so n is added before the second one: with 5 hits, -1
    // from hit 0 gives -1, then 4.
    hit_pos_ = ((hit_pos_ + step) % n + n) % n;
    return true;
}

bool ViewerSession::set_hit(int index) {
    if (index < 0 || index >= static_cast<int>(hits_.size()))
        return false;
    hit_pos_ = index;
    return true;
}

int ViewerSession::mark_passage(int page, const QString& text, const QString& code) {
    if (!doc_)
        return -1;
    clear_search();
    page = std::clamp(page, 0, doc_->page_count() - 1);
    // The row's whole text where it fits on the page, else its longest opening that is
    // still found there (a row may run on to the next page).
    QStringList words = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::vector<PageMatch> found;
    try {
        const PreparedPage& prepared = pages_of(entry_of(chapter_))[static_cast<std::size_t>(page)];
        // Words are dropped from the end down to two: "a b c d" is tried with four, three, then
        // two words. A one-word row is tried as it is, and an empty text skips the loop.
        const qsizetype fewest = std::min<qsizetype>(2, words.size());
        while (words.size() >= fewest && !words.isEmpty() && found.empty()) {
            found = search_prepared(prepared, words.join(QLatin1Char(' ')));
            words.removeLast();
        }
        // A row picked by its code replaces all other matches and its marking is widened by
        // row_rects; otherwise the first match is used below.
        if (const int row = match_in_row_of(prepared, found, printed_code(code)); row >= 0) {
            std::vector<PageMatch> one{std::move(found[static_cast<std::size_t>(row)])};
            one.front().rects = row_rects(prepared, one.front().rects);
            found = std::move(one);
        }
    } catch (const std::exception&) {
        // Any failure, memory included, costs only the mark; the page is still returned.
        found.clear();
    }
    if (!found.empty()) {
        hits_ = {SearchHit{page, std::move(found.front().rects)}};
        hit_pos_ = 0;
    }
    return page;
}

QString ViewerSession::status(const QString& notice) const {
    if (!doc_)
        return {};
    return status_text(notice, doc_->page_count(), zoom_, query_, static_cast<int>(hits_.size()),
                       hit_pos_, static_cast<int>(other_hits_.size()), other_chapter_count_);
}

} // namespace pdf
