#include "rules/multipliers.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <stdexcept>

#include "annex/annex_data.h"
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
    cited.value = engine::truncate_decimal(rate * factor, 2);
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
        return AgeAdjustment::PlusHalf;
    if (age_years >= 55)
        return AgeAdjustment::MinusHalf;
    return AgeAdjustment::None;
}

CitedValue age_adjusted_value(const annex::Citation& item, const engine::Decimal& rate,
                              int age_years) {
    const AgeAdjustment adjustment = age_adjustment(age_years);
    if (!age_rule_applies(item) || adjustment == AgeAdjustment::None)
        return {rate, item, {}};
    if (adjustment == AgeAdjustment::PlusHalf)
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

files::Result<CitedValue> chosen_item_value(const annex::Citation& item,
                                            const engine::Decimal& chosen_rate,
                                            const ItemOptions& options) {
    try {
        return item_value(item, chosen_rate, options);
    } catch (const std::invalid_argument&) {
        return files::fail(
            QStringLiteral("Tỷ lệ chọn phải nằm trong khung %1%.").arg(item.rate_text));
    }
}

std::optional<CitedValue> entry_value(const annex::Citation& item, const engine::Decimal& chosen,
                                      bool on_records) {
    if (!parse_rate_range(item.rate_text))
        return std::nullopt;
    ItemOptions options;
    options.on_records = on_records;
    try {
        return item_value(item, chosen, options);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

std::optional<CitedValue> entry_value(const annex::Item& item, const engine::Decimal& chosen,
                                      bool on_records) {
    if (!item.has_rate())
        return std::nullopt;
    return entry_value(annex::citation_of(item), chosen, on_records);
}

namespace {

struct Factor {
    engine::Decimal value;
    QString text; // as the working writes it: "3", "30%", "1,5"
};

std::vector<Factor> read_factors(const QString& factor_text) {
    // Brackets explain a factor ("35 tuổi: … cộng 50%"); only what stands outside counts.
    QString outside;
    int depth = 0;
    for (const QChar c : factor_text) {
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            depth = std::max(0, depth - 1);
        else if (depth == 0)
            outside += c;
    }
    static const QRegularExpression factor(QStringLiteral(R"(×\s*(\d+(?:[.,]\d+)?)\s*(%?))"));
    std::vector<Factor> factors;
    for (auto it = factor.globalMatch(outside); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        engine::Decimal value = read_number(m.captured(1));
        QString text = m.captured(1);
        text.replace(QLatin1Char('.'), QLatin1Char(','));
        if (!m.captured(2).isEmpty()) {
            value = value.shifted_down(2);
            text += QLatin1Char('%');
        }
        factors.push_back({value, text});
    }
    return factors;
}

QString comma_number(const engine::Decimal& value) {
    return number_text(value).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

std::vector<engine::Decimal> factors_of(const annex::Citation& item) {
    std::vector<engine::Decimal> values;
    for (const Factor& f : read_factors(item.factor_text))
        values.push_back(f.value);
    return values;
}

QString factor_working(const annex::Citation& item, const engine::Decimal& value) {
    const std::vector<Factor> factors = read_factors(item.factor_text);
    if (factors.empty() || item.base_value.trimmed().isEmpty())
        return {};
    engine::Decimal made;
    try {
        made = read_number(item.base_value);
    } catch (const std::exception&) {
        return {};
    }
    QString working = comma_number(made);
    for (const Factor& f : factors) {
        made = engine::truncate_decimal(made * f.value, 2);
        working += QStringLiteral(" × ") + f.text;
    }
    if (made != value)
        return {};
    return working + QStringLiteral(" = ") + comma_number(value);
}

} // namespace rules
