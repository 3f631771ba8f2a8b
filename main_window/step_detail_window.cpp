#include "main_window/step_detail_window.h"

#include <QClipboard>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

#include "main_window/step_rows.h"
#include "report/working.h"
#include "ui_kit/accessibility.h"
#include "imaging/fonts.h"
#include "ui_kit/theme.h"
#include "files/resource_paths.h"
#include "ui_kit/screen_fit.h"
#include "ui_kit/wrap_label.h"
#include "ui_kit/window_icon.h"

namespace main_window {

namespace {

constexpr const char* HEADER_BG = "#0ea5e9";
constexpr const char* CLOSE_ACTIVE_BG = "#0284c7";
constexpr const char* DIVIDER = "#e5e7eb";
constexpr int SIDE = 18;
constexpr int NOTE_WRAP = 820;
constexpr int ROW_WRAP = 760;

QString window_style_sheet() {
    using namespace ui_kit::theme;
    return QStringLiteral(
               "#stepDetailWindow { background: %1; }"
               "#stepHeader { background: %2; }"
               "#stepHeaderTitle { color: white; }"
               "#stepNote { color: %3; background: %1; }"
               "#stepListArea { background: %4; border: 1px solid %5; }"
               "#stepListFrame { background: %4; }"
               "#stepDivider { background: %6; border: none; }"
               "#stepClose, #stepCopy { background: %2; color: white; border: none;"
               " padding: 7px 18px; %8 }"
               "#stepClose:hover, #stepClose:pressed, #stepCopy:hover, #stepCopy:pressed"
               " { background: %7; color: white; }"
               "#stepNotes { color: #9a3412; background: #fff7ed; border: 1px solid #fdba74;"
               " padding: 8px 12px; }")
        .arg(QLatin1String(COL_PAGE), QLatin1String(HEADER_BG), QLatin1String(COL_BLUE_DARK),
             QLatin1String(COL_WHITE), QLatin1String(COL_BORDER), QLatin1String(DIVIDER),
             QLatin1String(CLOSE_ACTIVE_BG), imaging::css_font(11, true));
}

} // namespace

StepDetailWindow::StepDetailWindow(QWidget* owner, const engine::Combination& combination,
                                   const StepCitations& citations, bool tren_ho_so)
    : QWidget(owner, Qt::Window)
    , _combination(combination)
    , _citations(citations)
    , _tren_ho_so(tren_ho_so) {
    ui_kit::expose_as_frame(this);
    ui_kit::apply_window_icon(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_StyledBackground);
    setObjectName(QStringLiteral("stepDetailWindow"));
    setWindowTitle(QStringLiteral("Chi Tiết Cộng Thương Tích"));
    ui_kit::fit_to_screen(this, {880, 600}, {760, 460});
    setStyleSheet(window_style_sheet());

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("stepHeader"));
    auto* header_layout = new QHBoxLayout(header);
    header_layout->setContentsMargins(SIDE, 12, SIDE, 12);
    auto* title = new QLabel(QStringLiteral("CHI TIẾT CỘNG THƯƠNG TÍCH"), header);
    title->setObjectName(QStringLiteral("stepHeaderTitle"));
    title->setFont(imaging::ui_font(16, true));
    header_layout->addWidget(title);
    header_layout->addStretch(1);
    root->addWidget(header);

    auto* note = new ui_kit::WrapLabel(
        QStringLiteral("Mỗi dòng là một phép tính. Sau mỗi bước chỉ lấy 2 chữ số thập phân, "
                       "không làm tròn."),
        NOTE_WRAP, this);
    note->setObjectName(QStringLiteral("stepNote"));
    note->setFont(imaging::ui_font(11, true));
    auto* note_layout = new QHBoxLayout;
    note_layout->setContentsMargins(SIDE, 12, SIDE, 8);
    note_layout->addWidget(note, 0, Qt::AlignHCenter);
    root->addLayout(note_layout);

    _scroll = new QScrollArea(this);
    _scroll->setObjectName(QStringLiteral("stepListArea"));
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    _scroll->setFocusPolicy(Qt::NoFocus);
    // The style's own light colours: a dark desktop palette would darken the bar alone.
    _scroll->verticalScrollBar()->setPalette(_scroll->style()->standardPalette());
    _list_frame = new QWidget;
    _list_frame->setObjectName(QStringLiteral("stepListFrame"));
    _list_frame->setAttribute(Qt::WA_StyledBackground);
    _list_layout = new QVBoxLayout(_list_frame);
    _list_layout->setContentsMargins(0, 0, 0, 0);
    _list_layout->setSpacing(0);
    for (const StepRow& row : step_rows(combination, citations))
        _add_row(_list_frame, row.text, row.bold, row.fg, row.bg);
    _list_layout->addStretch(1);
    _scroll->setWidget(_list_frame);
    auto* list_layout = new QHBoxLayout;
    list_layout->setContentsMargins(SIDE, 0, SIDE, 14);
    list_layout->addWidget(_scroll);
    root->addLayout(list_layout, 1);

