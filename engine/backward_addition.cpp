#include "engine/backward_addition.h"

namespace engine {

Decimal _decimal_q(int digits) { return Decimal::from_parts(1, -digits); }

Decimal _truncate_decimal(double value, int digits) {
  return Decimal::from_double(value).quantize(digits, Rounding::toward_zero);
}

Decimal _truncate_decimal(const Decimal& value, int digits) {
  return value.quantize(digits, Rounding::toward_zero);
}

Decimal _round_half_up(double value, int digits) {
  return Decimal::from_double(value).quantize(digits, Rounding::half_up);
}

Decimal _round_half_up(const Decimal& value, int digits) {
  return value.quantize(digits, Rounding::half_up);
}

Combination cong_lui_chi_tiet(std::span<const double> values) {
  const Decimal hundred = Decimal::from_integer(100);
  const Decimal hundred_cut = Decimal::from_parts(10000, -2);
  const Decimal zero;

  Combination result;
  result.total = Decimal::from_parts(0, -2);
  int index = 0;
  for (const double value : values) {
    ++index;
    Decimal injury = _truncate_decimal(value, 2);
    if (injury <= zero) continue;  // below 0.01: takes no part, its number is used up
    if (injury > hundred) injury = hundred_cut;

    CombinationStep step;
    step.index = index;
    step.injury = injury;
    step.before = result.total;
    step.remain = hundred - step.before;
    step.added_raw = (step.injury * step.remain).shifted_down(2);
    step.raw_total = step.before + step.added_raw;
    step.after = _truncate_decimal(step.raw_total, 2);
    result.total = step.after;
    result.steps.push_back(step);
  }
  result.final_integer = static_cast<int>(_round_half_up(result.total, 0).to_integer());
  return result;
}

Decimal cong_lui_giam_dinh(std::span<const double> values) { return cong_lui_chi_tiet(values).total; }

Combination cong_lui_giam_dinh(std::span<const double> values, ReturnSteps) {
  return cong_lui_chi_tiet(values);
}

}  // namespace engine
