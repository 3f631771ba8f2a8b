/*
 * Shows the working of one combination as a scrolling list of rows, with the final result, notes
 * and, on rows tied to a grid field, the injury's description and a button to edit it.
 * show_combination takes a snapshot and writes it into a pool of row widgets that grows but never
 * shrinks. follow_case attaches the live model, whose signals refresh only the descriptions and
 * their buttons. It has to come before show_combination, which records each field's text to tell
 * later whether the row still matches. An event filter on the window and its children turns wheel
 * and keys into scrolling.
 */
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

#include "case_model/case_model.h"
#include "main_window/injury_notes_dialog.h"
#include "main_window/step_rows.h"
#include "report/working.h"
#include "imaging/fonts.h"
#include "ui_kit/accessibility.h"
#include "ui_kit/theme.h"
#include "ui_kit/window_setup.h"
#include "files/resource_paths.h"
#include "ui_kit/wrap_label.h"

namespace main_window {

namespace {

constexpr const char* HEADER_BG = ui_kit::theme::STEP_HEADER_BG;
constexpr const char* CLOSE_ACTIVE_BG = ui_kit::theme::STEP_CLOSE_ACTIVE_BG;
constexpr const char* DIVIDER = ui_kit::theme::STEP_DIVIDER;
constexpr int SIDE = 18;
constexpr int NOTE_WRAP = 820;
constexpr int ROW_WRAP = 760;

QString window_style_sheet() {
    using namespace ui_kit::theme;
    // Each arg call fills the lowest-numbered places still left: the first takes %1 to %9, the
    // second %10 to %12, so a new value must keep to that order. %8 is a whole font declaration,
    // not a colour. On focus the edit button's padding gives up the pixel its border takes (2px
    // 4px becomes 1px 3px), so its size stays the same.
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
               "#stepNotes { color: %9; background: %10; border: 1px solid %11;"
               " padding: 8px 12px; }"
               "#stepRowDescription { color: %12; }"
               "#stepEditDescription { color: %3; background: transparent; border: none;"
               " text-decoration: underline; padding: 2px 4px; }"
               "#stepEditDescription:focus { border: 1px dotted %3; padding: 1px 3px; }"
               "#stepEditDescription:disabled { color: %12; text-decoration: none; }")
        .arg(QLatin1String(COL_PAGE), QLatin1String(HEADER_BG), QLatin1String(COL_BLUE_DARK),
             QLatin1String(COL_WHITE), QLatin1String(COL_BORDER), QLatin1String(DIVIDER),
             QLatin1String(CLOSE_ACTIVE_BG), imaging::css_font(11, true),
             QLatin1String(STEP_NOTES_FG))
        .arg(QLatin1String(STEP_NOTES_BG), QLatin1String(STEP_NOTES_BORDER),
             QLatin1String(COL_MUTED));
}

} // namespace

