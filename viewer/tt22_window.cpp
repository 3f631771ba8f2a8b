#include "viewer/tt22_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>
#include <set>

#include "pdf/chapter_archive.h"
#include "viewer/chapter_card.h"
#include "viewer/chapter_scrollbar.h"
#include "pdf/natural_key.h"
#include "pdf/pdf_document.h"
#include "pdf/status_text.h"
#include "viewer/viewer_style.h"
#include "pdf/zoom_steps.h"
#include "ui_kit/accessibility.h"
#include "ui_kit/app_style.h"
#include "ui_kit/dialogs.h"
#include "imaging/fonts.h"
#include "ui_kit/theme.h"
#include "files/resource_paths.h"
#include "ui_kit/screen_fit.h"
#include "ui_kit/settings.h"
#include "imaging/image_threads.h"
#include "ui_kit/window_icon.h"

namespace viewer {

bool PDF_FACILITY_AVAILABLE = false;

bool probe_pdf_engine() {
    return pdf::probe_mupdf();
}

int chapter_number(const QString& display_name) {
    static const QRegularExpression number(QStringLiteral("^\\s*CHƯƠNG\\s+0*(\\d+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m =
        number.match(display_name.normalized(QString::NormalizationForm_C));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

namespace {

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
    bool eventFilter(QObject* watched, QEvent* event) override { return fn_(watched, event); }

private:
    std::function<bool(QObject*, QEvent*)> fn_;
};

QLabel* styled_label(const QString& text, const char* style) {
    auto* label = new QLabel(text);
    // The status line repeats the query as typed: never markup.
    label->setTextFormat(Qt::PlainText);
    label->setProperty(STYLE_PROPERTY, QString::fromLatin1(style));
    return label;
}

// A label that shows as much of its text as fits, ending in "…" when cut; text() stays whole.
class ElidingLabel : public QLabel {
public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override { return QSize(0, QLabel::minimumSizeHint().height()); }

protected:
    void paintEvent(QPaintEvent* event) override {
        // Past QLabel's own painting, which would draw the whole text.
        QFrame::paintEvent(event); // NOLINT(bugprone-parent-virtual-call)
        QPainter p(this);
        p.setPen(palette().color(foregroundRole()));
        const QRect r = contentsRect();
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
                   fontMetrics().elidedText(text(), Qt::ElideRight, r.width()));
    }
};

// A flat button; `chars` widens it to that many average characters, as a width in
// characters would. Tab reaches it; a click leaves the focus where it was. `name` is what
// screen readers say for a glyph.
QPushButton* flat_button(const QString& text, bool blue, std::function<void()> action,
                         int chars = 0, const QString& name = {}) {
    auto* button = new QPushButton(text);
    button->setProperty(STYLE_PROPERTY, blue ? QStringLiteral("blue") : QStringLiteral("white"));
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::TabFocus);
    button->setFlat(true);
    if (!name.isEmpty())
        button->setAccessibleName(name);
    QObject::connect(button, &QPushButton::clicked, button,
                     [action = std::move(action)] { action(); });
    button->setProperty("width_chars", chars);
    return button;
}

int round_to_step(double y) {
    return static_cast<int>(std::floor(y / CHAPTER_SCROLL_STEP + 0.5)) * CHAPTER_SCROLL_STEP;
}

} // namespace

void TT22Window::set_archive_source(ArchiveSource source) {
    archive_source() = std::move(source);
}

TT22Window* TT22Window::create(QWidget* master) {
    auto* w = new TT22Window(master);
    if (!w->_construct()) {
        delete w;
        return nullptr;
    }
    w->show();
    return w;
}

TT22Window::TT22Window(QWidget* master)
    : QWidget(master, Qt::Window)
    , default_zoom_(pdf::DEFAULT_ZOOM)
    , zoom_(pdf::DEFAULT_ZOOM) {
    ui_kit::expose_as_frame(this);
    setAttribute(Qt::WA_DeleteOnClose);
    ui_kit::apply_window_icon(this);
    setWindowTitle(APP_TITLE);
    ui_kit::fit_to_screen(this, {WIN_W, WIN_H}, {WIN_W, WIN_H});
}

TT22Window::~TT22Window() {
    _remove_app_hooks();
    // The children outlive this object's own part; nothing of theirs may call back into it.
    delete chapter_hook_;
    chapter_hook_ = nullptr;
    delete card_focus_hook_;
    card_focus_hook_ = nullptr;
    if (chapter_canvas_ != nullptr)
        chapter_canvas_->verticalScrollBar()->disconnect(this);
    // The page view points at the document; let it forget the document first.
    if (canvas_ != nullptr)
        canvas_->set_document(nullptr, zoom_);
    doc_.reset(); // before the context it lives in
}

bool TT22Window::_construct() {
    if (!viewer::PDF_FACILITY_AVAILABLE) {
        ui_kit::show_error(this, QStringLiteral("Thiếu thư viện"),
                          QStringLiteral("Không dùng được thư viện đọc PDF MuPDF (libmupdf).\n"
                                         "Cài đặt bằng lệnh: sudo apt-get install libmupdf-dev"));
        return false;
    }
    const ArchiveSource& source = archive_source();
    zbytes_ = source ? source() : pdf::_zip_bytes();
    files_ = _list_files();
    if (files_.isEmpty()) {
        ui_kit::show_error(this, QStringLiteral("Không có dữ liệu"),
                          QStringLiteral("Không thấy file PDF trong ZIP nhúng."));
        return false;
    }
    QStringList display_names;
    for (const QString& entry : files_) {
        const QString name = pdf::pretty_name(entry);
        display_names << name;
        chapter_map_.insert(name, entry);
    }
    _build_ui(display_names);
    _bind_keys();
    chapter_var_ = display_names.first();
    load_chapter_by_display(chapter_var_);
    return true;
}

QStringList TT22Window::_list_files() const {
    try {
        return pdf::list_pdf_entries(zbytes_);
    } catch (const pdf::ArchiveError&) {
        // Bytes that are no archive hold no chapter either.
        return {};
    }
}

QByteArray TT22Window::_read_pdf_bytes(const QString& entry) const {
    return pdf::read_zip_entry(zbytes_, entry);
}

// ---- Look ----------------------------------------------------------------------------

void TT22Window::_build_ui(const QStringList& display_names) {
    ui_kit::select_fusion_style();
    setObjectName(QStringLiteral("TT22Window"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(tt22_style_sheet());

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(14, 14, 14, 14);
    outer->setSpacing(14);
    outer->addWidget(_build_sidebar(display_names));
    outer->addWidget(_build_main_area(), 1);

    // Widths in characters need the fonts of the style sheet, known only once polished.
    q_entry_->ensurePolished();
    q_entry_->setFixedWidth(imaging::char_width(q_entry_->font(), 28) + 22);
    q_entry_->setFixedHeight(q_entry_->sizeHint().height() + 4);
    for (QPushButton* button : findChildren<QPushButton*>()) {
        const int chars = button->property("width_chars").toInt();
        button->ensurePolished();
        if (chars > 0)
            button->setMinimumWidth(imaging::char_width(button->font(), chars) + 24);
    }
}

QWidget* TT22Window::_build_sidebar(const QStringList& display_names) {
    auto* sidebar = new QFrame;
    sidebar->setObjectName(QStringLiteral("TT22Sidebar"));
    sidebar->setFixedWidth(330);
    auto* column = new QVBoxLayout(sidebar);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);

    auto* header = new QFrame;
    header->setObjectName(QStringLiteral("TT22Header"));
    auto* header_row = new QHBoxLayout(header);
    header_row->setContentsMargins(18, 18, 18, 10);
    header_row->addWidget(styled_label(QStringLiteral("TT 22/2019/TT-BYT"), "TT22Title.TLabel"));
    header_row->addStretch(1);
    column->addWidget(header);

    auto* tip_margin = new QFrame;
    tip_margin->setObjectName(QStringLiteral("TT22TipMargin"));
    auto* tip_row = new QHBoxLayout(tip_margin);
    tip_row->setContentsMargins(18, 0, 18, 12);
    auto* tip = new QFrame;
    tip->setObjectName(QStringLiteral("TT22Tip"));
    auto* tip_inner = new QHBoxLayout(tip);
    tip_inner->setContentsMargins(0, 0, 0, 0);
    auto* tip_text = new QLabel(QStringLiteral(
        "Kèm theo Thông tư số 22/2019/TT-BYT ngày 28 tháng 8 năm 2019 của Bộ trưởng Bộ Y tế"));
    tip_text->setObjectName(QStringLiteral("TT22TipText"));
    tip_text->setWordWrap(true);
    tip_text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    tip_inner->addWidget(tip_text);
    tip_row->addWidget(tip);
    column->addWidget(tip_margin);

    auto* list_area = new QFrame;
    list_area->setObjectName(QStringLiteral("TT22ListArea"));
    auto* list_row = new QHBoxLayout(list_area);
    list_row->setContentsMargins(12, 0, 12, 12);
    list_row->setSpacing(8);

    chapter_canvas_ = new QScrollArea;
    chapter_canvas_->setObjectName(QStringLiteral("TT22ChapterCanvas"));
    chapter_canvas_->setFrameShape(QFrame::NoFrame);
    chapter_canvas_->setFocusPolicy(Qt::NoFocus);
    chapter_canvas_->setWidgetResizable(true);
    chapter_canvas_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chapter_canvas_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* inner = new QFrame;
    inner->setObjectName(QStringLiteral("TT22ChapterInner"));
    inner->setProperty("_bg", QString::fromLatin1(ui_kit::theme::COL_WHITE));
    chapter_inner_ = inner;
    auto* cards = new QVBoxLayout(inner);
    cards->setContentsMargins(4, 5, 4, 5);
    cards->setSpacing(10);
    for (const QString& name : display_names) {
        auto* card = new RoundedChapterCard(
            inner, name, [this, name] { load_chapter_by_display(name); }, 286, 84);
        cards->addWidget(card);
        chapter_buttons_[name] = card;
    }
    cards->addStretch(1);
    chapter_canvas_->setWidget(inner);

    chapter_scrollbar_ = new BlueChapterScrollbar(
        list_area,
        [this](const QString& word, double fraction) {
            if (word != QLatin1String("moveto"))
                return;
            QScrollBar* bar = chapter_canvas_->verticalScrollBar();
            _scroll_chapters_to(round_to_step(fraction * (bar->maximum() + bar->pageStep())));
        },
        20, QColor("#e0f2fe"), QColor("#0288d1"), QColor("#075985"));

    list_row->addWidget(chapter_canvas_, 1);
    list_row->addWidget(chapter_scrollbar_);
    column->addWidget(list_area, 1);

    QScrollBar* bar = chapter_canvas_->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this] { _sync_chapter_scrollbar(); });
    connect(bar, &QScrollBar::rangeChanged, this, [this] { _sync_chapter_scrollbar(); });
    chapter_scrollbar_->set_view_source([bar] {
        const double total = std::max(1, bar->maximum() + bar->pageStep());
        return std::pair(bar->value() / total, (bar->value() + bar->pageStep()) / total);
    });