    const QStringList notes = report::rule_notes(combination, tren_ho_so);
    _notes_label = new ui_kit::WrapLabel(notes.join(QLatin1Char('\n')), NOTE_WRAP, this);
    _notes_label->setObjectName(QStringLiteral("stepNotes"));
    _notes_label->setFont(imaging::ui_font(11, true));
    _notes_label->setAccessibleName(QStringLiteral("Lưu ý về cách tính"));
    _notes_label->setVisible(!notes.isEmpty());
    auto* notes_layout = new QHBoxLayout;
    notes_layout->setContentsMargins(SIDE, 0, SIDE, 10);
    notes_layout->addWidget(_notes_label, 1);
    root->addLayout(notes_layout);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(SIDE, 0, SIDE, 14);
    bottom->addStretch(1);
    _copy_button = new QPushButton(QStringLiteral("Sao chép"), this);
    _copy_button->setObjectName(QStringLiteral("stepCopy"));
    _copy_button->setFlat(true);
    _copy_button->setCursor(Qt::PointingHandCursor);
    _copy_button->setToolTip(QStringLiteral("Sao chép cách tính (Ctrl+C)"));
    _copy_button->setAccessibleName(QStringLiteral("Sao chép cách tính"));
    connect(_copy_button, &QPushButton::clicked, this, &StepDetailWindow::copy_working);
    auto* copy_shortcut = new QShortcut(QKeySequence::Copy, this);
    connect(copy_shortcut, &QShortcut::activated, this, &StepDetailWindow::copy_working);
    bottom->addWidget(_copy_button);
    bottom->addSpacing(10);
    _close_button = new QPushButton(QStringLiteral("Đóng"), this);
    _close_button->setObjectName(QStringLiteral("stepClose"));
    _close_button->setFlat(true);
    _close_button->setCursor(Qt::PointingHandCursor);
    connect(_close_button, &QPushButton::clicked, this, &QWidget::close);
    bottom->addWidget(_close_button);
    root->addLayout(bottom);

    _install_wheel_filter();
}

void StepDetailWindow::_add_row(QWidget* list_frame, const QString& text, bool bold,
                                const QString& fg, const QString& bg) {
    auto* row = new QFrame(list_frame);
    row->setObjectName(QStringLiteral("stepRow"));
    row->setStyleSheet(
        QStringLiteral("QFrame { background: %1; border: none; } QLabel { color: %2; }")
            .arg(bg, fg));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 10, 16, 10);
    auto* label = new ui_kit::WrapLabel(text, ROW_WRAP, row);
    label->setObjectName(QStringLiteral("stepRowText"));
    label->setFont(imaging::ui_font(11, bold));
    layout->addWidget(label, 0, Qt::AlignLeft | Qt::AlignVCenter);
    layout->addStretch(1);
    _list_layout->addWidget(row);
    _row_labels.append(label);
    _add_divider(list_frame);
}

void StepDetailWindow::_add_divider(QWidget* list_frame) {
    auto* holder = new QWidget(list_frame);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(16, 0, 16, 0);
    auto* line = new QFrame(holder);
    line->setObjectName(QStringLiteral("stepDivider"));
    line->setFixedHeight(1);
    layout->addWidget(line);
    _list_layout->addWidget(holder);
}

void StepDetailWindow::copy_working() const {
    auto* mime = new QMimeData;
    mime->setText(report::working_text(_combination, _citations, _tren_ho_so));
    mime->setHtml(report::working_html(_combination, _citations, _tren_ho_so));
    QGuiApplication::clipboard()->setMimeData(mime);
}

QStringList StepDetailWindow::row_texts() const {
    QStringList texts;
    for (const QLabel* label : _row_labels)
        texts << label->text();
    return texts;
}

int StepDetailWindow::scroll_unit() const {
    return std::max(1, _scroll->viewport()->height() / 10);
}

void StepDetailWindow::_install_wheel_filter() {
    // The wheel scrolls the list wherever over the window it turns.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

void StepDetailWindow::_scroll_units(int units) {
    QScrollBar* bar = _scroll->verticalScrollBar();
    // Wide product: a freak delta times a tall view's unit must not overflow.
    const long long target =
        static_cast<long long>(bar->value()) - static_cast<long long>(units) * scroll_unit();
    bar->setValue(static_cast<int>(std::clamp<long long>(target, bar->minimum(), bar->maximum())));
}

bool StepDetailWindow::_scroll_by_key(const QKeyEvent* key) {
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    QScrollBar* bar = _scroll->verticalScrollBar();
    switch (key->key()) {
    case Qt::Key_Up:
        _scroll_units(1);
        return true;
    case Qt::Key_Down:
        _scroll_units(-1);
        return true;
    case Qt::Key_PageUp:
        bar->setValue(bar->value() - std::max(1, _scroll->viewport()->height()));
        return true;
    case Qt::Key_PageDown:
        bar->setValue(bar->value() + std::max(1, _scroll->viewport()->height()));
        return true;
    case Qt::Key_Home:
        bar->setValue(bar->minimum());
        return true;
    case Qt::Key_End:
        bar->setValue(bar->maximum());
        return true;
    default:
        return false;
    }
}

bool StepDetailWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const int units = _wheel.add(wheel->angleDelta().y());
        if (units != 0)
            _scroll_units(units);
        wheel->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress && _scroll_by_key(static_cast<QKeyEvent*>(event)))
        return true;
    if (watched == _scroll->viewport() && event->type() == QEvent::Resize)
        _scroll->verticalScrollBar()->setSingleStep(scroll_unit());
    return QWidget::eventFilter(watched, event);
}

} // namespace main_window
