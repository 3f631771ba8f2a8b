/*
 * Runs the chapter viewer window: a list of chapter cards beside a page view with search, zoom and
 * status. The session holds the open document, the zoom and the hits; handlers change the session
 * first and then bring the widgets in line with it. Opening a chapter replaces the document, drops
 * the search and refreshes pages and status, while searches and hit steps redraw the highlights
 * before they scroll. Building goes engine check, archive, widgets, keys, first chapter. Teardown
 * cuts the hooks and the page view's document pointer before the session goes.
 */
#include "viewer/tt22_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>
#include <memory>
#include <set>

#include "imaging/fonts.h"
#include "pdf/chapter_archive.h"
#include "pdf/pdf_document.h"
#include "pdf/zoom_steps.h"
#include "ui_kit/accessibility.h"
#include "ui_kit/app_style.h"
#include "ui_kit/card_style.h"
#include "ui_kit/dialogs.h"
#include "ui_kit/settings.h"
#include "ui_kit/theme.h"
#include "ui_kit/window_setup.h"
#include "viewer/chapter_card.h"
#include "viewer/chapter_scrollbar.h"
#include "viewer/viewer_event_filter.h"

namespace viewer {

// Starts false, and construct() refuses to build a window until it is set. probe_pdf_engine()
// returns its finding without storing it here.
bool pdf_facility_available = false;

bool probe_pdf_engine() {
    return pdf::probe_mupdf();
}

namespace {

// Shared by the windows of the process and made on first use. An empty function stands for the
// built-in archive.
TT22Window::ArchiveSource& archive_source() {
    static TT22Window::ArchiveSource source;
    return source;
}

// Hands the events of the objects it watches to a function.
class EventHook : public QObject {
public:
    EventHook(QObject* parent, std::function<bool(QObject*, QEvent*)> fn)
        : QObject(parent)
        , fn_(std::move(fn)) {}
    // The function's answer is the filter's: true keeps the event from the watched widget, false
    // lets it through.
    bool eventFilter(QObject* watched, QEvent* event) override { return fn_(watched, event); }

private:
    std::function<bool(QObject*, QEvent*)> fn_;
};

// The looks of the viewer's labels, in their palettes and fonts rather than a style sheet:
// a sheet over the window made Qt keep resolved rules for each of its widgets.
void set_label_style(QLabel* label, const char* style) {
    using namespace ui_kit::theme;
    // A style other than the three named here gets the last look, which is how "plain" works.
    if (qstrcmp(style, "title") == 0)
        ui_kit::set_label_look(label, COL_WHITE, COL_BLUE_DARK, imaging::ui_font(18, true));
    else if (qstrcmp(style, "current") == 0)
        ui_kit::set_label_look(label, COL_PAGE, COL_BLUE_DARK, imaging::ui_font(14, true));
    else if (qstrcmp(style, "status") == 0)
        ui_kit::set_label_look(label, COL_PAGE, COL_MUTED, imaging::ui_font(9));
    else
        ui_kit::set_label_look(label, COL_PAGE, COL_TEXT, imaging::ui_font(10));
}

// The label has no parent yet; adding it to a layout hands it to the widget of that layout.
QLabel* styled_label(const QString& text, const char* style) {
    auto* label = new QLabel(text);
    // The status line repeats the query as typed: never markup.
    label->setTextFormat(Qt::PlainText);
    set_label_style(label, style);
    return label;
}

// A frame's colour and border by its card role ("page", "row", "card").
void set_frame_role(QFrame* frame, const char* role) {
    ui_kit::set_card_role(frame, role);
}

// A flat button; `chars` widens it to that many average characters, as a width in
// characters would. Tab reaches it; a click leaves the focus where it was. `name` is what
// screen readers say for a glyph.
QPushButton* flat_button(const QString& text, bool blue, std::function<void()> action,
                         int chars = 0, const QString& name = {}) {
    auto* button = new QPushButton(text);
    ui_kit::set_card_role(button, blue ? "blue" : "white");
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::TabFocus);
    button->setFlat(true);
    if (!name.isEmpty())
        button->setAccessibleName(name);
    QObject::connect(button, &QPushButton::clicked, button,
                     [action = std::move(action)] { action(); });
    // Just noted here. The width depends on the button's final font, so build_ui() turns the count
    // into a minimum width after polishing.
    button->setProperty("width_chars", chars);
    return button;
}

// Rounds to the nearest multiple of the scroll step, with halves going up: for a step of 20, 49
// gives 40 and 50 gives 60.
int round_to_step(double y) {
    return static_cast<int>(std::floor(y / CHAPTER_SCROLL_STEP + 0.5)) * CHAPTER_SCROLL_STEP;
}

} // namespace

// Takes effect for windows made afterwards: construct() asks the source once, so an open window
// keeps the archive it has.
void TT22Window::set_archive_source(ArchiveSource source) {
    archive_source() = std::move(source);
}

