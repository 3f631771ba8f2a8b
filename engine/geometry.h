#pragma once
// The measurements of the calculator cards: pure functions on doubles. Arithmetic runs
// left to right in the order of the formulas, which fixes the last bit of some results.
// NaN and infinity flow through silently except in the three arithmetic failures below.

#include <stdexcept>

namespace engine {

// A failed check or arithmetic failure of a formula; what() is the Vietnamese message
// (UTF-8), shown to the user unchanged.
class FormulaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Messages of the arithmetic failures, which C++ arithmetic does not signal by itself.
inline constexpr const char* MSG_OUT_OF_RANGE = "Lỗi tràn số: kết quả vượt quá giới hạn số thực";
inline constexpr const char* MSG_DIVISION_BY_ZERO = "Lỗi chia cho 0";
inline constexpr const char* MSG_MATH_DOMAIN = "Lỗi miền xác định của hàm toán học";

// Ramanujan's second approximation of an ellipse's perimeter, with the full double π.
double ramanujan_improved_perimeter(double a_small, double b_large);

// (pi_approx · a_major) · b_minor; pi_approx is not validated.
double ellipse_area_standard(double a_major, double b_minor, double pi_approx = 3.14);

// √(a·a + b·b) with plain products: huge legs give infinity, tiny ones count as zero.
double pythagorean_hypotenuse(double a, double b);

// Bretschneider's area of a quadrilateral from its sides and two opposite angles (degrees).
double bretschneider_area(double a, double b, double c, double d, double alpha_deg,
                          double gamma_deg);

// ((w1 + w2) / 2) · L.
double trapezoid_strip_area(double w1, double w2, double length);

} // namespace engine