// Builds the fixed parts once and lets show_combination fill them; a later combination goes
// through that method again and reuses the same widgets.
StepDetailWindow::StepDetailWindow(QWidget* owner, const engine::Combination& combination,
                                   const StepCitations& citations, bool on_records)
    : QWidget(owner, Qt::Window)
    {
    ui_kit::set_up_window(this, {QStringLiteral("Chi Tiết Cộng Thương Tích"),
                                 QStringLiteral("stepDetailWindow"), {880, 600}, {760, 460}});
    // Kept and hidden on close: see the header.
    setAttribute(Qt::WA_DeleteOnClose, false);
    ui_kit::release_pixels_when_hidden(this);
    // Needed for a custom QWidget to paint the background its style sheet gives it.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(window_style_sheet());

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto* header = new QFrame(this);
    // The object names tie the widgets to the # rules in window_style_sheet; a name changed in one
    // place only loses its styling.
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

    result_label_ = new ui_kit::WrapLabel(QString(), NOTE_WRAP, this);
    result_label_->setObjectName(QStringLiteral("stepResult"));
    result_label_->setFont(imaging::ui_font(13, true));
    result_label_->setAccessibleName(QStringLiteral("Kết quả cuối cùng"));
    auto* result_layout = new QHBoxLayout;
    result_layout->setContentsMargins(SIDE, 0, SIDE, 8);
    result_layout->addWidget(result_label_, 1);
    root->addLayout(result_layout);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("stepListArea"));
    // The list takes the viewport's width, since there is no horizontal bar to reach anything
    // wider. The vertical bar always shows, so that width is the same for short and long lists.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Neither Tab nor a click stops on the list itself; the event filter takes the scrolling keys
    // wherever the focus is in the window.
    scroll_->setFocusPolicy(Qt::NoFocus);
    // The style's own light colours: a dark desktop palette would darken the bar alone.
    scroll_->verticalScrollBar()->setPalette(scroll_->style()->standardPalette());
    // Made without a parent because setWidget below makes the scroll area its owner.
    list_frame_ = new QWidget;
    list_frame_->setObjectName(QStringLiteral("stepListFrame"));
    list_frame_->setAttribute(Qt::WA_StyledBackground);
    list_layout_ = new QVBoxLayout(list_frame_);
    list_layout_->setContentsMargins(0, 0, 0, 0);
    list_layout_->setSpacing(0);
    // Takes up the spare height so that a short list stays at the top. It must remain the last
    // item, as row_at counts back from the end to insert before it.
    list_layout_->addStretch(1);
    scroll_->setWidget(list_frame_);
    auto* list_layout = new QHBoxLayout;
    list_layout->setContentsMargins(SIDE, 0, SIDE, 14);
    list_layout->addWidget(scroll_);
    root->addLayout(list_layout, 1);

    notes_label_ = new ui_kit::WrapLabel(QString(), NOTE_WRAP, this);
    notes_label_->setObjectName(QStringLiteral("stepNotes"));
    notes_label_->setFont(imaging::ui_font(11, true));
    ui_kit::name_by_text(notes_label_, QStringLiteral("Lưu ý về cách tính"));
    auto* notes_layout = new QHBoxLayout;
    notes_layout->setContentsMargins(SIDE, 0, SIDE, 10);
    notes_layout->addWidget(notes_label_, 1);
    root->addLayout(notes_layout);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(SIDE, 0, SIDE, 14);
    bottom->addStretch(1);
    copy_button_ = new QPushButton(QStringLiteral("Sao chép"), this);
    copy_button_->setObjectName(QStringLiteral("stepCopy"));
    copy_button_->setFlat(true);
    copy_button_->setCursor(Qt::PointingHandCursor);
    copy_button_->setToolTip(QStringLiteral("Sao chép cách tính (Ctrl+C)"));
    copy_button_->setAccessibleName(QStringLiteral("Sao chép cách tính"));
    connect(copy_button_, &QPushButton::clicked, this, &StepDetailWindow::copy_working);
    // A QShortcut answers in its whole window by default, so the keys work without the focus being
    // on the button.
    auto* copy_shortcut = new QShortcut(QKeySequence::Copy, this);
    connect(copy_shortcut, &QShortcut::activated, this, &StepDetailWindow::copy_working);
    bottom->addWidget(copy_button_);
    bottom->addSpacing(10);
    close_button_ = new QPushButton(QStringLiteral("Đóng"), this);
    close_button_->setObjectName(QStringLiteral("stepClose"));
    close_button_->setFlat(true);
    close_button_->setCursor(Qt::PointingHandCursor);
    connect(close_button_, &QPushButton::clicked, this, &QWidget::close);
    bottom->addWidget(close_button_);
    root->addLayout(bottom);

    // Has to come last: it writes to the labels and the list made above, and row_at puts its
    // buttons in tab order with the two bottom ones.
    show_combination(combination, citations, on_records);
}

