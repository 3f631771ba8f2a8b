/*
 * Builds a separate window of three columns: the scar card above the item factor card, then the
 * skin area card, then the burn tick panel linked to it. The constructor does all the work here.
 */
#include "formulas/measured_rates_window.h"

#include <QBoxLayout>

#include "formulas/advanced_style.h"
#include "shell/app_style.h"
#include "shell/palette.h"
#include "shell/resources.h"

namespace formulas {

MeasuredRatesWindow::MeasuredRatesWindow(QWidget* master, AddToGrid add_to_grid,
                                         const QString& img_path)
    : QWidget(master, Qt::Window) {
    // Closing the window deletes it, so it must be created with new, and pointers kept to it
    // dangle afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    shell::apply_tk_icon(this);
    setWindowTitle(QStringLiteral("SẸO VÀ DIỆN TÍCH DA"));
    setObjectName(QStringLiteral("measured_rates_window"));
    resize(1540, 940);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(QLatin1String(shell::palette::COL_PAGE)));
    setPalette(pal);
    setAutoFillBackground(true);
    shell::select_fusion_style();
    setStyleSheet(advanced_style_sheet());

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(14);
    // Made left to right, so Tab runs through them in the order they are seen.
    auto* first = new QVBoxLayout;
    first->setSpacing(14);
    scar_ = new ScarCard(this, add_to_grid);
    item_ = new ItemFactorCard(this, add_to_grid);
    first->addWidget(scar_, 1);
    first->addWidget(item_, 1);
    // The move must stay at the last use of add_to_grid, after both other cards have received it.
    skin_ = new SkinAreaCard(this, std::move(add_to_grid));
    ticks_ = new BurnTickPanel(this, img_path);
    // Needs both widgets to exist already.
    skin_->set_chart(ticks_);
    row->addLayout(first, 2);
    row->addWidget(skin_, 2);
    row->addWidget(ticks_, 3);
    ticks_->setMinimumWidth(560);
}

} // namespace formulas
