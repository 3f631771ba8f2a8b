/*
 * Computes lengths and areas from doubles, refusing sizes outside each formula's range with a
 * FormulaError whose text is ready for the user. The checked helpers raise the same exception
 * where plain C++ would carry on with an infinity or NaN: the perimeter uses the square and the
 * division, the quadrilateral the cosine. A NaN passes the size checks, because its comparisons
 * are false.
 */
#include "engine/geometry.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

// x², failing when a finite x has a square beyond the double range (an infinite x squares
// to infinity silently); an underflow to zero is not a failure.
double checked_square(double x) {
    const double sq = std::pow(x, 2.0);
    if (std::isinf(sq) && std::isfinite(x))
        throw FormulaError(MSG_OUT_OF_RANGE);
    return sq;
}

double checked_divide(double numerator, double denominator) {
    if (denominator == 0.0)
        throw FormulaError(MSG_DIVISION_BY_ZERO);
    return numerator / denominator;
}

double checked_cos(double x) {
    // The cosine of an infinity would be a NaN without any exception.
    if (std::isinf(x))
        throw FormulaError(MSG_MATH_DOMAIN);
    return std::cos(x);
}

constexpr double DEG_TO_RAD = std::numbers::pi / 180.0;

} // namespace

double ramanujan_improved_perimeter(double a_small, double b_large) {
    const double a = a_small;
    const double b = b_large;
    if (a <= 0.0 || b <= 0.0)
        throw FormulaError("a và b phải > 0");
    // The difference is squared, so swapping the two axes changes nothing. For a circle h is 0,
    // the root is 2, and the result is π · (a + b).
    const double diff_sq = checked_square(a - b);
    const double sum_sq = checked_square(a + b);
    const double h = checked_divide(diff_sq, sum_sq);
    const double inside = 4.0 - 3.0 * h;
    if (inside <= 0.0)
        throw FormulaError("Giá trị dưới căn không hợp lệ (4 - 3h <= 0).");
    return std::numbers::pi * (a + b) * (1.0 + 3.0 * h / (10.0 + std::sqrt(inside)));
}

double ellipse_area_standard(double a_major, double b_minor, double pi_approx) {
    if (a_major <= 0.0 || b_minor <= 0.0)
        throw FormulaError("a và b phải > 0");
    return (pi_approx * a_major) * b_minor;
}

double pythagorean_hypotenuse(double a, double b) {
    if (a < 0.0 || b < 0.0)
        throw FormulaError("a và b phải ≥ 0");
    return std::sqrt(a * a + b * b);
}

double bretschneider_area(double a, double b, double c, double d, double alpha_deg,
                          double gamma_deg) {
    for (const double side : {a, b, c, d}) {
        if (side <= 0.0)
            throw FormulaError("a, b, c, d phải > 0");
    }
    // s is half the perimeter. A square of side 1 with two angles of 90 has s = 2 and a cosine of
    // nearly 0, so term is about 1 and so is the area.
    const double s = (a + b + c + d) / 2.0;
    const double theta = ((alpha_deg + gamma_deg) / 2.0) * DEG_TO_RAD;
    const double cos_sq = std::pow(checked_cos(theta), 2.0);
    const double term = (s - a) * (s - b) * (s - c) * (s - d) - a * b * c * d * cos_sq;
    // Rounding can push a term that should be zero slightly below it; down to -1e-09 that counts
    // as area 0.
    if (term < -1e-09)
        throw FormulaError("Dữ liệu không hợp lệ: biểu thức dưới căn âm (kiểm tra cạnh/góc).");
    // A NaN term fails the comparison and leaves 0, as a maximum keeping its first value does.
    return std::sqrt(term > 0.0 ? term : 0.0);
}

double trapezoid_strip_area(double w1, double w2, double length) {
    if (w1 <= 0.0 || w2 <= 0.0 || length <= 0.0)
        throw FormulaError("W1, W2, L phải > 0");
    return ((w1 + w2) / 2.0) * length;
}

} // namespace engine