// Returns nullptr when construct() refuses; by then construct() has told the user the reason.
TT22Window* TT22Window::create(QWidget* parent) {
    // Held until made: a making cut short (out of memory) leaves no hidden window behind.
    std::unique_ptr<TT22Window> w(new TT22Window(parent));
    if (!w->construct())
        return nullptr;
    w->show();
    return w.release();
}

// Sets up the bare window. The session and the widgets are made in construct(), which can refuse
// through its result as a constructor cannot.
TT22Window::TT22Window(QWidget* parent)
    : QWidget(parent, Qt::Window) {
    ui_kit::set_up_window(
        this, {APP_TITLE, QStringLiteral("TT22Window"), {WIN_W, WIN_H}, {WIN_W, WIN_H}});
}

// Out of line: inlined into callers, the compiler cannot see that a built window always has
// its session, and warns of a null dereference.
const pdf::ViewerSession& TT22Window::session() const {
    return *session_;
}

// Also runs for a window whose construct() stopped early, hence the null checks. The order
// matters: filters and signals are cut first, then the page view lets go of the document, and the
// session that holds it goes last.
TT22Window::~TT22Window() {
    remove_app_filter();
    // The children outlive this object's own part; nothing of theirs may call back into it.
    delete chapter_hook_;
    chapter_hook_ = nullptr;
    delete card_focus_hook_;
    card_focus_hook_ = nullptr;
    if (chapter_canvas_ != nullptr)
        chapter_canvas_->verticalScrollBar()->disconnect(this);
    // The page view points at the document; let it forget the document first.
    if (canvas_ != nullptr && session_)
        canvas_->set_document(nullptr, session_->zoom());
    session_.reset();
}

// Checks the engine and the archive before it builds a widget, so a refusal leaves just the bare
// window for create() to drop. The widgets must be there before open_chapter(), which writes to
// the title, the cards, the page view and the status.
bool TT22Window::construct() {
    if (!viewer::pdf_facility_available) {
        ui_kit::show_error(this, QStringLiteral("Thiếu thư viện"),
                          QStringLiteral("Không dùng được thư viện đọc PDF MuPDF (libmupdf).\n"
                                         "Cài đặt bằng lệnh: sudo apt-get install libmupdf-dev"));
        return false;
    }
    const ArchiveSource& source = archive_source();
    QByteArray zip;
    // A source that was set wins even if it returns nothing; the built-in archive is read only
    // without one. If that cannot be read, zip stays empty and goes to the session as it is.
    if (source) {
        zip = source();
    } else if (files::Result<QByteArray> built_in = pdf::built_in_zip()) {
        zip = std::move(built_in).value();
    }
    session_ = std::make_unique<pdf::ViewerSession>(std::move(zip));
    if (session_->entries().isEmpty()) {
        ui_kit::show_error(this, QStringLiteral("Không có dữ liệu"),
                          QStringLiteral("Không thấy file PDF trong ZIP nhúng."));
        return false;
    }
    build_ui(session_->chapter_names());
    bind_keys();
    open_chapter(session_->chapter_names().first());
    return true;
}

// ---- Look ----------------------------------------------------------------------------

void TT22Window::build_ui(const QStringList& display_names) {
    // Chosen before the widgets are made, because the size hints and polishing below depend on the
    // style.
    ui_kit::select_fusion_style();

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(14, 14, 14, 14);
    outer->setSpacing(14);
    outer->addWidget(build_sidebar(display_names));
    // The stretch of 1 gives spare width to the pages; the sidebar has a fixed width.
    outer->addWidget(build_main_area(), 1);

    // Widths in characters need the buttons' and the field's fonts.
    query_entry_->ensurePolished();
    query_entry_->setFixedWidth(imaging::char_width(query_entry_->font(), 28) + 22);
    query_entry_->setFixedHeight(query_entry_->sizeHint().height() + 4);
    // By now the layouts have made the buttons descendants of the window, so findChildren()
    // reaches them. A count of 0, the default, leaves a button at its natural width.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        const int chars = button->property("width_chars").toInt();
        button->ensurePolished();
        if (chars > 0)
            button->setMinimumWidth(imaging::char_width(button->font(), chars) + 24);
    }
}

void TT22Window::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), QColor(QLatin1String(ui_kit::theme::COL_PAGE)));
}

