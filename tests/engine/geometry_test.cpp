/*
 * Holds the geometry formulas to exact doubles, to fixed error texts and to the way NaN and
 * infinity pass through them. Two tables wrap each call in a lambda: one compares the result with
 * no tolerance, the other demands a FormulaError with a given message. The remaining tests take
 * non-finite inputs that the range checks let through, and the smallest radii for which the
 * perimeter can still be computed.
 */
#include "engine/geometry.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace {

using namespace engine;

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double QUIET_NAN = std::numeric_limits<double>::quiet_NaN();

// The lambda lets formulas with different parameter counts share a table, and delays the call
// until the loop, where the name can label a mismatch.
struct Worked {
    const char* name;
    std::function<double()> call;
    double expected;
};

// Every worked value, to the last bit.
TEST(Geometry, WorkedValuesAreBitExact) {
    // Sides 10, 12, 9, 11 give s = 21 and (s-a)(s-b)(s-c)(s-d) = 11·9·12·10 = 11880. Angles 80 and
    // 100 sum to 180 and take nothing off, so the area is √11880. Angles 60 and 60 take off
    // 11880·cos²60° = 2970, which leaves √8910. In the degenerate case s equals the side 3, so one
    // factor is 0 and the area must be 0, not an error.
    const Worked cases[] = {
        {"perimeter(10,20)", [] { return ramanujan_improved_perimeter(10, 20); },
         96.88448216130084},
        {"perimeter(20,10)", [] { return ramanujan_improved_perimeter(20, 10); },
         96.88448216130084},
        {"perimeter circle", [] { return ramanujan_improved_perimeter(5, 5); }, 31.41592653589793},
        {"perimeter(1,100)", [] { return ramanujan_improved_perimeter(1, 100); },
         400.01421594331987},
        {"ellipse(20,10)", [] { return ellipse_area_standard(20, 10); }, 628.0},
        {"ellipse(1,1) uses 3.14", [] { return ellipse_area_standard(1, 1); }, 3.14},
        {"ellipse(1,1,pi)", [] { return ellipse_area_standard(1, 1, 3.141592653589793); },
         3.141592653589793},
        {"hypot(3,4)", [] { return pythagorean_hypotenuse(3, 4); }, 5.0},
        {"hypot(0,0)", [] { return pythagorean_hypotenuse(0, 0); }, 0.0},
        {"bretschneider 80/100", [] { return bretschneider_area(10, 12, 9, 11, 80, 100); },
         108.9954127475097},
        {"bretschneider 60/60", [] { return bretschneider_area(10, 12, 9, 11, 60, 60); },
         94.39279633531363},
        {"bretschneider degenerate", [] { return bretschneider_area(1, 1, 1, 3, 90, 90); }, 0.0},
        {"strip(10,14,20)", [] { return trapezoid_strip_area(10, 14, 20); }, 240.0},
    };
    for (const Worked& c : cases)
        EXPECT_EQ(c.call(), c.expected) << c.name;
}

// The message is compared whole, so any change to the wording of an error has to be made here too.
struct Failing {
    const char* name;
    std::function<double()> call;
    const char* message;
};

