#include "rules/multipliers.h"

#include <QRegularExpression>
#include <QStringList>

#include <stdexcept>

#include "engine/backward_addition.h"

namespace rules {

namespace {

engine::Decimal read_number(const QString& text) {
    QString plain = text.trimmed();
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    return engine::Decimal::from_string(plain.toStdString());
}

} // namespace

std::optional<RateRange> parse_rate_range(QStringView rate_text) {
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*(\d+(?:[.,]\d+)?)\s*(?:[-–]\s*(\d+(?:[.,]\d+)?))?\s*%?\s*$)"));
    const QRegularExpressionMatch m = form.match(rate_text.toString());
    if (!m.hasMatch())
        return std::nullopt;
    RateRange range;
    range.min = read_number(m.captured(1));
    range.max = m.hasCaptured(2) ? read_number(m.captured(2)) : range.min;
    if (range.max < range.min)
        return std::nullopt;
    return range;
}

CitedValue with_factor(const annex::Citation& item, const engine::Decimal& rate,
                       const engine::Decimal& factor, const QString& factor_text) {
    CitedValue cited;
    cited.citation = item;
    cited.citation.factor_text = factor_text;
    cited.citation.base_value = number_text(rate);
    cited.value = engine::_truncate_decimal(rate * factor, 2);
    cited.working = QStringLiteral("%1 × %2 = %3")
                        .arg(number_text(rate))
                        .arg(number_text(factor))
                        .arg(number_text(cited.value));
    return cited;
}

CitedValue lost_function_value(const annex::Citation& item, const engine::Decimal& rate) {
    return with_factor(item, rate, engine::Decimal::from_parts(3, -1),
                       QStringLiteral("× 30% (bộ phận đã mất chức năng, Điều 3.7)"));
}

bool age_rule_applies(const annex::Citation& item) {
    return item.chapter == 5 && (item.code.startsWith(QLatin1String("IX.")) ||
                                 item.code.startsWith(QLatin1String("X.")));
}

AgeAdjustment age_adjustment(int age_years) {
    if (age_years < 0)
        throw std::invalid_argument("age must not be negative");
    if (age_years <= 40)
        return AgeAdjustment::plus_half;
    if (age_years >= 55)
        return AgeAdjustment::minus_half;
    return AgeAdjustment::none;
}

CitedValue age_adjusted_value(const annex::Citation& item, const engine::Decimal& rate,
                              int age_years) {
    const AgeAdjustment adjustment = age_adjustment(age_years);
    if (!age_rule_applies(item) || adjustment == AgeAdjustment::none)
        return {rate, item, {}};
    if (adjustment == AgeAdjustment::plus_half)
        return with_factor(
            item, rate, engine::Decimal::from_parts(15, -1),
            QStringLiteral("× 1.5 (%1 tuổi: từ 40 tuổi trở xuống cộng 50%)").arg(age_years));
    return with_factor(
        item, rate, engine::Decimal::from_parts(5, -1),
        QStringLiteral("× 0.5 (%1 tuổi: từ 55 tuổi trở lên trừ 50%)").arg(age_years));
}

std::optional<CitedValue> records_value(const annex::Citation& item) {
    const std::optional<RateRange> range = parse_rate_range(item.rate_text);
    if (!range)
        return std::nullopt;
    CitedValue cited;
    cited.citation = item;
    cited.value = range->min;
    cited.working = RECORDS_NOTE + QStringLiteral(": %1").arg(number_text(range->min));
    return cited;
}

CitedValue item_value(const annex::Citation& item, const engine::Decimal& chosen_rate,
                      const ItemOptions& options) {
    const std::optional<RateRange> range = parse_rate_range(item.rate_text);
    if (!range)
        throw std::invalid_argument("the item has no rate");
    engine::Decimal rate = chosen_rate;
    QStringList working;
    if (options.on_records) {
        rate = range->min;
        working << RECORDS_NOTE + QStringLiteral(": ") + number_text(rate);
    } else if (rate < range->min || rate > range->max) {
        throw std::invalid_argument("the rate lies outside the item's range");
    }
    CitedValue cited{rate, item, {}};
    QStringList factors;
    const auto apply = [&](const CitedValue& step) {
        if (step.citation.factor_text.isEmpty())
            return;
        factors << step.citation.factor_text;
        working << step.working;
        cited.value = step.value;
    };
    if (options.lost_function)
        apply(lost_function_value(item, cited.value));
    if (options.age_years)
        apply(age_adjusted_value(item, cited.value, *options.age_years));
    if (!factors.isEmpty()) {
        cited.citation.factor_text = factors.join(QLatin1Char(' '));
        cited.citation.base_value = number_text(rate);
    }
    cited.working = working.join(QStringLiteral("; "));
    return cited;
}

} // namespace rules