// Builds the header, the tip and the chapter list, then connects the list. The scroll area's
// hidden bar holds the real position, the blue bar shows it and asks for moves, and two event
// hooks handle wheel turns and focus.
QWidget* TT22Window::build_sidebar(const QStringList& display_names) {
    auto* sidebar = new QFrame;
    sidebar->setObjectName(QStringLiteral("TT22Sidebar"));
    set_frame_role(sidebar, "card");
    sidebar->setFixedWidth(330);
    auto* column = new QVBoxLayout(sidebar);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);

    auto* header = new QFrame;
    header->setObjectName(QStringLiteral("TT22Header"));
    set_frame_role(header, "row");
    auto* header_row = new QHBoxLayout(header);
    header_row->setContentsMargins(18, 18, 18, 10);
    header_row->addWidget(styled_label(QStringLiteral("TT 22/2019/TT-BYT"), "title"));
    header_row->addStretch(1);
    column->addWidget(header);

    auto* tip_margin = new QFrame;
    tip_margin->setObjectName(QStringLiteral("TT22TipMargin"));
    set_frame_role(tip_margin, "row");
    auto* tip_row = new QHBoxLayout(tip_margin);
    tip_row->setContentsMargins(18, 0, 18, 12);
    auto* tip = new QFrame;
    tip->setObjectName(QStringLiteral("TT22Tip"));
    auto* tip_inner = new QHBoxLayout(tip);
    tip_inner->setContentsMargins(0, 0, 0, 0);
    auto* tip_text = new QLabel(QStringLiteral(
        "Kèm theo Thông tư số 22/2019/TT-BYT ngày 28 tháng 8 năm 2019 của Bộ trưởng Bộ Y tế"));
    tip_text->setObjectName(QStringLiteral("TT22TipText"));
    ui_kit::set_label_look(tip_text, ui_kit::theme::COL_BLUE_LIGHT, ui_kit::theme::COL_BLUE_DARK,
                           imaging::ui_font(9));
    // Padded as a framed label is: the text also indented by half an "x".
    tip_text->setContentsMargins(12, 10, 12, 10);
    tip_text->setIndent(QFontMetrics(tip_text->font()).horizontalAdvance(QLatin1Char('x')) / 2);
    tip_text->setWordWrap(true);
    tip_text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    tip_inner->addWidget(tip_text);
    tip_row->addWidget(tip);
    column->addWidget(tip_margin);

    auto* list_area = new QFrame;
    list_area->setObjectName(QStringLiteral("TT22ListArea"));
    set_frame_role(list_area, "row");
    auto* list_row = new QHBoxLayout(list_area);
    list_row->setContentsMargins(12, 0, 12, 12);
    list_row->setSpacing(8);

    chapter_canvas_ = new QScrollArea;
    chapter_canvas_->setObjectName(QStringLiteral("TT22ChapterCanvas"));
    chapter_canvas_->setFrameShape(QFrame::NoFrame);
    chapter_canvas_->setFocusPolicy(Qt::NoFocus);
    chapter_canvas_->setWidgetResizable(true);
    // Hiding the bars does not disable them: the vertical one still keeps the range and the value,
    // and list scrolling goes through it.
    chapter_canvas_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chapter_canvas_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* inner = new QFrame;
    inner->setObjectName(QStringLiteral("TT22ChapterInner"));
    set_frame_role(inner, "row");
    inner->setProperty("card_background", QString::fromLatin1(ui_kit::theme::COL_WHITE));
    chapter_inner_ = inner;
    auto* cards = new QVBoxLayout(inner);
    cards->setContentsMargins(4, 5, 4, 5);
    cards->setSpacing(10);
    for (const QString& name : display_names) {
        // The callback holds its own copy of the name, so it does not depend on how long the list
        // of names lives.
        auto* card = new RoundedChapterCard(
            inner, name, [this, name] { open_chapter(name); }, 286, 84);
        cards->addWidget(card);
        // Kept by name, so that open_chapter() can find the card to select and scroll to.
        chapter_cards_[name] = card;
    }
    // Takes up leftover height, so a short list keeps its cards together at the top.
    cards->addStretch(1);
    chapter_canvas_->setWidget(inner);

    chapter_scrollbar_ = new BlueChapterScrollbar(
        list_area, 20, QColor(ui_kit::theme::COL_BLUE_LIGHT), QColor(ui_kit::theme::COL_BLUE),
        QColor(ui_kit::theme::COL_BLUE_DARK));
    chapter_scrollbar_->setObjectName(QStringLiteral("TT22ChapterScrollbar"));
    connect(chapter_scrollbar_, &BlueChapterScrollbar::top_requested, this,
            [this](double fraction) {
                // The maximum plus the page step is the height of the whole list, which turns the
                // fraction into pixels: 0.25 with a maximum of 900 and a page step of 300 asks for
                // position 300.
                QScrollBar* bar = chapter_canvas_->verticalScrollBar();
                scroll_chapters_to(round_to_step(fraction * (bar->maximum() + bar->pageStep())));
            });

    list_row->addWidget(chapter_canvas_, 1);
    list_row->addWidget(chapter_scrollbar_);
    column->addWidget(list_area, 1);

    QScrollBar* bar = chapter_canvas_->verticalScrollBar();
    // Both signals are needed: a new layout or window size can change the range while the value
    // stays the same, and the thumb's size depends on the range.
    connect(bar, &QScrollBar::valueChanged, this, [this] { sync_chapter_scrollbar(); });
    connect(bar, &QScrollBar::rangeChanged, this, [this] { sync_chapter_scrollbar(); });
    // Uses the same sums as sync_chapter_scrollbar(), but read from the bar at the moment of
    // asking. The lower limit of 1 prevents a division by zero when the bar has neither a range
    // nor a page step.
    chapter_scrollbar_->set_view_source([bar] {
        const double total = std::max(1, bar->maximum() + bar->pageStep());
        return std::pair(bar->value() / total, (bar->value() + bar->pageStep()) / total);
    });

    // A wheel turn is consumed here, so the list moves by whole steps and not also by the scroll
    // area's own.
    chapter_hook_ = new EventHook(this, [this](QObject*, QEvent* e) {
        return e->type() == QEvent::Wheel && chapter_wheel(e);
    });
    // A card that takes the focus scrolls into view.
    card_focus_hook_ = new EventHook(this, [this](QObject* o, QEvent* e) {
        // The cast relies on this hook being installed on cards alone, as the loop below does. A
        // focus event then gets false, so the card still handles it itself.
        if (e->type() == QEvent::FocusIn)
            scroll_card_into_view(static_cast<RoundedChapterCard*>(o));
        return e->type() == QEvent::Wheel && chapter_wheel(e);
    });
    // A wheel event goes first to the widget under the pointer, so the frame, the scroll area, its
    // viewport, its content and the blue bar each get the hook.
    const std::vector<QWidget*> list_widgets = {
        list_area, chapter_canvas_, chapter_canvas_->viewport(), inner, chapter_scrollbar_};
    for (QWidget* w : list_widgets)
        w->installEventFilter(chapter_hook_);
    for (const auto& [name, card] : chapter_cards_)
        card->installEventFilter(card_focus_hook_);
    return sidebar;
}

