#pragma once
// The viewer of the twelve annex chapters of Circular 22/2019/TT-BYT.

#include <QByteArray>
#include <QPoint>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

#include "pdf/viewer_session.h"
#include "viewer/page_view.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;

namespace viewer {

class BlueChapterScrollbar;
class RoundedChapterCard;
class ViewerEventFilter;

// Tries to create a MuPDF context; true when the PDF engine is usable.
bool probe_pdf_engine();

// True when the PDF engine can be used; set from probe_pdf_engine at start.
extern bool pdf_facility_available;

inline const QString APP_TITLE = QStringLiteral("THÔNG TƯ 22/2019/TT-BYT");
inline constexpr int WIN_W = 1280;
inline constexpr int WIN_H = 900;
// One unit of the chapter list's scrolling; its view rests on multiples of it.
inline constexpr int CHAPTER_SCROLL_STEP = 24;

// Where a viewer stands: its chapter, zoom and the scroll of its pages. Its window is freed
// on close; a viewer opened again goes back there.
struct ViewerPlace {
    QString chapter;
    double zoom = 0.0;
    QPoint scroll;
};

// The viewer's window: a view of a pdf::ViewerSession. Its parts carry object names
// (TT22Canvas, TT22Query, TT22Status, ...) by which tests and tools find them.
class TT22Window : public QWidget {
    Q_OBJECT
public:
    // Builds the viewer. Returns nullptr when construction ended early (no PDF engine,
    // no chapter in the archive); the error box has been shown by then.
    static TT22Window* create(QWidget* parent);

    // Where new viewers take their archive bytes from; an empty function restores the
    // built-in archive. Tests hand in archives of their own.
    using ArchiveSource = std::function<QByteArray()>;
    static void set_archive_source(ArchiveSource source);

    ~TT22Window() override;

    // What the window shows.
    const pdf::ViewerSession& session() const;

    // Opens the chapter of that display name; a chapter that does not open says so.
    void open_chapter(const QString& name);
    void set_zoom(double zoom);
    // Searches for the text of the search field.
    void search();
    void clear_search(bool reset_entry = true);
    void jump_hit(int step);
    // Opens the chapter `step` places after the one shown (before it when negative); past
    // the first or the last chapter nothing changes.
    void open_next_chapter(int step);
    // Shows the start of the chapter, or with `end` its end.
    void go_to_chapter_end(bool end);
    // Opens the chapter of session().other_hits()[index] at that hit.
    void open_other_hit(int index);
    // Opens chapter `chapter` (1..12) at page `page` (from 0) with the row of `text`
    // highlighted where the page shows it; of rows of the same text, the one whose code
    // cell prints `code` ("III.1.2"). False when there is no such chapter.
    bool show_passage(int chapter, int page, const QString& text, const QString& code = {});
    // What "Tra Cứu" does; the button shows only once there is one.
    void set_lookup_opener(std::function<void()> open);

    // The place of the document shown (not of a chapter that failed to open).
    ViewerPlace place() const;
    // Goes to the place: its chapter (an unknown one changes nothing), zoom and scroll.
    void go_to(const ViewerPlace& place);
    // Told the place as the window closes.
    void set_on_close(std::function<void(const ViewerPlace&)> on_close);

protected:
    void closeEvent(QCloseEvent* event) override;
    // The page colour painted, not in the palette: the children keep the desktop's.
    void paintEvent(QPaintEvent* event) override;

private:
    explicit TT22Window(QWidget* parent);
    // Runs the construction steps after the window exists; false when it ended early.
    bool construct();

    void build_ui(const QStringList& display_names);
    QWidget* build_sidebar(const QStringList& display_names);
    QWidget* build_main_area();
    void bind_keys();
    void remove_app_filter();
    void close_window();

    void show_pages();
    void update_status();
    void draw_highlights();
    void scroll_to_hit(int index);
    void show_other_hits();

    bool chapter_wheel(QEvent* event);
    void scroll_chapters_to(int y);
    void sync_chapter_scrollbar();
    void bring_card_to_top(RoundedChapterCard* card);
    void scroll_card_into_view(RoundedChapterCard* card);

    std::unique_ptr<pdf::ViewerSession> session_;
    std::function<void()> lookup_opener_;
    std::function<void(const ViewerPlace&)> on_close_;
    QString shown_chapter_; // of the document shown; a chapter that failed is not

    QScrollArea* chapter_canvas_ = nullptr;
    QWidget* chapter_inner_ = nullptr;
    BlueChapterScrollbar* chapter_scrollbar_ = nullptr;
    std::map<QString, RoundedChapterCard*> chapter_cards_;
    QLabel* current_chapter_label_ = nullptr;
    QLineEdit* query_entry_ = nullptr;
    PageView* canvas_ = nullptr;
    QLabel* zoom_label_ = nullptr;
    QLabel* status_ = nullptr;
    QWidget* other_box_ = nullptr;
    QLabel* other_title_ = nullptr;
    QListWidget* other_list_ = nullptr;
    QPushButton* lookup_button_ = nullptr;

    ViewerEventFilter* app_filter_ = nullptr; // the application-wide page wheel and keys
    QObject* chapter_hook_ = nullptr;         // the chapter list's own wheel
    QObject* card_focus_hook_ = nullptr;      // the cards' wheel and focus
};

} // namespace viewer