    chapter_hook_ = new EventHook(this, [this](QObject*, QEvent* e) {
        return e->type() == QEvent::Wheel && _chapter_mousewheel(e);
    });
    // A card that takes the focus scrolls into view.
    card_focus_hook_ = new EventHook(this, [this](QObject* o, QEvent* e) {
        if (e->type() == QEvent::FocusIn)
            _scroll_card_into_view(static_cast<RoundedChapterCard*>(o));
        return e->type() == QEvent::Wheel && _chapter_mousewheel(e);
    });
    const std::vector<QWidget*> list_widgets = {
        list_area, chapter_canvas_, chapter_canvas_->viewport(), inner, chapter_scrollbar_};
    for (QWidget* w : list_widgets)
        w->installEventFilter(chapter_hook_);
    for (const auto& [name, card] : chapter_buttons_)
        card->installEventFilter(card_focus_hook_);
    return sidebar;
}

QWidget* TT22Window::_build_main_area() {
    auto* main = new QFrame;
    main->setObjectName(QStringLiteral("TT22Main"));
    auto* column = new QVBoxLayout(main);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* toolbar = new QHBoxLayout;
    toolbar->setSpacing(0);
    current_chapter_label_ = new ElidingLabel;
    current_chapter_label_->setTextFormat(Qt::PlainText);
    current_chapter_label_->setProperty(STYLE_PROPERTY, QStringLiteral("TT22Current.TLabel"));
    current_chapter_label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    toolbar->addWidget(current_chapter_label_, 1);
    toolbar->addSpacing(10);
    QLabel* find_label = styled_label(QStringLiteral("Tìm:"), "TT22.TLabel");
    toolbar->addWidget(find_label);
    toolbar->addSpacing(6);
    q_entry_ = new QLineEdit;
    q_entry_->setAccessibleName(QStringLiteral("Tìm"));
    find_label->setBuddy(q_entry_);
    q_entry_->setProperty(STYLE_PROPERTY, QStringLiteral("TT22.TEntry"));
    connect(q_entry_, &QLineEdit::returnPressed, this, [this] { search(); });
    toolbar->addWidget(q_entry_);
    toolbar->addSpacing(6);
    toolbar->addWidget(flat_button(QStringLiteral("Tìm kiếm"), true, [this] { search(); }));
    toolbar->addSpacing(6);
    toolbar->addWidget(flat_button(QStringLiteral("Xoá"), false, [this] { clear_search(true); }));
    toolbar->addSpacing(10);
    toolbar->addWidget(flat_button(
        QStringLiteral("◀"), false, [this] { jump_hit(-1); }, 3, QStringLiteral("Kết quả trước")));
    toolbar->addSpacing(4);
    toolbar->addWidget(flat_button(
        QStringLiteral("▶"), false, [this] { jump_hit(+1); }, 3, QStringLiteral("Kết quả sau")));
    toolbar->addSpacing(10);
    lookup_button_ = flat_button(QStringLiteral("Tra Cứu"), true, [this] {
        if (lookup_opener_)
            lookup_opener_();
    });
    lookup_button_->setAccessibleName(QStringLiteral("Tra cứu mục trong phụ lục"));
    lookup_button_->setVisible(false);
    toolbar->addWidget(lookup_button_);
    column->addLayout(toolbar);
    column->addSpacing(10);

    auto* page_frame = new QFrame;
    page_frame->setObjectName(QStringLiteral("TT22PageFrame"));
    auto* page_layout = new QVBoxLayout(page_frame);
    page_layout->setContentsMargins(1, 1, 1, 1);
    canvas_ = new PageView;
    canvas_->setObjectName(QStringLiteral("TT22Canvas"));
    page_layout->addWidget(canvas_);
    column->addWidget(page_frame, 1);
    column->addSpacing(10);

    // The hits of the other chapters, shown only while there are some.
    other_box_ = new QWidget;
    auto* other_column = new QVBoxLayout(other_box_);
    other_column->setContentsMargins(0, 0, 0, 10);
    other_column->setSpacing(4);
    other_title_ = styled_label(QString(), "TT22.TLabel");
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
    bottom->addWidget(styled_label(QStringLiteral("Zoom:"), "TT22.TLabel"));
    bottom->addSpacing(6);
    bottom->addWidget(flat_button(
        QStringLiteral("\u2212"), false, [this] { set_zoom(pdf::zoom_out(zoom_)); }, 4,
        QStringLiteral("Thu nhỏ")));
    bottom->addSpacing(4);
    bottom->addWidget(flat_button(
        QStringLiteral("+"), true, [this] { set_zoom(pdf::zoom_in(zoom_)); }, 4,
        QStringLiteral("Phóng to")));
    bottom->addSpacing(6);
    bottom->addWidget(
        flat_button(QStringLiteral("130%"), false, [this] { set_zoom(default_zoom_); }));
    bottom->addSpacing(10);
    zoom_label_ = styled_label(pdf::zoom_text(zoom_), "TT22.TLabel");
    bottom->addWidget(zoom_label_);
    bottom->addSpacing(10);
    status_ = styled_label(QString(), "TT22Status.TLabel");
    status_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bottom->addWidget(status_, 1);
    column->addLayout(bottom);
    return main;
}

