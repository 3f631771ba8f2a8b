#include "rate_cards/measured_rates_window.h"

#include <QBoxLayout>
#include <QEvent>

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
        {QStringLiteral("SẸO VÀ DIỆN TÍCH DA"), QStringLiteral("measured_rates_window"), {}, {}});
    resize(1540, 940);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(QLatin1String(ui_kit::theme::COL_PAGE)));
    setPalette(pal);
    setAutoFillBackground(true);
    ui_kit::select_fusion_style();
    setStyleSheet(ui_kit::card_style_sheet());

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(14);
    // Made left to right, so Tab runs through them in the order they are seen.
    auto* first = new QVBoxLayout;
    first->setSpacing(14);
    scar_ = new ScarCard(this, add_to_grid);
    item_ = new ItemFactorCard(this, add_to_grid);
    item_->set_on_records(on_records);
    first->addWidget(scar_, 1);
    first->addWidget(item_, 1);
    skin_ = new SkinAreaCard(this, std::move(add_to_grid));
    ticks_ = new BurnTickPanel(this, image_path);
    skin_->set_chart(ticks_);
    skin_->set_on_records(std::move(on_records));
    row->addLayout(first, 2);
    row->addWidget(skin_, 2);
    row->addWidget(ticks_, 3);
    ticks_->setMinimumWidth(560);
}

void MeasuredRatesWindow::sync_records() {
    item_->sync_records();
}

void MeasuredRatesWindow::set_case_person(CasePerson person) {
    item_->set_case_person(std::move(person));
}

} // namespace rate_cards
