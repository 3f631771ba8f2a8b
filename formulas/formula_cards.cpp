#include "formulas/formula_cards.h"

#include <array>
#include <charconv>
#include <cmath>

#include "ui_kit/card_kit.h"
#include "engine/geometry.h"

namespace formulas {

QString format_fixed6(double value) {
    if (std::isnan(value))
        return QStringLiteral("nan");
    // The largest finite double has 309 integer digits.
    std::array<char, 400> buf{};
    const auto [end, ec] =
        std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, 6);
    if (ec != std::errc{})
        return QStringLiteral("nan"); // cannot happen with this buffer
    return QString::fromLatin1(buf.data(), end - buf.data());
}

QString calc_frame1(const QString& a, const QString& b) {
    const double a_small = ui_kit::_parse_float(a);
    const double b_large = ui_kit::_parse_float(b);
    const double p = engine::ramanujan_improved_perimeter(a_small, b_large);
    const double d = p / 3.14;
    return QStringLiteral("Chu vi ≈ ") + format_fixed6(p) +
           QStringLiteral("\nĐường kính trung bình ≈ ") + format_fixed6(d);
}

QString calc_frame2(const QString& a, const QString& b) {
    const double a_major = ui_kit::_parse_float(a);
    const double b_minor = ui_kit::_parse_float(b);
    return QStringLiteral("S ≈ ") + format_fixed6(engine::ellipse_area_standard(a_major, b_minor, 3.14));
}

QString calc_frame3(const QString& a, const QString& b) {
    const double x = ui_kit::_parse_float(a);
    const double y = ui_kit::_parse_float(b);
    return QStringLiteral("c ≈ ") + format_fixed6(engine::pythagorean_hypotenuse(x, y));
}

QString calc_frame4(const QString& a, const QString& b, const QString& c, const QString& d,
                    const QString& alpha, const QString& gamma) {
    const double va = ui_kit::_parse_float(a);
    const double vb = ui_kit::_parse_float(b);
    const double vc = ui_kit::_parse_float(c);
    const double vd = ui_kit::_parse_float(d);
    const double valpha = ui_kit::_parse_float(alpha);
    const double vgamma = ui_kit::_parse_float(gamma);
    const double area = engine::bretschneider_area(va, vb, vc, vd, valpha, vgamma);
    const double s = (va + vb + vc + vd) / 2.0;
    return QStringLiteral("s = ") + format_fixed6(s) + QStringLiteral("\nS ≈ ") +
           format_fixed6(area);
}

QString calc_frame5(const QString& w1, const QString& w2, const QString& L) {
    const double v1 = ui_kit::_parse_float(w1);
    const double v2 = ui_kit::_parse_float(w2);
    const double vl = ui_kit::_parse_float(L);
    return QStringLiteral("S ≈ ") + format_fixed6(engine::trapezoid_strip_area(v1, v2, vl));
}

} // namespace formulas