// ---- Keys and wheels -----------------------------------------------------------------

void TT22Window::_bind_keys() {
    const auto bind = [this](const QKeySequence& keys, std::function<void()> action) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [action = std::move(action)] { action(); });
    };
    bind(QKeySequence(Qt::Key_Escape), [this] { _close_window(); });
    bind(QKeySequence(Qt::CTRL | Qt::Key_Plus), [this] { set_zoom(pdf::zoom_in(zoom_)); });
    bind(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { set_zoom(pdf::zoom_in(zoom_)); });
    bind(QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { set_zoom(pdf::zoom_out(zoom_)); });
    bind(QKeySequence(Qt::Key_F3), [this] { jump_hit(+1); });
    bind(QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { jump_hit(-1); });
    bind(QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] { open_next_chapter(+1); });
    bind(QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] { open_next_chapter(-1); });
    // The search field keeps Home and End for its own text.
    for (const QKeyCombination keys : {QKeyCombination(Qt::Key_Home), Qt::CTRL | Qt::Key_Home})
        bind(QKeySequence(keys), [this] { go_to_chapter_end(false); });
    for (const QKeyCombination keys : {QKeyCombination(Qt::Key_End), Qt::CTRL | Qt::Key_End})
        bind(QKeySequence(keys), [this] { go_to_chapter_end(true); });
    app_hook_ = new EventHook(this, [this](QObject* o, QEvent* e) {
        return _swallow_keypad_zoom(o, e) || _app_wheel(o, e);
    });
    qApp->installEventFilter(app_hook_);
}

