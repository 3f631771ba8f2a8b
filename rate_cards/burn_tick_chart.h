#pragma once
// The burn chart's two figures, tickable: a click, or the arrow keys and Space, adds a
// region to the burned area or takes it away. It shows the figures' part of bong.png, the
// same picture the card and the viewer show, with the ticked regions shaded over it.

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <array>
#include <memory>

#include "imaging/lanczos.h"

#include "rules/body_surface.h"

namespace rate_cards {

class BurnTickChart : public QWidget {
    Q_OBJECT
public:
    explicit BurnTickChart(QWidget* parent, const QString& image_path = {});

    bool is_ticked(int region) const { return ticked_.at(static_cast<std::size_t>(region)); }
    void set_ticked(int region, bool ticked);
    void clear_ticks();
    // The region the keyboard is on (index in rules::chart_regions()).
    int current_region() const { return current_; }
    void set_current_region(int region);

    // Where a region's label lies in this widget, for tests and the focus ring.
    QPointF widget_point(int region) const;
    // The picture pixel under a widget point.
    QPointF chart_point(QPointF widget_point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void ticks_changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRectF picture_target() const;
    void toggle(int region);
    void describe_current();

    std::shared_ptr<const QImage> picture_; // shared with the other views of the picture
    QImage figures_;  // the figures' panel within picture_; null when unreadable or runs_
    // Or the picture kept as runs, shared with the resampled views: the panel is made from
    // it only while its scaled copy is drawn.
    std::shared_ptr<const imaging::PixelRuns> runs_;
    QString missing_; // what to show instead
    QPixmap scaled_;  // figures_ at the widget's size
    std::array<bool, rules::CHART_REGION_COUNT> ticked_{};
    int current_ = 0;
};

} // namespace rate_cards
