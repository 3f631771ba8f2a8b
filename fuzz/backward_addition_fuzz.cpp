// Fuzzes the backward addition. Each input becomes a list of doubles; the result is
// checked against the invariants of the steps and against a small model that works in
// whole hundredths (injuries, totals) and millionths (the uncut products).
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <vector>

#include "engine/backward_addition.h"

namespace {

using engine::Decimal;

[[noreturn]] void fail(const char* what, const std::vector<double>& values) {
    std::fprintf(stderr, "backward-addition finding: %s\n  values:", what);
    for (const double v : values)
        std::fprintf(stderr, " %.17g", v);
    std::fprintf(stderr, "\n");
    std::abort();
}

void check(bool ok, const char* what, const std::vector<double>& values) {
    if (!ok)
        fail(what, values);
}

// Each round spends input on a selector and then on a payload. When the bytes run out in the
// middle of a round, the provider falls back to the low end of the range or to zero, so the round
// still yields a value and the loop then ends.
std::vector<double> values_from(FuzzedDataProvider& in) {
    std::vector<double> values;
    while (in.remaining_bytes() > 0 && values.size() < 64) {
        switch (in.ConsumeIntegralInRange<int>(0, 5)) {
        case 0:
            values.push_back(in.ConsumeIntegralInRange<int>(-500, 12000) / 100.0);
            break;
        case 1:
            // Thousandths give a third decimal, which the cut to hundredths has to drop: 12.345
            // must count as 12.34.
            values.push_back(in.ConsumeIntegralInRange<int>(0, 150000) / 1000.0);
            break;
        case 2:
            values.push_back(in.ConsumeFloatingPointInRange<double>(-5.0, 150.0));
            break;
        case 3:
            values.push_back(in.ConsumeFloatingPoint<double>());
            break;
        case 4: { // raw bits: infinities, NaNs, subnormals
            std::uint64_t bits = in.ConsumeIntegral<std::uint64_t>();
            double v;
            std::memcpy(&v, &bits, sizeof v);
            values.push_back(v);
            break;
        }
        default: {
            // Values at the borders of the rules: 1e26 is refused while 9.999999999999999e25 is
            // accepted, 0.004 cuts to nothing, and 0.29 times 100 falls just below 29 in binary,
            // so a plain multiply and cut would give 28.
            static const double edges[] = {100.0, 99.99,  0.01,
                                           0.004, 0.29,   33.33,
                                           8.2,   1e26,   9.999999999999999e25,
                                           -1e26, 1e-320, 100.0000000000001};
            values.push_back(
                edges[in.ConsumeIntegralInRange<std::size_t>(0, std::size(edges) - 1)]);
        }
        }
    }
    return values;
}

// The injury in hundredths: the value's shortest text cut toward zero, at most 10000.
// 0 when the value takes no part.
long long injury_hundredths(double v) {
    // Written as a negation so that NaN, for which every comparison is false, also takes no part.
    if (!(v > 0))
        return 0;
    if (v > 100)
        return 10000; // the shortest text of a double above 100 is above 100 too
    char buf[64];
    // Without a precision, to_chars writes the fewest digits that read back as the same double, so
    // the cut works on the decimal text and not on the binary value.
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    const std::string text(buf, res.ptr); // d.ddde+XX
    const std::size_t e = text.find('e');
    std::string digits;
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.')
            digits += text[i];
    const int exponent = std::atoi(text.c_str() + e + 1);
    // 0.29 is written 2.9e-01, so two digits count and the result is 29. 33.33 is 3.333e+01 and
    // gives 3333, and 0.004 is 4e-03, which leaves no digit.
    const int whole = exponent + 3; // digits of v * 100 before the point
    if (whole <= 0)
        return 0;
    long long h = 0;
    // Short texts are padded with zeros: 100 is written 1e+02, has one digit and needs five, which
    // makes 10000.
    for (int i = 0; i < whole; ++i)
        h = h * 10 +
            (i < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(i)] - '0' : 0);
    return h;
}

std::string two_decimals(long long hundredths) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld.%02lld", hundredths / 100, hundredths % 100);
    return buf;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::vector<double> values = values_from(in);

    // One such value anywhere in the list, even a negative one that would take no part, must make
    // the engine refuse the whole list.
    bool refused_input = false;
    for (const double v : values)
        if (!std::isfinite(v) || std::fabs(v) >= 1e26)
            refused_input = true;

    engine::Combination got;
    try {
        got = engine::combine_backward(std::span<const double>(values));
    } catch (const engine::InvalidOperation&) {
        // A refusal is right only when the list holds such a value. Any other exception type is
        // not caught here and ends the run.
        check(refused_input, "InvalidOperation for ordinary values", values);
        return 0;
    }
    check(!refused_input, "a non-finite or huge value was accepted", values);

    const Decimal hundred = Decimal::from_integer(100);
    const Decimal cent = Decimal::from_parts(1, -2);
    long long total_h = 0;
    std::size_t k = 0;
    Decimal previous_total = Decimal::from_integer(0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const long long injury_h = injury_hundredths(values[i]);
        // A value that takes no part has no step but keeps its place in the numbering: for -1 and
        // 50 the single step must carry index 2.
        if (injury_h == 0)
            continue;
        check(k < got.steps.size(), "a step is missing", values);
        const engine::CombinationStep& s = got.steps[k++];
        const long long remain_h = 10000 - total_h;
        // With a total of 50.00 and an injury of 33.33 this is 50000000 + 3333 * 5000 = 66665000,
        // that is 66.665000, and the cut leaves 6666. The next step starts from the cut total. As
        // an injury is at most 10000, the sum stays within 100000000, so the total cannot pass
        // 100.00 and the remainder cannot turn negative.
        const long long raw_u = total_h * 10000 + injury_h * remain_h; // millionths
        const long long after_h = raw_u / 10000;

        check(s.index == static_cast<int>(i) + 1, "wrong index", values);
        // Comparing the text also fixes the written form with two decimals, not just the numeric
        // value.
        check(s.injury.text() == two_decimals(injury_h), "wrong injury", values);
        check(s.before.text() == two_decimals(total_h), "wrong before", values);
        check(s.remain.text() == two_decimals(remain_h), "wrong remain", values);
        check(s.added_raw ==
                  Decimal::from_parts(static_cast<engine::int128>(injury_h) * remain_h, -6),
              "wrong added_raw", values);
        check(s.raw_total == Decimal::from_parts(raw_u, -6), "wrong raw_total", values);
        check(s.after.text() == two_decimals(after_h), "wrong after", values);

        check(cent <= s.injury && s.injury <= hundred, "injury outside 0.01 .. 100", values);
        check(s.before <= s.after && s.after <= hundred, "before <= after <= 100 broken", values);
        // This chain is built from the engine's own results, so it tests the steps against each
        // other and not against the model.
        check(s.before == previous_total, "before is not the previous after", values);
        check(previous_total <= s.after, "the total went down", values);
        previous_total = s.after;
        total_h = after_h;
    }
    // k counts the steps matched to a value, so anything left over belongs to no injury.
    check(k == got.steps.size(), "an extra step", values);
    check(got.total.text() == two_decimals(total_h), "wrong total", values);
    check(got.total == previous_total, "total is not the last after", values);
    // The total is not negative, so integer division rounds down: 6650 gives 67 and 6649 gives 66.
    check(got.final_integer == (total_h + 50) / 100,
          "final integer is not the total rounded half up", values);
    check(engine::backward_total(std::span<const double>(values)) == got.total,
          "the short form gives another total", values);
    return 0;
}