// Builds, from top to bottom, the toolbar, the page view, the box of hits in other chapters and
// the zoom and status row. The handlers read the session when they run, so they work with the zoom
// and hits of that moment.
QWidget* TT22Window::build_main_area() {
    auto* main = new QFrame;
    main->setObjectName(QStringLiteral("TT22Main"));
    set_frame_role(main, "page");
    auto* column = new QVBoxLayout(main);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* toolbar = new QHBoxLayout;
    toolbar->setSpacing(0);
    // Wrapped, never cut: a long chapter name takes a second line.
    current_chapter_label_ = new QLabel;
    current_chapter_label_->setObjectName(QStringLiteral("TT22CurrentChapter"));
    current_chapter_label_->setTextFormat(Qt::PlainText);
    current_chapter_label_->setWordWrap(true);
    set_label_style(current_chapter_label_, "current");
    // An ignored width hint lets the layout give the label whatever is left, so a long chapter
    // name wraps and does not push the buttons aside or widen the window. The status line below
    // has the same policy.
    current_chapter_label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    toolbar->addWidget(current_chapter_label_, 1);
    toolbar->addSpacing(10);
    QLabel* find_label = styled_label(QStringLiteral("Tìm:"), "plain");
    toolbar->addWidget(find_label);
    toolbar->addSpacing(6);
    query_entry_ = new QLineEdit;
    query_entry_->setObjectName(QStringLiteral("TT22Query"));
    query_entry_->setAccessibleName(QStringLiteral("Tìm"));
    find_label->setBuddy(query_entry_);
    ui_kit::set_card_role(query_entry_, "query");
    connect(query_entry_, &QLineEdit::returnPressed, this, [this] { search(); });
    toolbar->addWidget(query_entry_);
    toolbar->addSpacing(6);
    toolbar->addWidget(flat_button(QStringLiteral("Tìm kiếm"), true, [this] { search(); }));
    toolbar->addSpacing(6);
    toolbar->addWidget(flat_button(QStringLiteral("Xóa"), false, [this] { clear_search(true); }));
    toolbar->addSpacing(10);
    toolbar->addWidget(flat_button(
        QStringLiteral("◀"), false, [this] { jump_hit(-1); }, 3, QStringLiteral("Kết quả trước")));
    toolbar->addSpacing(4);
    toolbar->addWidget(flat_button(
        QStringLiteral("▶"), false, [this] { jump_hit(+1); }, 3, QStringLiteral("Kết quả sau")));
    toolbar->addSpacing(10);
    // The opener is looked at on the click, so it can be set or replaced after the button is
    // built. The button stays hidden until set_lookup_opener() gets a function.
    lookup_button_ = flat_button(QStringLiteral("Tra Cứu"), true, [this] {
        if (lookup_opener_)
            lookup_opener_();
    });
    lookup_button_->setObjectName(QStringLiteral("TT22Lookup"));
    lookup_button_->setAccessibleName(QStringLiteral("Tra cứu mục trong phụ lục"));
    lookup_button_->setVisible(false);
    toolbar->addWidget(lookup_button_);
    column->addLayout(toolbar);
    column->addSpacing(10);

    auto* page_frame = new QFrame;
    page_frame->setObjectName(QStringLiteral("TT22PageFrame"));
    set_frame_role(page_frame, "card");
    auto* page_layout = new QVBoxLayout(page_frame);
    page_layout->setContentsMargins(1, 1, 1, 1);
    canvas_ = new PageView;
    canvas_->setObjectName(QStringLiteral("TT22Canvas"));
    // The corner between the page's scroll bars is drawn in the window colour.
    QPalette canvas_palette = canvas_->palette();
    canvas_palette.setColor(QPalette::Window, QColor(QLatin1String(ui_kit::theme::COL_WHITE)));
    canvas_->setPalette(canvas_palette);
    page_layout->addWidget(canvas_);
    column->addWidget(page_frame, 1);
    column->addSpacing(10);

    // The hits of the other chapters, shown only while there are some.
    other_box_ = new QWidget;
    auto* other_column = new QVBoxLayout(other_box_);
    other_column->setContentsMargins(0, 0, 0, 10);
    other_column->setSpacing(4);
    other_title_ = styled_label(QString(), "plain");
    other_column->addWidget(other_title_);
    other_list_ = new QListWidget;
    other_list_->setObjectName(QStringLiteral("TT22OtherHits"));
    other_list_->setAccessibleName(QStringLiteral("Kết quả ở các chương khác"));
    other_list_->setFixedHeight(120);
    other_title_->setBuddy(other_list_);
    connect(other_list_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { open_other_hit(other_list_->row(item)); });
    // Where a single click activates already, a click handler too would open the hit twice,
    // the second time in the list the first rebuilt.
    if (other_list_->style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr,
                                        other_list_) == 0)
        connect(other_list_, &QListWidget::itemClicked, this,
                [this](QListWidgetItem* item) { open_other_hit(other_list_->row(item)); });
    other_column->addWidget(other_list_);
    other_box_->setVisible(false);
    column->addWidget(other_box_);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(0);
    bottom->addWidget(styled_label(QStringLiteral("Thu phóng:"), "plain"));
    bottom->addSpacing(6);
    bottom->addWidget(flat_button(
        QStringLiteral("\u2212"), false, [this] { set_zoom(pdf::zoom_out(session_->zoom())); }, 4,
        QStringLiteral("Thu nhỏ")));
    bottom->addSpacing(4);
    bottom->addWidget(flat_button(
        QStringLiteral("+"), true, [this] { set_zoom(pdf::zoom_in(session_->zoom())); }, 4,
        QStringLiteral("Phóng to")));
    bottom->addSpacing(6);
    // The caption is fixed text while the click asks the session, so the two agree only as long as
    // default_zoom() stands for 130%.
    bottom->addWidget(
        flat_button(QStringLiteral("130%"), false, [this] { set_zoom(session_->default_zoom()); }));
    bottom->addSpacing(10);
    // Just a starting text: open_chapter() and set_zoom() replace it with the session's zoom.
    zoom_label_ = styled_label(pdf::zoom_text(pdf::DEFAULT_ZOOM), "plain");
    zoom_label_->setObjectName(QStringLiteral("TT22Zoom"));
    bottom->addWidget(zoom_label_);
    bottom->addSpacing(10);
    status_ = styled_label(QString(), "status");
    status_->setObjectName(QStringLiteral("TT22Status"));
    status_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // What a search found is heard where it is shown.
    ui_kit::make_announced(status_, QStringLiteral("Trạng thái"));
    // A long status after a search wraps rather than losing its start.
    status_->setWordWrap(true);
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bottom->addWidget(status_, 1);
    column->addLayout(bottom);
    return main;
}

