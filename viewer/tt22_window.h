#pragma once
// The viewer of the twelve annex chapters of Circular 22/2019/TT-BYT.

#include <QByteArray>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "pdf/chapter_texts.h"
#include "viewer/page_view.h"
#include "pdf/wheel_steps.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QWheelEvent;

namespace pdf {
class PdfContext;
class PdfDocument;
} // namespace pdf

namespace viewer {

class BlueChapterScrollbar;
class RoundedChapterCard;

// Tries to create a MuPDF context; true when the PDF engine is usable.
bool probe_pdf_engine();

// True when the PDF engine can be used; set from probe_pdf_engine at start.
extern bool PDF_FACILITY_AVAILABLE;

inline const QString APP_TITLE = QStringLiteral("THÔNG TƯ 22/2019/TT-BYT");
inline constexpr int WIN_W = 1280;
inline constexpr int WIN_H = 900;
// One unit of the chapter list's scrolling; its view rests on multiples of it.
inline constexpr int CHAPTER_SCROLL_STEP = 24;

// A hit of the current search in a chapter other than the one shown.
struct OtherChapterHit {
    QString chapter; // display name
    int page = 0;
    int index = 0; // among that chapter's hits
    QString context;
};

// The chapter number in a display name ("CHƯƠNG 07 HỆ …" gives 7), or 0.
int chapter_number(const QString& display_name);

class TT22Window : public QWidget {
    Q_OBJECT
public:
    // Builds the viewer. Returns nullptr when construction ended early (no PDF engine,
    // no chapter in the archive); the error box has been shown by then.
    static TT22Window* create(QWidget* master);

    // Where new viewers take their archive bytes from; an empty function restores the
    // built-in archive. Tests hand in archives of their own.
    using ArchiveSource = std::function<QByteArray()>;
    static void set_archive_source(ArchiveSource source);

    ~TT22Window() override;

    void load_chapter_by_display(const QString& name);
    void set_zoom(double zoom);
    void search();
    void clear_search(bool reset_entry = true);
    void jump_hit(int step);
    // Opens the chapter `step` places after the one shown (before it when negative); past
    // the first or the last chapter nothing changes.
    void open_next_chapter(int step);
    // Shows the start of the chapter, or with `end` its end.
    void go_to_chapter_end(bool end);
    // Opens the chapter of other_hits()[index] at that hit.
    void open_other_hit(int index);
    // Opens chapter `chapter` (1..12) at page `page` (from 0) with the row of `text`
    // highlighted where the page shows it; of rows of the same text, the one whose code
    // cell prints `code` ("III.1.2"). False when there is no such chapter.
    bool show_passage(int chapter, int page, const QString& text, const QString& code = {});
    // What "Tra Cứu" does; the button shows only once there is one.
    void set_lookup_opener(std::function<void()> open);
    void _close_window();

    // State, read by the tests.
    const QStringList& files() const { return files_; }
    const QString& chapter_var() const { return chapter_var_; }
    const pdf::PdfDocument* doc() const { return doc_.get(); }
    double zoom() const { return zoom_; }
    double default_zoom() const { return default_zoom_; }
    const QString& search_query() const { return search_query_; }
    const std::vector<SearchHit>& hits() const { return hits_; }
    int hit_pos() const { return hit_pos_; }
    const std::vector<OtherChapterHit>& other_hits() const { return other_hits_; }
    QListWidget* other_list() const { return other_list_; }
    QPushButton* lookup_button() const { return lookup_button_; }
    const pdf::ChapterTexts& texts() const { return texts_; }
    PageView* canvas() const { return canvas_; }
    QScrollArea* chapter_canvas() const { return chapter_canvas_; }
    QWidget* chapter_inner() const { return chapter_inner_; }
    BlueChapterScrollbar* chapter_scrollbar() const { return chapter_scrollbar_; }
    const std::map<QString, RoundedChapterCard*>& chapter_buttons() const {
        return chapter_buttons_;
    }
    QLabel* current_chapter_label() const { return current_chapter_label_; }
    QLineEdit* q_entry() const { return q_entry_; }
    QLabel* zoom_label() const { return zoom_label_; }
    QLabel* status() const { return status_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit TT22Window(QWidget* master);
    // Runs the construction steps after the window exists; false when it ended early.
    bool _construct();

    QStringList _list_files() const;
    QByteArray _read_pdf_bytes(const QString& entry) const;

    void _build_ui(const QStringList& display_names);
    QWidget* _build_sidebar(const QStringList& display_names);
    QWidget* _build_main_area();
    void _bind_keys();
    void _remove_app_hooks();

    void _layout_pages();
    void _update_status();
    void _draw_highlights();
    void _scroll_to_hit(int index);
    // The kept pages of a chapter entry, extracted on first use. Throws.
    const pdf::ChapterPages& _pages_of(const QString& entry);
    void _search_other_chapters(const QString& query);
    void _show_other_hits();

    bool _app_wheel(QObject* receiver, QEvent* event);
    // Ctrl with the keypad's plus, minus or equals does nothing in the viewer: neither a
    // zoom shortcut nor the focused widget gets it.
    bool _swallow_keypad_zoom(QObject* receiver, QEvent* event);
    bool _chapter_mousewheel(QEvent* event);
    void _on_mousewheel(int delta);
    void _on_shiftwheel(int delta);
    void _scroll_chapters_to(int y);
    void _sync_chapter_scrollbar();
    void _bring_card_to_top(RoundedChapterCard* card);
    void _scroll_card_into_view(RoundedChapterCard* card);

    QByteArray zbytes_;
    QStringList files_;
    QMap<QString, QString> chapter_map_;
    QString chapter_var_;
    std::shared_ptr<pdf::PdfContext> pdf_context_; // one MuPDF context for every chapter opened here
    std::unique_ptr<pdf::PdfDocument> doc_;
    double default_zoom_;
    double zoom_;
    QString search_query_;
    std::vector<SearchHit> hits_;
    int hit_pos_ = -1;
    pdf::ChapterTexts texts_;
    std::vector<OtherChapterHit> other_hits_;
    std::set<QString> unreadable_; // entries whose text could not be extracted
    int other_chapter_count_ = 0;
    std::function<void()> lookup_opener_;

    QScrollArea* chapter_canvas_ = nullptr;
    QWidget* chapter_inner_ = nullptr;
    BlueChapterScrollbar* chapter_scrollbar_ = nullptr;
    std::map<QString, RoundedChapterCard*> chapter_buttons_;
    QLabel* current_chapter_label_ = nullptr;
    QLineEdit* q_entry_ = nullptr;
    PageView* canvas_ = nullptr;
    QLabel* zoom_label_ = nullptr;
    QLabel* status_ = nullptr;
    QWidget* other_box_ = nullptr;
    QLabel* other_title_ = nullptr;
    QListWidget* other_list_ = nullptr;
    QPushButton* lookup_button_ = nullptr;

    QObject* app_hook_ = nullptr;        // the application-wide page wheel
    QObject* chapter_hook_ = nullptr;    // the chapter list's own wheel
    QObject* card_focus_hook_ = nullptr; // the cards' wheel and focus
    bool redelivering_ = false;
    pdf::PageWheel vertical_wheel_;
    pdf::PageWheel horizontal_wheel_;
};

} // namespace viewer