void TT22Window::_remove_app_hooks() {
    if (app_hook_ != nullptr && qApp != nullptr)
        qApp->removeEventFilter(app_hook_);
    delete app_hook_;
    app_hook_ = nullptr;
}

bool TT22Window::_swallow_keypad_zoom(QObject* receiver, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!key->modifiers().testFlag(Qt::KeypadModifier) ||
        !key->modifiers().testFlag(Qt::ControlModifier) ||
        (key->key() != Qt::Key_Plus && key->key() != Qt::Key_Minus && key->key() != Qt::Key_Equal))
        return false;
    auto* target = qobject_cast<QWidget*>(receiver);
    if (target == nullptr || target->window() != this)
        return false;
    // An accepted override keeps every shortcut from the key; on a real X server the key
    // maps offer Ctrl with the main key too, which a keypad shortcut does not outrank.
    event->accept();
    return true;
}

bool TT22Window::_app_wheel(QObject* receiver, QEvent* event) {
    if (event->type() != QEvent::Wheel || redelivering_)
        return false;
    auto* target = qobject_cast<QWidget*>(receiver);
    if (target == nullptr)
        return false;
    auto* wheel = static_cast<QWheelEvent*>(event);

    // The widgets under the pointer see the event first, as Qt would hand it up to the
    // window; only when none of them takes it do the pages scroll. A synthesised event
    // goes to its receiver only, as in Qt.
    bool taken = false;
    const QPointer<TT22Window> self(this);
    redelivering_ = true;
    for (QWidget* w = target; w != nullptr; w = w->parentWidget()) {
        QWheelEvent copy(w->mapFromGlobal(wheel->globalPosition()), wheel->globalPosition(),
                         wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                         wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source(),
                         wheel->pointingDevice());
        copy.setTimestamp(wheel->timestamp());
        copy.setAccepted(true);
        const QPointer<QWidget> guard(w);
        const bool handled = QCoreApplication::sendEvent(w, &copy);
        if (self.isNull())
            return true;
        if (handled && copy.isAccepted()) {
            taken = true;
            break;
        }
        if (guard.isNull() || !wheel->spontaneous() || w->isWindow() ||
            w->testAttribute(Qt::WA_NoMousePropagation))
            break;
    }
    redelivering_ = false;

    if (!taken) {
        const QPoint delta = wheel->angleDelta();
        if (wheel->modifiers().testFlag(Qt::ShiftModifier))
            _on_shiftwheel(delta.y() != 0 ? delta.y() : delta.x());
        else if (delta.y() == 0 && delta.x() != 0)
            _on_shiftwheel(delta.x());
        else
            _on_mousewheel(delta.y());
    }
    event->accept();
    return true;
}