// ---- Keys and wheels -----------------------------------------------------------------

void TT22Window::bind_keys() {
    // The window context makes a key work whichever child has the focus. The shortcuts are
    // children of the window and go with it.
    const auto bind = [this](const QKeySequence& keys, std::function<void()> action) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [action = std::move(action)] { action(); });
    };
    bind(QKeySequence(Qt::Key_Escape), [this] { close_window(); });
    bind(QKeySequence(Qt::CTRL | Qt::Key_Plus),
         [this] { set_zoom(pdf::zoom_in(session_->zoom())); });
    // On many keyboards plus is the shifted equals key, so this lets Ctrl with that key zoom in
    // without Shift.
    bind(QKeySequence(Qt::CTRL | Qt::Key_Equal),
         [this] { set_zoom(pdf::zoom_in(session_->zoom())); });
    bind(QKeySequence(Qt::CTRL | Qt::Key_Minus),
         [this] { set_zoom(pdf::zoom_out(session_->zoom())); });
    bind(QKeySequence(Qt::Key_F3), [this] { jump_hit(+1); });
    bind(QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { jump_hit(-1); });
    bind(QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] { open_next_chapter(+1); });
    bind(QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] { open_next_chapter(-1); });
    // The search field keeps Home and End for its own text.
    for (const QKeyCombination keys : {QKeyCombination(Qt::Key_Home), Qt::CTRL | Qt::Key_Home})
        bind(QKeySequence(keys), [this] { go_to_chapter_end(false); });
    for (const QKeyCombination keys : {QKeyCombination(Qt::Key_End), Qt::CTRL | Qt::Key_End})
        bind(QKeySequence(keys), [this] { go_to_chapter_end(true); });
    // Made after the widgets because it takes the finished page view. remove_app_filter() must
    // take it out again before the window goes.
    app_filter_ = new ViewerEventFilter(this, canvas_);
}

