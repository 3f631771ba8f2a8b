// The burn chart views on a screen of two device pixels per logical pixel. A binary of its
// own: the scale factor must be set before the application object exists.
#include <QVBoxLayout>

#include <memory>
#include <random>

#include <gtest/gtest.h>

#include "formulas/burn_picture_view.h"
#include "imaging/lanczos.h"

namespace {

using namespace formulas;
using namespace imaging;

// Runs before main, where the shared test main creates the application.
const bool SCALE_FACTOR_SET = qputenv("QT_SCALE_FACTOR", "2");

std::shared_ptr<const QImage> noise_picture(QSize size) {
    QImage img(size, QImage::Format_RGBA8888_Premultiplied);
    std::mt19937 rng(8);
    for (int y = 0; y < size.height(); ++y) {
        uchar* p = img.scanLine(y);
        for (int x = 0; x < 4 * size.width(); ++x)
            p[x] = (x % 4 == 3) ? 255 : static_cast<uchar>(rng());
    }
    return std::make_shared<const QImage>(img);
}

// Mean difference of horizontally neighbouring device pixels (green channel) over `area`.
double sharpness(const QImage& img, QRect area) {
    double sum = 0.0;
    long n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x < area.right(); ++x) {
            sum += std::abs(qGreen(img.pixel(x + 1, y)) - qGreen(img.pixel(x, y)));
            ++n;
        }
    }
    return n > 0 ? sum / static_cast<double>(n) : 0.0;
}

class BurnHighDpi : public ::testing::TestWithParam<BurnViewLimits> {};

TEST_P(BurnHighDpi, DrawsInDevicePixelsAsSharpAsTheScreenAllows) {
    ASSERT_TRUE(SCALE_FACTOR_SET);
    QWidget host;
    auto* lay = new QVBoxLayout(&host);
    auto* view = new BurnPictureView(&host, GetParam());
    lay->addWidget(view);
    host.resize(420, 360);
    host.show();
    view->set_picture(noise_picture({1400, 1100}), true);
    view->render();
    ASSERT_TRUE(view->has_picture());
    ASSERT_DOUBLE_EQ(view->canvas()->devicePixelRatioF(), 2.0);
    EXPECT_DOUBLE_EQ(view->device_ratio(), 2.0);
    const QSize logical = view->photo_size();
    const QSize device = view->tiles().layout().full;
    EXPECT_EQ(device, logical * 2);

    // What the screen gets is the Lanczos render at the device size, pixel for pixel.
    const QImage shown = view->canvas()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shown.size(), view->canvas_size() * 2);
    const QImage full = lanczos_resize(view->source(), device.width(), device.height(), 1)
                            .convertToFormat(QImage::Format_ARGB32);
    const QPoint at = view->photo_pos() * 2;
    const QRect area = QRect(at, device).intersected(shown.rect());
    int worst = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            worst = std::max(
                worst, std::abs(qGreen(shown.pixel(x, y)) - qGreen(full.pixel(QPoint(x, y) - at))));
    EXPECT_LE(worst, 1);

    // The one-per-logical-pixel render, as a screen would double it: 2 × 2 blocks.
    const QImage one = lanczos_resize(view->source(), logical.width(), logical.height(), 1)
                           .scaled(logical * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                           .convertToFormat(QImage::Format_ARGB32);
    const double sharp = sharpness(shown, area);
    const double blocky = sharpness(one, area.translated(-at));
    EXPECT_GT(sharp, 1.4 * blocky) << sharp << " against " << blocky;
}

INSTANTIATE_TEST_SUITE_P(Views, BurnHighDpi,
                         ::testing::Values(BURN_CARD_LIMITS, BURN_VIEWER_LIMITS),
                         [](const auto& param_info) {
                             return std::string(param_info.index == 0 ? "Card" : "Viewer");
                         });

} // namespace