void TT22Window::_on_mousewheel(int delta) {
    if (const int units = vertical_wheel_.feed(delta); units != 0)
        canvas_->scroll_by_units(units, Qt::Vertical);
}

void TT22Window::_on_shiftwheel(int delta) {
    if (const int units = horizontal_wheel_.feed(delta); units != 0)
        canvas_->scroll_by_units(units, Qt::Horizontal);
}

bool TT22Window::_chapter_mousewheel(QEvent* event) {
    if (event->type() != QEvent::Wheel)
        return false;
    const auto* wheel = static_cast<QWheelEvent*>(event);
    const int units = pdf::chapter_wheel_units(wheel->angleDelta().y());
    _scroll_chapters_to(chapter_canvas_->verticalScrollBar()->value() +
                        units * CHAPTER_SCROLL_STEP);
    event->accept();
    return true;
}

void TT22Window::_scroll_chapters_to(int y) {
    QScrollBar* bar = chapter_canvas_->verticalScrollBar();
    bar->setValue(std::clamp(round_to_step(y), 0, bar->maximum()));
}

void TT22Window::_sync_chapter_scrollbar() {
    const QScrollBar* bar = chapter_canvas_->verticalScrollBar();
    const double total = std::max(1, bar->maximum() + bar->pageStep());
    chapter_scrollbar_->set(bar->value() / total, (bar->value() + bar->pageStep()) / total);
}

