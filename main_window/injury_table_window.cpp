/*
 * Shows the injuries of the case in a table and opens the full notes form for the current one. The
 * rows come from an InjuryTableModel built on the shared CaseModel, so the window keeps no injury
 * data of its own. Changes of the current cell and of the rows all lead to follow_rows(), which
 * keeps the message for an empty table, the current cell and the button in step. The button and
 * the table's activated signal meet in edit_full_notes().
 */
#include "main_window/injury_table_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include "case_model/case_model.h"
#include "case_model/injury_table_model.h"
#include "imaging/fonts.h"
#include "main_window/injury_notes_dialog.h"
#include "ui_kit/accessibility.h"
#include "ui_kit/window_setup.h"
#include "ui_kit/wrap_label.h"

namespace main_window {

namespace {

using Table = case_model::InjuryTableModel;

constexpr int HINT_WRAP = 900;
const QString TITLE = QStringLiteral("Bảng thương tích");

} // namespace

// The Qt::Window flag makes this a window of its own although it has an owner, which still deletes
// it as a child. The model is kept by reference and must outlive the window.
InjuryTableWindow::InjuryTableWindow(QWidget* owner, case_model::CaseModel& model)
    : QWidget(owner, Qt::Window)
    , model_(model) {
    ui_kit::set_up_window(this, {TITLE, QStringLiteral("injuryTableWindow"), {1000, 540},
                                 {720, 380}});
    // The title marks unsaved changes as the main window's does.
    setWindowTitle(TITLE + QStringLiteral("[*]"));
    // modified_changed reports later changes only, so the present state is taken over here. Qt
    // shows the mark where "[*]" stands in the title.
    setWindowModified(model_.is_modified());
    connect(&model_, &case_model::CaseModel::modified_changed, this,
            &QWidget::setWindowModified);
    setFont(imaging::ui_font(11));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(16, 14, 16, 14);
    root->setSpacing(8);

    auto* heading = new QLabel(QStringLiteral("Các thương tích đã nhập"), this);
    heading->setFont(imaging::ui_font(13, true));
    root->addWidget(heading);
    auto* hint = new ui_kit::WrapLabel(
        QStringLiteral("Sửa mô tả, ghi chú ngay trong ô: gõ chữ, F2 hoặc nhấp đúp. Số đo và kết "
                       "luận của tổ chức khác: Enter hoặc \"Mô tả đầy đủ…\"."),
        HINT_WRAP, this);
    hint->setObjectName(QStringLiteral("injuryTableHint"));
    // A line of this font is a pixel taller than the height the label asks for.
    hint->setMargin(2);
    ui_kit::name_by_text(hint, QStringLiteral("Hướng dẫn"));
    root->addWidget(hint);

    table_model_ = new case_model::InjuryTableModel(model_, this);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("injuryTable"));
    table_->setAccessibleName(TITLE);
    // Must come before selectionModel() is connected below: setModel() gives the view a new
    // selection model, and a connection to the earlier one would hear nothing.
    table_->setModel(table_model_);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Enter is not among the triggers, so on a cell it arrives as activated and opens the full
    // notes.
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    // Tab leaves the table for the buttons; the arrows move between its cells.
    table_->setTabKeyNavigation(false);
    table_->setWordWrap(false);
    table_->setAlternatingRowColors(true);
    table_->verticalHeader()->hide();
    QHeaderView* header = table_->horizontalHeader();
    header->setHighlightSections(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    // Follows the call for all sections, which would otherwise overwrite it. The description takes
    // the width the other columns leave, and those can still be dragged.
    header->setSectionResizeMode(Table::Description, QHeaderView::Stretch);
    const QFontMetrics metrics(table_->font());
    const auto chars = [&metrics](int n) { return metrics.horizontalAdvance(QLatin1Char('0')) * n; };
    // Eight digits wide, or as wide as the header needs: with digits of 9 pixels and a header of
    // 80, the larger of 72 and 80 is used.
    table_->setColumnWidth(Table::Number, std::max(chars(8), header->sectionSizeHint(Table::Number)));
    table_->setColumnWidth(Table::Value, std::max(chars(8), header->sectionSizeHint(Table::Value)));
    table_->setColumnWidth(Table::Item, chars(24));
    table_->setColumnWidth(Table::Note, chars(24));
    root->addWidget(table_, 1);

    empty_ = new QLabel(
        QStringLiteral("Chưa có thương tích nào: hãy nhập tỷ lệ vào các ô của cửa sổ chính."),
        this);
    empty_->setObjectName(QStringLiteral("injuryTableEmpty"));
    ui_kit::name_by_text(empty_, QStringLiteral("Bảng trống"));
    root->addWidget(empty_);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    full_notes_ = new QPushButton(QStringLiteral("Mô tả &đầy đủ…"), this);
    full_notes_->setObjectName(QStringLiteral("injuryFullNotes"));
    full_notes_->setToolTip(QStringLiteral("Mở \"Mô tả thương tích\" của dòng đang chọn (Enter)"));
    full_notes_->setAccessibleName(QStringLiteral("Mô tả đầy đủ của thương tích đang chọn"));
    full_notes_->setAutoDefault(false);
    // Leaves room beside the text: a size hint of 100 gives at least 116 pixels.
    full_notes_->setMinimumWidth(full_notes_->sizeHint().width() + 16);
    connect(full_notes_, &QPushButton::clicked, this, [this] { edit_full_notes(); });
    bottom->addWidget(full_notes_);
    close_ = new QPushButton(QStringLiteral("Đóng"), this);
    close_->setObjectName(QStringLiteral("injuryTableClose"));
    close_->setAutoDefault(false);
    close_->setMinimumWidth(close_->sizeHint().width() + 16);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    bottom->addWidget(close_);
    root->addLayout(bottom);

    // A plain QWidget does not close on Escape as a QDialog does.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    // Enter, or a double click on a cell that is not edited in place.
    connect(table_, &QAbstractItemView::activated, this, [this] { edit_full_notes(); });
    connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &InjuryTableWindow::follow_rows);
    // The rows can change while the window is open, so a table that gains its first row or loses
    // its last one must update the message and the button.
    connect(table_model_, &QAbstractItemModel::rowsInserted, this, &InjuryTableWindow::follow_rows);
    connect(table_model_, &QAbstractItemModel::rowsRemoved, this, &InjuryTableWindow::follow_rows);
    connect(table_model_, &QAbstractItemModel::modelReset, this, &InjuryTableWindow::follow_rows);
    // Starts on the description, a cell where typing edits at once.
    if (table_model_->rowCount() > 0)
        table_->setCurrentIndex(table_model_->index(0, Table::Description));
    // An empty table has sent no signal by now, yet the message and the button need their first
    // state.
    follow_rows();
    table_->setFocus(Qt::OtherFocusReason);
}

// Setting the current cell sends currentChanged, which calls this again; the second pass finds a
// valid cell and sets nothing, so it goes no deeper.
void InjuryTableWindow::follow_rows() {
    const bool any = table_model_->rowCount() > 0;
    empty_->setVisible(!any);
    if (any && !table_->currentIndex().isValid())
        table_->setCurrentIndex(table_model_->index(0, Table::Description));
    // Read after the step above, so a cell that was just chosen already enables the button.
    full_notes_->setEnabled(table_->currentIndex().isValid());
}

// The current row is translated to a field index, since the notes are stored by field. Without a
// current cell row() is -1, and a negative field ends here with null.
InjuryNotesDialog* InjuryTableWindow::edit_full_notes() {
    const int field = table_model_->field_of_row(table_->currentIndex().row());
    if (field < 0)
        return nullptr;
    // This window is the parent, so a form still open goes when the table window is destroyed.
    return open_injury_notes(model_, field, this);
}

} // namespace main_window