// Replaces everything shown with a new snapshot. `fields` gives, for each value of the combination
// in step order, the index of the grid field it came from.
void StepDetailWindow::show_combination(const engine::Combination& combination,
                                        const StepCitations& citations, bool on_records,
                                        const std::vector<int>& fields) {
    // Kept so that copying gives the working on show, even when the case has changed since.
    combination_ = combination;
    citations_ = citations;
    on_records_ = on_records;
    const std::vector<StepRow> rows = step_rows(combination, citations);
    const int count = static_cast<int>(rows.size());
    for (int i = 0; i < count; ++i) {
        const StepRow& content = rows[static_cast<std::size_t>(i)];
        Row& row = row_at(i);
        // QLabel is a subclass of QFrame, so the first rule gives the labels the row's background
        // too.
        row.frame->setStyleSheet(
            QStringLiteral("QFrame { background: %1; border: none; } QLabel { color: %2; }")
                .arg(content.bg, content.fg));
        row.label->setFont(imaging::ui_font(11, content.bold));
        row.label->setText(content.text);
        // Step n belongs to value n - 1: with fields {0, 3}, step 2 gives field 3. For step 0 the
        // cast wraps to a huge number, but step > 0 is tested first, so it is never used as an
        // index. Such a row, or a step past the end of the list, gets -1 and has no description
        // line.
        const auto value = static_cast<std::size_t>(content.step - 1);
        row.field = content.step > 0 && value < fields.size() ? fields[value] : -1;
        // The text as it is now marks which injury the row stands for; show_descriptions compares
        // the live text with it.
        row.text = row.field >= 0 && model_ != nullptr ? model_->text(row.field) : QString();
        row.frame->show();
        row.divider->show();
    }
    // Rows left over from a longer combination are hidden and kept for reuse: after 7 rows, a case
    // with 3 hides those at indexes 3 to 6.
    for (int i = count; i < static_cast<int>(rows_.size()); ++i) {
        rows_[static_cast<std::size_t>(i)].frame->hide();
        rows_[static_cast<std::size_t>(i)].divider->hide();
    }
    // Set before show_descriptions, which reads it to tell the rows in use from the leftover ones.
    shown_rows_ = count;
    show_descriptions();

    // Without steps there is no final result, so the label is emptied and hidden instead of
    // keeping the last one.
    result_label_->setText(combination.steps.empty() ? QString()
                                                     : final_result_text(combination));
    result_label_->setVisible(!combination.steps.empty());
    const bool conflict = conflicts_with_below_100(combination);
    result_label_->setStyleSheet(
        QStringLiteral("color: %1;")
            .arg(QLatin1String(conflict ? ui_kit::theme::STEP_CONFLICT_FG
                                        : ui_kit::theme::COL_BLUE_DARK)));
    const QStringList notes = step_notes(combination, on_records);
    notes_label_->setText(notes.join(QLatin1Char('\n')));
    notes_label_->setVisible(!notes.isEmpty());
    // A new working starts at its first row, however far the previous one was scrolled.
    scroll_->verticalScrollBar()->setValue(0);
    // Repeated on each call because row_at may just have made widgets that have no filter yet.
    install_wheel_filter();
}

// Returns the row at `index`, first making any that are missing up to it. Hold the reference only
// until the next call, which may grow rows_.
StepDetailWindow::Row& StepDetailWindow::row_at(int index) {
    while (static_cast<int>(rows_.size()) <= index) {
        Row row;
        row.frame = new QFrame(list_frame_);
        row.frame->setObjectName(QStringLiteral("stepRow"));
        auto* layout = new QHBoxLayout(row.frame);
        layout->setContentsMargins(16, 10, 16, 10);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        row.label = new ui_kit::WrapLabel(QString(), ROW_WRAP, row.frame);
        row.label->setObjectName(QStringLiteral("stepRowText"));
        texts->addWidget(row.label, 0, Qt::AlignLeft);
        row.description = new ui_kit::WrapLabel(QString(), ROW_WRAP - 120, row.frame);
        row.description->setObjectName(QStringLiteral("stepRowDescription"));
        // The description is free text from the case, so something like "<b>" in it must show as
        // typed and not be read as markup.
        row.description->setTextFormat(Qt::PlainText);
        row.description->setFont(imaging::ui_font(10));
        row.description->hide();
        texts->addWidget(row.description, 0, Qt::AlignLeft);
        layout->addLayout(texts);
        layout->addStretch(1);
        row.edit = new QPushButton(QStringLiteral("Sửa mô tả…"), row.frame);
        row.edit->setObjectName(QStringLiteral("stepEditDescription"));
        row.edit->setFlat(true);
        row.edit->setCursor(Qt::PointingHandCursor);
        row.edit->setFont(imaging::ui_font(10));
        row.edit->hide();
        layout->addWidget(row.edit, 0, Qt::AlignRight | Qt::AlignVCenter);
        // `row` is a local copied into rows_ below, so the click finds its row by index. It also
        // reads the field the row stands for at that moment, which changes when the row is reused.
        const std::size_t at_row = rows_.size();
        connect(row.edit, &QPushButton::clicked, this, [this, at_row] {
            const Row& clicked = rows_[at_row];
            if (model_ != nullptr && clicked.field >= 0)
                open_injury_notes(*model_, clicked.field, this);
        });
        // The list's buttons come before "Sao chép" and "Đóng".
        QWidget::setTabOrder(row.edit, copy_button_);
        // A new button joins the end of the focus chain, so both bottom buttons are moved behind
        // it every time: after the second row the order is edit 1, edit 2, copy, close.
        QWidget::setTabOrder(copy_button_, close_button_);
        row.divider = make_divider();
        // Before the closing stretch.
        const int at = list_layout_->count() - 1;
        // With two rows present the layout holds four widgets and the stretch, so `at` is 4: the
        // frame goes to 4, the divider to 5 and the stretch moves to 6.
        list_layout_->insertWidget(at, row.frame);
        list_layout_->insertWidget(at + 1, row.divider);
        rows_.push_back(row);
    }
    return rows_[static_cast<std::size_t>(index)];
}