void TT22Window::_scroll_card_into_view(RoundedChapterCard* card) {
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

void TT22Window::_bring_card_to_top(RoundedChapterCard* card) {
    // Pending layout first, so the card's position is its final one.
    if (QLayout* l = chapter_inner_->layout())
        l->activate();
    const double fraction = std::clamp(
        card->y() / static_cast<double>(std::max(1, chapter_inner_->height())), 0.0, 1.0);
    const QScrollBar* bar = chapter_canvas_->verticalScrollBar();
    _scroll_chapters_to(round_to_step(fraction * (bar->maximum() + bar->pageStep())));
}

void TT22Window::closeEvent(QCloseEvent* event) {
    _remove_app_hooks();
    event->accept();
}

void TT22Window::_close_window() {
    _remove_app_hooks();
    close();
}

// ---- Chapters, pages and zoom --------------------------------------------------------

void TT22Window::load_chapter_by_display(const QString& name) {
    const auto it = chapter_map_.constFind(name);
    if (it == chapter_map_.constEnd())
        return;
    chapter_var_ = name;
    current_chapter_label_->setText(name);
    current_chapter_label_->setToolTip(name);
    for (const auto& [card_name, card] : chapter_buttons_)
        card->set_selected(card_name == name);
    if (const auto card = chapter_buttons_.find(name); card != chapter_buttons_.end())
        _bring_card_to_top(card->second);

    std::unique_ptr<pdf::PdfDocument> opened;
    try {
        if (!pdf_context_)
            pdf_context_ = pdf::new_pdf_context();
        opened = std::make_unique<pdf::PdfDocument>(_read_pdf_bytes(it.value()), pdf_context_);
    } catch (const std::exception& e) {
        ui_kit::show_error(this, QStringLiteral("Lỗi mở PDF"),
                          QStringLiteral("Không mở được PDF.\n") + QString::fromUtf8(e.what()));
        return;
    }
    // The view moves to the new document before the old one is released.
    canvas_->set_document(opened.get(), default_zoom_);
    doc_.swap(opened);
    opened.reset();

    zoom_ = default_zoom_;
    zoom_label_->setText(pdf::zoom_text(zoom_));
    clear_search(false);
    _layout_pages();
}

void TT22Window::open_next_chapter(int step) {
    QStringList ordered;
    for (const QString& entry : files_)
        ordered << pdf::pretty_name(entry);
    const qsizetype at = ordered.indexOf(chapter_var_) + step;
    if (at >= 0 && at < ordered.size())
        load_chapter_by_display(ordered[at]);
}

void TT22Window::go_to_chapter_end(bool end) {
    if (!doc_)
        return;
    const QPoint now = canvas_->offset();
    canvas_->set_offset(QPoint(now.x(), end ? canvas_->verticalScrollBar()->maximum() : 0));
}

void TT22Window::_layout_pages() {
    if (!doc_)
        return;
    canvas_->set_zoom(zoom_);
    _draw_highlights();
    _update_status();
}

void TT22Window::set_zoom(double zoom) {
    if (!doc_ || std::isnan(zoom))
        return;
    zoom_ = pdf::clamp_zoom(zoom);
    zoom_label_->setText(pdf::zoom_text(zoom_));
    _layout_pages();
    if (!hits_.empty() && hit_pos_ >= 0 && hit_pos_ < static_cast<int>(hits_.size()))
        _scroll_to_hit(hit_pos_);
}

void TT22Window::_update_status() {
    if (!doc_) {
        status_->clear();
        return;
    }
    status_->setText(pdf::status_text(ui_kit::OWNER_NOTICE, doc_->page_count(), zoom_, search_query_,
                                 static_cast<int>(hits_.size()), hit_pos_,
                                 static_cast<int>(other_hits_.size()), other_chapter_count_));
}

// ---- Search --------------------------------------------------------------------------

void TT22Window::clear_search(bool reset_entry) {
    search_query_.clear();
    hits_.clear();
    hit_pos_ = -1;
    other_hits_.clear();
    other_chapter_count_ = 0;
    _show_other_hits();
    _draw_highlights();
    if (reset_entry)
        q_entry_->clear();
    _update_status();
}

void TT22Window::search() {
    if (!doc_)
        return;
    const QString query = q_entry_->text().trimmed();
    clear_search(false);
    if (query.isEmpty())
        return;
    search_query_ = query;
    std::vector<SearchHit> found;
    try {
        for (pdf::ChapterMatch& m : search_chapter(_pages_of(chapter_map_.value(chapter_var_)), query))
            found.push_back({m.page, std::move(m.match.rects)});
    } catch (const std::exception& e) {
        ui_kit::show_error(this, QStringLiteral("Lỗi tìm kiếm"),
                          QStringLiteral("Tìm kiếm lỗi.\n") + QString::fromUtf8(e.what()));
        _update_status();
        return;
    }
    hits_ = std::move(found);
    hit_pos_ = hits_.empty() ? -1 : 0;
    _search_other_chapters(query);
    _draw_highlights();
    _update_status();
    if (!hits_.empty())
        _scroll_to_hit(0);
}

const pdf::ChapterPages& TT22Window::_pages_of(const QString& entry) {
    if (const pdf::ChapterPages* kept = texts_.find(entry))
        return *kept;
    if (doc_ && entry == chapter_map_.value(chapter_var_))
        return texts_.pages(entry, *doc_);
    if (!pdf_context_)
        pdf_context_ = pdf::new_pdf_context();
    const pdf::PdfDocument other(_read_pdf_bytes(entry), pdf_context_);
    return texts_.pages(entry, other);
}

void TT22Window::_search_other_chapters(const QString& query) {
    other_hits_.clear();
    std::set<QString> chapters;
    // The chapters not searched before are read here and extracted all at once.
    std::vector<pdf::ChapterBytes> unread;
    for (const QString& entry : files_) {
        if (texts_.peek(entry) != nullptr || unreadable_.count(entry) != 0)
            continue;
        try {
            unread.push_back({entry, _read_pdf_bytes(entry)});
        } catch (const std::exception&) {
            // A damaged entry says so when its chapter is opened; here it has no hit.
            unreadable_.insert(entry);
        }
    }
    for (const QString& entry : texts_.fill(unread))
        unreadable_.insert(entry);
    for (const QString& entry : files_) {
        const QString name = pdf::pretty_name(entry);
        if (name == chapter_var_ || unreadable_.count(entry) != 0)
            continue;
        try {
            const pdf::ChapterPages& pages = _pages_of(entry);
            int index = 0;
            for (const pdf::ChapterMatch& m : search_chapter(pages, query)) {
                other_hits_.push_back(
                    {name, m.page, index++,
                     match_context(pages[static_cast<std::size_t>(m.page)], m.match)});
                chapters.insert(name);
            }
        } catch (const std::exception&) {
            unreadable_.insert(entry);
        }
    }
    other_chapter_count_ = static_cast<int>(chapters.size());
    _show_other_hits();
}

void TT22Window::_show_other_hits() {
    if (other_list_ == nullptr)
        return;
    other_list_->clear();
    for (const OtherChapterHit& hit : other_hits_) {
        const int number = chapter_number(hit.chapter);
        const QString where = number > 0 ? QStringLiteral("Chương %1").arg(number) : hit.chapter;
        auto* item = new QListWidgetItem(
            QStringLiteral("%1 · trang %2 · %3").arg(where).arg(hit.page + 1).arg(hit.context),
            other_list_);
        item->setToolTip(hit.chapter);
    }
    other_title_->setText(
        QStringLiteral("Ở các chương khác: %1 kết quả (&K)").arg(other_hits_.size()));
    other_box_->setVisible(!other_hits_.empty());
    // The page view's new height now, so that a hit is centred in the view it will have.
    if (QLayout* l = layout())
        l->activate();
}

void TT22Window::open_other_hit(int index) {
    if (index < 0 || index >= static_cast<int>(other_hits_.size()))
        return;
    const OtherChapterHit hit = other_hits_[static_cast<std::size_t>(index)];
    const QString query = search_query_;
    load_chapter_by_display(hit.chapter);
    if (chapter_var_ != hit.chapter)
        return;
    q_entry_->setText(query);
    search();
    if (hit.index < static_cast<int>(hits_.size())) {
        hit_pos_ = hit.index;
        _draw_highlights();
        _update_status();
        _scroll_to_hit(hit_pos_);
    }
}

bool TT22Window::show_passage(int chapter, int page, const QString& text, const QString& code) {
    QString name;
    for (const QString& entry : files_)
        if (chapter_number(pdf::pretty_name(entry)) == chapter)
            name = pdf::pretty_name(entry);
    if (name.isEmpty())
        return false;
    load_chapter_by_display(name);
    if (chapter_var_ != name || !doc_)
        return false;
    clear_search(false);
    page = std::clamp(page, 0, doc_->page_count() - 1);
    // The row's whole text where it fits on the page, else its longest opening that is
    // still found there (a row may run on to the next page).
    QStringList words = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::vector<pdf::PageMatch> found;
    try {
        const pdf::PreparedPage& prepared =
            _pages_of(chapter_map_.value(name))[static_cast<std::size_t>(page)];
        const qsizetype fewest = std::min<qsizetype>(2, words.size());
        while (words.size() >= fewest && !words.isEmpty() && found.empty()) {
            found = pdf::search_prepared(prepared, words.join(QLatin1Char(' ')));
            words.removeLast();
        }
        if (const int row = pdf::match_in_row_of(prepared, found, pdf::printed_code(code)); row >= 0) {
            std::vector<pdf::PageMatch> one{std::move(found[static_cast<std::size_t>(row)])};
            one.front().rects = pdf::row_rects(prepared, one.front().rects);
            found = std::move(one);
        }
    } catch (const std::exception&) {
        found.clear();
    }
    if (found.empty()) {
        canvas_->set_offset(QPoint(canvas_->offset().x(), canvas_->layout().page_rect(page).top()));
        _update_status();
        return true;
    }
    hits_ = {SearchHit{page, std::move(found.front().rects)}};
    hit_pos_ = 0;
    _draw_highlights();
    _update_status();
    _scroll_to_hit(0);
    return true;
}

void TT22Window::set_lookup_opener(std::function<void()> open) {
    lookup_opener_ = std::move(open);
    lookup_button_->setVisible(static_cast<bool>(lookup_opener_));
}

void TT22Window::jump_hit(int step) {
    if (hits_.empty())
        return;
    const int n = static_cast<int>(hits_.size());
    hit_pos_ = ((hit_pos_ + step) % n + n) % n;
    _draw_highlights();
    _update_status();
    _scroll_to_hit(hit_pos_);
}

void TT22Window::_draw_highlights() {
    canvas_->set_hits(&hits_, hit_pos_);
}

void TT22Window::_scroll_to_hit(int index) {
    if (index < 0 || index >= static_cast<int>(hits_.size()))
        return;
    canvas_->centre_hit(hits_[static_cast<std::size_t>(index)]);
}

} // namespace viewer