// Reached from close_window(), closeEvent() and the destructor, often more than once for one
// window. Clearing the pointer makes a repeated call do nothing.
void TT22Window::remove_app_filter() {
    if (app_filter_ != nullptr)
        app_filter_->remove();
    delete app_filter_;
    app_filter_ = nullptr;
}

// Moves the list by whole steps and returns true, which makes the calling hook stop the event.
// That holds even when the list is already at its end, so the turn does not go on to another
// widget.
bool TT22Window::chapter_wheel(QEvent* event) {
    if (event->type() != QEvent::Wheel)
        return false;
    const auto* wheel = static_cast<QWheelEvent*>(event);
    const int units = pdf::chapter_wheel_units(wheel->angleDelta().y());
    scroll_chapters_to(chapter_canvas_->verticalScrollBar()->value() + units * CHAPTER_SCROLL_STEP);
    event->accept();
    return true;
}

// Rounds to the step first and clamps second, so the end can be reached though it lies off the
// step: for a step of 20 and a maximum of 450, 455 rounds to 460 and becomes 450. A negative
// position becomes 0.
void TT22Window::scroll_chapters_to(int y) {
    QScrollBar* bar = chapter_canvas_->verticalScrollBar();
    bar->setValue(std::clamp(round_to_step(y), 0, bar->maximum()));
}

// Reports the hidden bar's view as fractions of the whole list: value 300, maximum 900 and page
// step 300 give 0.25 to 0.5.
void TT22Window::sync_chapter_scrollbar() {
    const QScrollBar* bar = chapter_canvas_->verticalScrollBar();
    const double total = std::max(1, bar->maximum() + bar->pageStep());
    chapter_scrollbar_->set(bar->value() / total, (bar->value() + bar->pageStep()) / total);
}

// Moves the list no further than needed, in whole steps. A card above the view has its top rounded
// down, a card below has its position rounded up, so the edge shows in both cases; one wholly in
// view moves nothing. For a step of 20, a bottom at 515 in a view of 300 needs 215 and gets 220.
void TT22Window::scroll_card_into_view(RoundedChapterCard* card) {
    if (QLayout* l = chapter_inner_->layout())
        l->activate();
    QScrollBar* bar = chapter_canvas_->verticalScrollBar();
    const int view = chapter_canvas_->viewport()->height();
    const int top = card->y();
    const int bottom = card->y() + card->height();
    int target = bar->value();
    if (top < target)
        target = top / CHAPTER_SCROLL_STEP * CHAPTER_SCROLL_STEP;
    else if (bottom > target + view)
        target =
            (bottom - view + CHAPTER_SCROLL_STEP - 1) / CHAPTER_SCROLL_STEP * CHAPTER_SCROLL_STEP;
    else
        return;
    bar->setValue(std::clamp(target, 0, bar->maximum()));
}

// Turns the card's position into a fraction of the list's height and that into a bar position. The
// last cards may end up lower in the view, because scroll_chapters_to() stops at the end of the
// list.
void TT22Window::bring_card_to_top(RoundedChapterCard* card) {
    // Pending layout first, so the card's position is its final one.
    if (QLayout* l = chapter_inner_->layout())
        l->activate();
    const double fraction = std::clamp(
        card->y() / static_cast<double>(std::max(1, chapter_inner_->height())), 0.0, 1.0);
    const QScrollBar* bar = chapter_canvas_->verticalScrollBar();
    scroll_chapters_to(round_to_step(fraction * (bar->maximum() + bar->pageStep())));
}

// The application-wide filter goes first, so the callback runs without it. The place is read while
// the session and the page view still exist.
void TT22Window::closeEvent(QCloseEvent* event) {
    remove_app_filter();
    if (on_close_)
        on_close_(place());
    event->accept();
}

// Uses shown_chapter_, which changes only after a successful opening, together with the present
// zoom and the scroll position in pixels. go_to() takes the same value back.
ViewerPlace TT22Window::place() const {
    return {shown_chapter_, session_->zoom(),
            QPoint(canvas_->horizontalScrollBar()->value(), canvas_->verticalScrollBar()->value())};
}