// Sides are checked before angles: a zero side gives the side message even with NaN and infinite
// angles. Negative zero counts as zero and is refused where a value must be > 0.
TEST(Geometry, FailuresCarryTheirMessages) {
    // The arithmetic rows sit just past a limit of double. 1e154 + 1e154 squared is 4e308, above
    // the largest double. 7.8e-163 doubled and squared is about 2.43e-324, which rounds to 0 and
    // leaves a zero divisor. Two angles of 1e308 add up to infinity, which has no cosine.
    const Failing cases[] = {
        {"perimeter zero", [] { return ramanujan_improved_perimeter(0, 5); }, "a và b phải > 0"},
        {"perimeter negative", [] { return ramanujan_improved_perimeter(5, -1); },
         "a và b phải > 0"},
        {"perimeter -inf", [] { return ramanujan_improved_perimeter(-INF, 1); }, "a và b phải > 0"},
        {"ellipse zero", [] { return ellipse_area_standard(0, 1); }, "a và b phải > 0"},
        {"ellipse -0", [] { return ellipse_area_standard(1, -0.0); }, "a và b phải > 0"},
        {"hypot negative", [] { return pythagorean_hypotenuse(-1, 2); }, "a và b phải ≥ 0"},
        {"bretschneider zero side, any angles",
         [] { return bretschneider_area(10, 12, 0, 11, QUIET_NAN, INF); }, "a, b, c, d phải > 0"},
        {"bretschneider negative root", [] { return bretschneider_area(1, 1, 1, 10, 90, 90); },
         "Dữ liệu không hợp lệ: biểu thức dưới căn âm (kiểm tra cạnh/góc)."},
        {"strip zero length", [] { return trapezoid_strip_area(10, 14, 0); }, "W1, W2, L phải > 0"},
        {"strip negative width", [] { return trapezoid_strip_area(-1, 14, 2); },
         "W1, W2, L phải > 0"},
        // The arithmetic failures that C++ leaves silent.
        {"perimeter square overflows", [] { return ramanujan_improved_perimeter(1e154, 1e154); },
         MSG_OUT_OF_RANGE},
        {"perimeter difference square overflows",
         [] { return ramanujan_improved_perimeter(1e300, 1e-300); }, MSG_OUT_OF_RANGE},
        {"perimeter sum square underflows",
         [] { return ramanujan_improved_perimeter(7.8e-163, 7.8e-163); }, MSG_DIVISION_BY_ZERO},
        {"bretschneider infinite angle", [] { return bretschneider_area(10, 12, 9, 11, INF, 100); },
         MSG_MATH_DOMAIN},
        {"bretschneider angle sum overflows",
         [] { return bretschneider_area(10, 12, 9, 11, 1e308, 1e308); }, MSG_MATH_DOMAIN},
    };
    for (const Failing& c : cases) {
        // Catching the base class lets an error of the wrong type be reported under the case's
        // name, and the cast then insists on FormulaError.
        try {
            const double value = c.call();
            ADD_FAILURE() << c.name << ": returned " << value;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.name;
            EXPECT_NE(dynamic_cast<const FormulaError*>(&e), nullptr) << c.name;
        }
    }
}

// Outside the three arithmetic failures, NaN and infinity pass the checks and flow through.
TEST(Geometry, NanAndInfinityFlowThrough) {
    // An infinite radius gives infinity over infinity, hence NaN. This differs from finite radii
    // whose squares overflow, which raise an error.
    EXPECT_TRUE(std::isnan(ramanujan_improved_perimeter(INF, 1)));
    EXPECT_TRUE(std::isnan(ramanujan_improved_perimeter(INF, INF)));
    EXPECT_TRUE(std::isnan(ramanujan_improved_perimeter(QUIET_NAN, 1)));
    EXPECT_EQ(ellipse_area_standard(INF, 1), INF);
    EXPECT_TRUE(std::isnan(ellipse_area_standard(1, QUIET_NAN)));
    EXPECT_EQ(pythagorean_hypotenuse(INF, 1), INF);
    // The square of 1e200 overflows to infinity without an error, unlike in the perimeter. Below,
    // the squares of 1e-200 underflow to 0.
    EXPECT_EQ(pythagorean_hypotenuse(1e200, 1), INF);
    EXPECT_EQ(pythagorean_hypotenuse(1e-200, 1e-200), 0.0);
    EXPECT_TRUE(std::isnan(pythagorean_hypotenuse(QUIET_NAN, 1)));
    EXPECT_TRUE(std::isnan(trapezoid_strip_area(1, QUIET_NAN, 2)));
    // Bretschneider keeps 0 for a NaN term.
    EXPECT_EQ(bretschneider_area(10, 12, 9, 11, QUIET_NAN, 100), 0.0);
    // A NaN side passes the check for > 0, because it is not refused the way 0 is. With two
    // infinite sides the NaN comes from infinity minus infinity.
    EXPECT_EQ(bretschneider_area(QUIET_NAN, 12, 9, 11, 80, 100), 0.0);
    EXPECT_EQ(bretschneider_area(INF, INF, 9, 11, 80, 100), 0.0);
}

// Just above the underflow that makes the division fail, h is 0 and P = π(a+b).
TEST(Geometry, PerimeterJustAboveUnderflowIsFinite) {
    // The sum 1.58e-162 squared is about 2.50e-324, just over half the smallest double above zero,
    // so it rounds up to that double and the divisor is not 0.
    const double p = ramanujan_improved_perimeter(7.9e-163, 7.9e-163);
    // The ratio is compared because an absolute tolerance of 1e-15 would accept nearly anything at
    // this size.
    EXPECT_NEAR(p / 4.963716392671873e-162, 1.0, 1e-15);
}

} // namespace
