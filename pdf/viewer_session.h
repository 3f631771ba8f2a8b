#pragma once
// What the chapter viewer shows, without its widgets: the chapters of an archive, the one
// open and its document, the zoom, the search with its hits here and in the other
// chapters, and the passage an annex item points at.

#include <QByteArray>
#include <QMap>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "files/result.h"
#include "pdf/chapter_texts.h"
#include "pdf/page_layout.h"
#include "pdf/pdf_document.h"

namespace pdf {

// A hit of the current search in a chapter other than the one shown.
struct OtherChapterHit {
    QString chapter; // display name
    int page = 0;
    int index = 0; // among that chapter's hits
    QString context;
};

// The chapter number in a display name ("CHƯƠNG 07 HỆ …" gives 7), or 0.
int chapter_number(const QString& display_name);

class ViewerSession {
public:
    // The chapters of the archive's bytes; bytes that are no archive hold none.
    explicit ViewerSession(QByteArray zip);
    ~ViewerSession();
    ViewerSession(const ViewerSession&) = delete;
    ViewerSession& operator=(const ViewerSession&) = delete;

    // The archive entries of the chapters, in their order, and their display names.
    const QStringList& entries() const { return entries_; }
    const QStringList& chapter_names() const { return names_; }
    // The display name of the chapter of `number` (1..12), or empty.
    QString chapter_named(int number) const;
    // The chapter `step` places after `name` (before it when negative), or empty.
    QString chapter_after(const QString& name, int step) const;

    // The chapter chosen last, even when it failed to open; the document shown stays the
    // one opened last. Empty before the first choice.
    const QString& chapter() const { return chapter_; }
    const PdfDocument* document() const { return doc_.get(); }

    // Opens the chapter of display name `name`: the zoom back to its default, the search
    // cleared. `show` sees the new document while the old one still lives, so a view can
    // move over first. An unknown name changes nothing; a chapter that does not open keeps
    // the old document and says why (MuPDF's or the archive's reason).
    files::Status open_chapter(const QString& name,
                               const std::function<void(const PdfDocument*)>& show = {});

    double zoom() const { return zoom_; }
    double default_zoom() const { return default_zoom_; }
    // Limited to the zoom range; false (nothing changed) without a document or for NaN.
    bool set_zoom(double zoom);

    // Searches the open chapter for the trimmed query, then the other chapters. An empty
    // query only clears. Fails when the open chapter's text cannot be read; the search is
    // then clear. Throws std::bad_alloc, the search clear, when the memory runs out.
    files::Status search(const QString& query);
    void clear_search();
    const QString& query() const { return query_; }
    const std::vector<SearchHit>& hits() const { return hits_; }
    // The current hit among hits(), or -1.
    int hit_pos() const { return hit_pos_; }
    // The current hit `step` places on, round the ends; false without hits.
    bool step_hit(int step);
    // Makes hit `index` the current one; false when there is no such hit.
    bool set_hit(int index);
    const std::vector<OtherChapterHit>& other_hits() const { return other_hits_; }
    int other_chapter_count() const { return other_chapter_count_; }

    // On page `page` (limited to the open document) the row of `text` as one hit: the
    // whole text where it fits on the page, else its longest opening still found there;
    // of rows of the same text the one whose code cell prints `code` ("III.1.2"). No hit
    // when the page does not show it. Returns the page; -1 without a document.
    int mark_passage(int page, const QString& text, const QString& code = {});

    // The status line: the notice, the pages, the zoom and the search.
    QString status(const QString& notice) const;

    // The page texts kept for searching (extracted on first use).
    const ChapterTexts& texts() const { return texts_; }

private:
    QString entry_of(const QString& name) const { return entry_of_.value(name); }
    files::Result<QByteArray> read(const QString& entry) const;
    files::Result<PdfContextPtr> context();
    // The kept pages of a chapter entry, extracted on first use. Throws PdfError.
    const ChapterPages& pages_of(const QString& entry);
    void search_other_chapters(const QString& query);

    QByteArray zip_;
    QStringList entries_;
    QStringList names_;
    QMap<QString, QString> entry_of_;
    QString chapter_;
    PdfContextPtr context_; // one MuPDF context for every chapter opened here
    std::unique_ptr<PdfDocument> doc_;
    double default_zoom_;
    double zoom_;
    QString query_;
    std::vector<SearchHit> hits_;
    int hit_pos_ = -1;
    ChapterTexts texts_;
    std::vector<OtherChapterHit> other_hits_;
    std::set<QString> unreadable_; // entries whose text could not be extracted
    int other_chapter_count_ = 0;
};

} // namespace pdf