// The line sits in a holder whose side margins match the row's, so it is inset like the texts. The
// holder is what gets shown and hidden.
QWidget* StepDetailWindow::make_divider() {
    auto* holder = new QWidget(list_frame_);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(16, 0, 16, 0);
    auto* line = new QFrame(holder);
    line->setObjectName(QStringLiteral("stepDivider"));
    line->setFixedHeight(1);
    layout->addWidget(line);
    return holder;
}

// Changes the model the descriptions come from; null detaches the window. A row filled while there
// was no model has an empty recorded text, which a filled field does not match, so its button
// stays disabled until the next show_combination.
void StepDetailWindow::follow_case(case_model::CaseModel* model) {
    // Otherwise the old model would go on refreshing the window, and its destruction would clear
    // model_ when that already points to the new one. Following the same model again would also
    // double the connections.
    if (model_ != nullptr)
        disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    if (model_ != nullptr) {
        connect(model_, &case_model::CaseModel::notes_changed, this,
                &StepDetailWindow::show_descriptions);
        connect(model_, &case_model::CaseModel::injury_changed, this,
                &StepDetailWindow::show_descriptions);
        // Only the pointer is cleared: the rows stay as they are until the next refresh, and a
        // click on an edit button does nothing meanwhile.
        connect(model_, &QObject::destroyed, this, [this] { model_ = nullptr; });
    }
    show_descriptions();
}

// Goes through the whole pool, leftover rows included. It also runs on the model's signals, so it
// leaves the recorded field and text of each row alone; updating them here would hide that a field
// was typed over.
void StepDetailWindow::show_descriptions() {
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        Row& row = rows_[static_cast<std::size_t>(i)];
        const bool offered = i < shown_rows_ && row.field >= 0 && model_ != nullptr;
        row.description->setVisible(offered);
        row.edit->setVisible(offered);
        if (!offered)
            continue;
        // A field typed over since the snapshot holds another injury: its line keeps what
        // it showed, and the button waits for the next "Chi Tiết".
        const bool current = model_->text(row.field) == row.text;
        // Compares texts, not edits: a field changed from 12 to 15 disables the button, and one
        // changed back to 12 enables it at the next refresh.
        row.edit->setEnabled(current);
        const QString name = QStringLiteral("Sửa mô tả thương tích %1").arg(row.field + 1);
        row.edit->setAccessibleName(name);
        row.edit->setToolTip(current ? name
                                     : QStringLiteral("Ô %1 đã thay đổi sau khi mở Chi Tiết: "
                                                      "bấm Chi Tiết để xem lại")
                                           .arg(row.field + 1));
        if (!current)
            continue;
        // Line breaks and runs of spaces become single spaces, so the description reads as one
        // paragraph, and one made of blanks alone counts as none.
        const QString description = model_->notes(row.field).description.simplified();
        row.description->setText(description.isEmpty()
                                     ? QStringLiteral("Chưa có mô tả thương tích %1.")
                                           .arg(row.field + 1)
                                     : QStringLiteral("Mô tả: ") + description);
    }
}

// Counts from 1 and only the shown rows tied to a grid field. If the rows have fields -1, 0 and 3,
// ordinal 2 gives the third row. An ordinal below 1 or past the last such row gives null.
const StepDetailWindow::Row* StepDetailWindow::step_line(int ordinal) const {
    int seen = 0;
    for (int i = 0; i < shown_rows_; ++i) {
        const Row& row = rows_[static_cast<std::size_t>(i)];
        if (row.field >= 0 && ++seen == ordinal)
            return &row;
    }
    return nullptr;
}

