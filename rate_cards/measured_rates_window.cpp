#include "rate_cards/measured_rates_window.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>

#include <algorithm>
#include <QScrollArea>
#include <QScrollBar>

#include "rate_cards/sized_combo.h"
#include "ui_kit/card_style.h"
#include "ui_kit/app_style.h"
#include "ui_kit/theme.h"
#include "ui_kit/window_setup.h"

namespace rate_cards {

MeasuredRatesWindow::MeasuredRatesWindow(QWidget* parent, AddToGrid add_to_grid,
                                         const QString& image_path, OnRecords on_records)
    : QWidget(parent, Qt::Window) {
    ui_kit::set_up_window(
        this,
        {QStringLiteral("SẸO VÀ DIỆN TÍCH DA"), QStringLiteral("measured_rates_window"),
         DESIGN_SIZE, DESIGN_MINIMUM});
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(QLatin1String(ui_kit::theme::COL_PAGE)));
    setPalette(pal);
    setAutoFillBackground(true);
    ui_kit::select_fusion_style();

    // The cards scroll where the screen is smaller than they need; the window itself never
    // asks for more than the screen has.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("measured_scroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    ui_kit::set_card_role(scroll_->verticalScrollBar(), "scroll");
    ui_kit::set_card_role(scroll_->horizontalScrollBar(), "scroll");
    outer->addWidget(scroll_);
    auto* content = new QWidget(scroll_);
    content->setObjectName(QStringLiteral("measured_content"));
    content->setAutoFillBackground(false);
    scroll_->setWidget(content);
    scroll_->viewport()->setAutoFillBackground(false);

    grid_ = new QGridLayout(content);
    grid_->setContentsMargins(14, 14, 14, 14);
    grid_->setSpacing(14);
    // Made left to right, so Tab runs through them in the order they are seen.
    left_ = new QWidget(content);
    auto* first = new QVBoxLayout(left_);
    first->setContentsMargins(0, 0, 0, 0);
    first->setSpacing(14);
    scar_ = new ScarCard(left_, add_to_grid);
    item_ = new ItemFactorCard(left_, add_to_grid);
    item_->set_on_records(on_records);
    first->addWidget(scar_, 1);
    first->addWidget(item_, 1);
    skin_ = new SkinAreaCard(content, std::move(add_to_grid));
    ticks_ = new BurnTickPanel(content, image_path);
    skin_->set_chart(ticks_);
    skin_->set_on_records(std::move(on_records));
    // A combo box asks for the width of its longest item; the columns share the window's
    // width instead, so that switching "Đo bằng" or an item never widens the window.
    // Sized as that policy sizes them, without the popups it would make at once.
    for (QComboBox* box : content->findChildren<QComboBox*>()) {
        if (auto* sized = qobject_cast<SizedCombo*>(box)) {
            sized->size_to_characters(COMBO_MINIMUM_CHARS);
        } else {
            box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            box->setMinimumContentsLength(COMBO_MINIMUM_CHARS);
        }
    }
    arrange();
}

int MeasuredRatesWindow::three_column_width() const {
    const QMargins m = grid_->contentsMargins();
    return m.left() + m.right() + 2 * grid_->spacing() + left_->minimumSizeHint().width() +
           skin_->minimumSizeHint().width() +
           std::max(ticks_->minimumSizeHint().width(), TICKS_MINIMUM_WIDTH);
}

void MeasuredRatesWindow::arrange() {
    // The room the cards have with the vertical scroll bar shown, so that the bar's coming
    // and going never switches the arrangement.
    const int room = scroll_->width() - scroll_->verticalScrollBar()->sizeHint().width();
    const bool three = room >= three_column_width();
    if (arranged_ && three == three_columns_)
        return;
    arranged_ = true;
    three_columns_ = three;
    for (QWidget* w : std::initializer_list<QWidget*>{left_, skin_, ticks_})
        grid_->removeWidget(w);
    for (int c = 0; c < 3; ++c)
        grid_->setColumnStretch(c, 0);
    for (int r = 0; r < 2; ++r)
        grid_->setRowStretch(r, 0);
    if (three) {
        // The design: scar and item, the skin card, the chart.
        grid_->addWidget(left_, 0, 0);
        grid_->addWidget(skin_, 0, 1);
        grid_->addWidget(ticks_, 0, 2);
        grid_->setColumnStretch(0, 2);
        grid_->setColumnStretch(1, 2);
        grid_->setColumnStretch(2, 3);
        grid_->setRowStretch(0, 1);
        ticks_->setMinimumHeight(0);
        scroll_->widget()->setMinimumHeight(CONTENT_MINIMUM_HEIGHT);
    } else {
        // Too narrow for three: the chart goes below the cards, across the width.
        grid_->addWidget(left_, 0, 0);
        grid_->addWidget(skin_, 0, 1);
        grid_->addWidget(ticks_, 1, 0, 1, 2);
        grid_->setColumnStretch(0, 1);
        grid_->setColumnStretch(1, 1);
        ticks_->setMinimumHeight(TICKS_MINIMUM_HEIGHT_BELOW);
        scroll_->widget()->setMinimumHeight(CONTENT_MINIMUM_HEIGHT - 200);
    }
}

void MeasuredRatesWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void MeasuredRatesWindow::sync_records() {
    item_->sync_records();
}

void MeasuredRatesWindow::set_case_person(CasePerson person) {
    item_->set_case_person(std::move(person));
}

} // namespace rate_cards