// The scroll position comes last: opening a chapter and changing the zoom both lay the pages out
// anew, which changes the ranges the bars clamp to, and set_zoom() may move to a hit. An unknown
// chapter changes nothing.
void TT22Window::go_to(const ViewerPlace& place) {
    if (!session_->chapter_names().contains(place.chapter))
        return;
    if (place.chapter != shown_chapter_)
        open_chapter(place.chapter);
    if (place.zoom != session_->zoom())
        set_zoom(place.zoom);
    canvas_->horizontalScrollBar()->setValue(place.scroll.x());
    canvas_->verticalScrollBar()->setValue(place.scroll.y());
}

void TT22Window::set_on_close(std::function<void(const ViewerPlace&)> on_close) {
    on_close_ = std::move(on_close);
}

void TT22Window::close_window() {
    remove_app_filter();
    close();
}

// ---- Chapters, pages and zoom --------------------------------------------------------

void TT22Window::open_chapter(const QString& name) {
    // Marks the card, opens the document, and then drops the old search and shows the pages. The
    // last steps run only on success, so shown_chapter_ keeps naming the last chapter that opened.
    if (!session_->chapter_names().contains(name))
        return;
    // Used a second time to put the former mark back when memory runs out. A name without a card
    // selects none and leaves the list where it is.
    const auto mark = [this](const QString& chapter) {
        current_chapter_label_->setText(chapter);
        current_chapter_label_->setToolTip(chapter);
        for (const auto& [card_name, card] : chapter_cards_)
            card->set_selected(card_name == chapter);
        if (const auto card = chapter_cards_.find(chapter); card != chapter_cards_.end())
            bring_card_to_top(card->second);
    };
    // Read before the session moves on, as this is the chapter to return to.
    const QString before = session_->chapter();
    mark(name);

    // The view moves to the new document before the old one is released.
    files::Status opened;
    // There are two ways to fail. A false result here means the opening was cut short for memory,
    // and the former mark returns; a false `opened` carries a reason, which is shown below.
    if (!ui_kit::within_memory(this, files::HeavyWork::OpenChapter, [&] {
            opened = session_->open_chapter(name, [this](const pdf::PdfDocument* doc) {
                canvas_->set_document(doc, session_->default_zoom());
            });
        })) {
        mark(before);
        return;
    }
    if (!opened) {
        ui_kit::show_error(this, QStringLiteral("Lỗi mở PDF"),
                           QStringLiteral("Không mở được PDF.\n") + opened.reason());
        return;
    }
    shown_chapter_ = name;
    zoom_label_->setText(pdf::zoom_text(session_->zoom()));
    // The hits belong to the document that was replaced, so they go before the pages are shown.
    clear_search(false);
    show_pages();
}

// An empty answer from the session ends the step and leaves the present chapter open.
void TT22Window::open_next_chapter(int step) {
    const QString next = session_->chapter_after(session_->chapter(), step);
    if (!next.isEmpty())
        open_chapter(next);
}

// Keeps the horizontal position and moves to the first or the last vertical one.
void TT22Window::go_to_chapter_end(bool end) {
    if (session_->document() == nullptr)
        return;
    const QPoint now = canvas_->offset();
    canvas_->set_offset(QPoint(now.x(), end ? canvas_->verticalScrollBar()->maximum() : 0));
}

// The layout comes first, since highlights are placed by it. Setting the zoom again, even to the
// same value, also gives pages that failed to render another try.
void TT22Window::show_pages() {
    if (session_->document() == nullptr)
        return;
    canvas_->set_zoom(session_->zoom());
    draw_highlights();
    update_status();
}

// When the session answers false, nothing here changes. Otherwise the current hit is centred again
// after the new layout, because the offset is in pixels and points to another part of the page at
// another zoom. Without hits the offset stays, within the new range.
void TT22Window::set_zoom(double zoom) {
    if (!session_->set_zoom(zoom))
        return;
    zoom_label_->setText(pdf::zoom_text(session_->zoom()));
    show_pages();
    scroll_to_hit(session_->hit_pos());
}

void TT22Window::update_status() {
    status_->setText(session_->status(ui_kit::OWNER_NOTICE));
}

// ---- Search --------------------------------------------------------------------------

void TT22Window::clear_search(bool reset_entry) {
    // The session is cleared first, because the calls that follow read its hits to refresh the
    // box, the page and the status.
    session_->clear_search();
    show_other_hits();
    draw_highlights();
    // Opening a chapter passes false, so the typed query stays ready for a search there.
    if (reset_entry)
        query_entry_->clear();
    update_status();
}

// Whether it succeeds or fails, the hit box, the highlights and the status are refreshed from the
// session, since a search that was cut short may already have changed its hits.
void TT22Window::search() {
    if (session_->document() == nullptr)
        return;
    files::Status searched;
    const bool had_memory = ui_kit::within_memory(this, files::HeavyWork::Search, [&] {
        searched = session_->search(query_entry_->text());
    });
    if (!had_memory || !searched) {
        show_other_hits();
        draw_highlights();
        if (!searched)
            ui_kit::show_error(this, QStringLiteral("Lỗi tìm kiếm"),
                               QStringLiteral("Tìm kiếm lỗi.\n") + searched.reason());
        update_status();
        return;
    }
    show_other_hits();
    draw_highlights();
    update_status();
    // Comes after update_status(), so the text announced is the new one.
    ui_kit::announce(status_);
    // The first hit; with none in this chapter the view stays where it is.
    scroll_to_hit(0);
}