// The label is returned even while hidden, as it is when no model is followed.
QLabel* StepDetailWindow::description_label(int ordinal) const {
    const Row* row = step_line(ordinal);
    return row != nullptr ? row->description : nullptr;
}

QPushButton* StepDetailWindow::edit_description_button(int ordinal) const {
    const Row* row = step_line(ordinal);
    return row != nullptr ? row->edit : nullptr;
}

// Puts both forms in one clipboard entry, so the program pasted into can take formatted or plain
// text. The clipboard becomes the owner of `mime`, which must not be deleted here.
void StepDetailWindow::copy_working() const {
    auto* mime = new QMimeData;
    mime->setText(report::working_text(combination_, citations_, on_records_));
    mime->setHtml(report::working_html(combination_, citations_, on_records_));
    QGuiApplication::clipboard()->setMimeData(mime);
}

QStringList StepDetailWindow::row_texts() const {
    QStringList texts;
    // Stops at shown_rows_ because the hidden rows still hold the texts of an earlier combination.
    for (int i = 0; i < shown_rows_; ++i)
        texts << rows_[static_cast<std::size_t>(i)].label->text();
    return texts;
}

int StepDetailWindow::scroll_unit() const {
    // A tenth of the visible height: 450 pixels give steps of 45. The minimum of 1 keeps scrolling
    // possible in a view under 10 pixels high.
    return std::max(1, scroll_->viewport()->height() / 10);
}

void StepDetailWindow::install_wheel_filter() {
    // The wheel scrolls the list wherever over the window it turns.
    // Installing twice keeps one filter: Qt moves it to the front.
    installEventFilter(this);
    // An event filter sees only the events of the objects it is installed on; findChildren goes
    // through all levels, so the labels inside the rows are reached too.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

// Positive units go up, the sign Qt gives a wheel turned away from the user: from 200 with a unit
// of 45, one unit leads to 155.
void StepDetailWindow::scroll_units(int units) {
    QScrollBar* bar = scroll_->verticalScrollBar();
    // Wide product: a freak delta times a tall view's unit must not overflow.
    const long long target =
        static_cast<long long>(bar->value()) - static_cast<long long>(units) * scroll_unit();
    // Clamped while still wide, so the value fits an int before the cast.
    bar->setValue(static_cast<int>(std::clamp<long long>(target, bar->minimum(), bar->maximum())));
}

// Returns true when the key was used. Combinations such as Ctrl+Home are left to others, but the
// keypad flag is ignored so that the arrows of the numeric pad work as well.
bool StepDetailWindow::scroll_by_key(const QKeyEvent* key) {
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    QScrollBar* bar = scroll_->verticalScrollBar();
    switch (key->key()) {
    case Qt::Key_Up:
        scroll_units(1);
        return true;
    case Qt::Key_Down:
        scroll_units(-1);
        return true;
    case Qt::Key_PageUp:
        // No clamping is needed here: the bar keeps its value within its range, so paging past an
        // end stops there.
        bar->setValue(bar->value() - std::max(1, scroll_->viewport()->height()));
        return true;
    case Qt::Key_PageDown:
        bar->setValue(bar->value() + std::max(1, scroll_->viewport()->height()));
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

// Sees events before the widget they are meant for. Returning true ends their way here; whatever
// is not used for scrolling goes on as usual.
bool StepDetailWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const int units = wheel_.add(wheel->angleDelta().y());
        if (units != 0)
            scroll_units(units);
        // Consumed even when no unit came of it, or the scroll area would also move by its own
        // step.
        wheel->accept();
        return true;
    }
    // Up and Down therefore scroll the list even when a button has the focus, where they would
    // otherwise move the focus.
    if (event->type() == QEvent::KeyPress && scroll_by_key(static_cast<QKeyEvent*>(event)))
        return true;
    // Keeps a click on the bar's arrows equal to one unit as the height changes. The resize itself
    // is not consumed, since the viewport still has to handle it.
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize)
        scroll_->verticalScrollBar()->setSingleStep(scroll_unit());
    return QWidget::eventFilter(watched, event);
}

} // namespace main_window