// Fills the list in the order of the session's hits, so that a row number is the index
// open_other_hit() needs. Sorting or filtering the rows here would open the wrong hit.
void TT22Window::show_other_hits() {
    if (other_list_ == nullptr)
        return;
    other_list_->clear();
    const std::vector<pdf::OtherChapterHit>& hits = session_->other_hits();
    for (const pdf::OtherChapterHit& hit : hits) {
        // A chapter whose number comes out as 0 or less is shown by its name. The others get the
        // short form with the number, and the tooltip has the full name in both cases.
        const int number = pdf::chapter_number(hit.chapter);
        const QString where = number > 0 ? QStringLiteral("Chương %1").arg(number) : hit.chapter;
        // Giving the list as parent both adds the item and makes the list its owner. Pages count
        // from 0, so page 4 is shown as 5.
        auto* item = new QListWidgetItem(
            QStringLiteral("%1 · trang %2 · %3").arg(where).arg(hit.page + 1).arg(hit.context),
            other_list_);
        item->setToolTip(hit.chapter);
    }
    // The ampersand makes Alt+K move the focus to the list, which is the title's buddy.
    other_title_->setText(QStringLiteral("Ở các chương khác: %1 kết quả (&K)").arg(hits.size()));
    other_box_->setVisible(!hits.empty());
    // The page view's new height now, so that a hit is centred in the view it will have.
    if (QLayout* l = layout())
        l->activate();
}

// Opens the hit's chapter, repeats the query there and then selects the hit by its index in that
// chapter. An index outside the list does nothing.
void TT22Window::open_other_hit(int index) {
    const std::vector<pdf::OtherChapterHit>& hits = session_->other_hits();
    if (index < 0 || index >= static_cast<int>(hits.size()))
        return;
    // The hit and the query are copied because open_chapter() clears the search they come from; a
    // reference into the list would not outlast it.
    const pdf::OtherChapterHit hit = hits[static_cast<std::size_t>(index)];
    const QString query = session_->query();
    open_chapter(hit.chapter);
    // open_chapter() returns nothing and shows its own errors, so the session's chapter tells
    // whether it worked.
    if (session_->chapter() != hit.chapter)
        return;
    query_entry_->setText(query);
    search();
    // search() has gone to the first hit already; this moves on to the chosen one if the session
    // accepts its index.
    if (session_->set_hit(hit.index)) {
        draw_highlights();
        update_status();
        scroll_to_hit(session_->hit_pos());
    }
}

// Opens a chapter by its number and marks a passage in it. True means the chapter is open, even if
// the passage gave no hits: the view then goes to the page that mark_passage() returned, and
// otherwise to the first hit.
bool TT22Window::show_passage(int chapter, int page, const QString& text, const QString& code) {
    const QString name = session_->chapter_named(chapter);
    if (name.isEmpty())
        return false;
    open_chapter(name);
    if (session_->chapter() != name || session_->document() == nullptr)
        return false;
    const int shown = session_->mark_passage(page, text, code);
    show_other_hits();
    draw_highlights();
    if (session_->hits().empty()) {
        // Page rectangles and bar values are both in canvas pixels, so the page's top is the
        // offset as it stands. The horizontal position is kept.
        canvas_->set_offset(
            QPoint(canvas_->offset().x(), canvas_->layout().page_rect(shown).top()));
        update_status();
        return true;
    }
    update_status();
    scroll_to_hit(0);
    return true;
}

// An empty function hides the button again.
void TT22Window::set_lookup_opener(std::function<void()> open) {
    lookup_opener_ = std::move(open);
    lookup_button_->setVisible(static_cast<bool>(lookup_opener_));
}

// The session moves its current position first; a false answer leaves the highlights and the view
// alone.
void TT22Window::jump_hit(int step) {
    if (!session_->step_hit(step))
        return;
    draw_highlights();
    update_status();
    scroll_to_hit(session_->hit_pos());
}

// Hands over a pointer to the session's own list, so this must be called after a change of the
// hits or of the current one: the page view does not notice such a change by itself.
void TT22Window::draw_highlights() {
    canvas_->set_hits(&session_->hits(), session_->hit_pos());
}

// An index outside the hits, as when there are none, leaves the view alone, so callers can pass
// hit_pos() or 0 without a check.
void TT22Window::scroll_to_hit(int index) {
    const std::vector<pdf::SearchHit>& hits = session_->hits();
    if (index < 0 || index >= static_cast<int>(hits.size()))
        return;
    canvas_->centre_hit(hits[static_cast<std::size_t>(index)]);
}

} // namespace viewer
