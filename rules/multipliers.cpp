/*
 * Turns an annex item and a chosen rate into a grid value, and reads the factors of such a value
 * back out of its citation. item_value leads: it checks the rate against the item's range, then
 * passes the value through region_value, lost_function_value and age_adjusted_value, each working
 * on the result of the one before. chosen_item_value and entry_value wrap it and turn its
 * exceptions into a reason or an empty result. The citation's factor_text and base_value link the
 * two directions: factor_working replays them, so the signs and brackets written here must stay
 * readable by read_factors.
 */
#include "rules/multipliers.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <stdexcept>

#include "annex/annex_data.h"
#include "engine/backward_addition.h"

namespace rules {

namespace {

// Takes a decimal comma or dot, "0,5" as well as "0.5". The patterns below hand it plain numbers
// only; base_value in factor_working has no such check, hence the try block there.
engine::Decimal read_number(const QString& text) {
    QString plain = text.trimmed();
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    return engine::Decimal::from_string(plain.toStdString());
}

} // namespace

std::optional<RateRange> parse_rate_range(QStringView rate_text) {
    // The pattern spans the whole cell, so a cell with other words gives no rate. The dash may be
    // a hyphen or an en dash, and a percent sign is taken only at the end: "6- 10" gives 6 and 10.
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*(\d+(?:[.,]\d+)?)\s*(?:[-–]\s*(\d+(?:[.,]\d+)?))?\s*%?\s*$)"));
    const QRegularExpressionMatch m = form.match(rate_text.toString());
    if (!m.hasMatch())
        return std::nullopt;
    RateRange range;
    range.min = read_number(m.captured(1));
    // A single rate becomes a range of one value, "21" from 21 to 21, so the range checks need no
    // special case.
    range.max = m.hasCaptured(2) ? read_number(m.captured(2)) : range.min;
    if (range.max < range.min)
        return std::nullopt;
    return range;
}

// `rate` is the value before this factor, so in a chain it is the last result, not the item's own
// rate. The product is cut, not rounded: 0.25 × 0.5 = 0.125 gives 0.12.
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
    // The factor is the exact decimal 0.3; the text says 30%, which read_factors turns back into
    // 0.3.
    return with_factor(item, rate, engine::Decimal::from_parts(3, -1),
                       QStringLiteral("× 30% (bộ phận đã mất chức năng, Điều 3.7)"));
}

Sex sex_from_text(const QString& text) {
    // simplified() drops outer blanks and joins inner runs, so stray spaces do not matter. Any
    // other text, even a misspelt one, is Unknown rather than a guess.
    const QString plain = text.simplified().toLower();
    if (plain == QStringLiteral("nữ") || plain == QStringLiteral("nu") ||
        plain == QStringLiteral("nữ giới"))
        return Sex::Female;
    if (plain == QStringLiteral("nam") || plain == QStringLiteral("nam giới"))
        return Sex::Male;
    return Sex::Unknown;
}

// Counts years only: born in 1971 and assessed on any day of 2026 gives 55, whether or not the
// birthday has come. A birth in the assessment year gives 0.
std::optional<int> age_from_case(const QString& birth_year, const QString& assessment_date,
                                 const QDate& today) {
    bool ok = false;
    const int born = birth_year.trimmed().toInt(&ok);
    if (!ok || born < 1)
        return std::nullopt;
    int year = today.year();
    const QString date = assessment_date.trimmed();
    if (!date.isEmpty()) {
        // Only the shape is matched and only the year is used; day and month are not checked
        // against the calendar.
        static const QRegularExpression day_first(
            QStringLiteral(R"(^\d{1,2}\s*[/.-]\s*\d{1,2}\s*[/.-]\s*(\d{4})$)"));
        static const QRegularExpression year_first(QStringLiteral(R"(^(\d{4})-\d{1,2}-\d{1,2}$)"));
        QRegularExpressionMatch m = day_first.match(date);
        if (!m.hasMatch())
            m = year_first.match(date);
        // A date that is written but fits neither form gives no age. Falling back to today here
        // could move the person into another age band unnoticed.
        if (!m.hasMatch())
            return std::nullopt;
        year = m.captured(1).toInt();
    }
    if (born > year)
        return std::nullopt;
    return year - born;
}

Person person_from(const QString& birth_year, const QString& sex,
                   const QString& assessment_date, const QDate& today) {
    return {age_from_case(birth_year, assessment_date, today), sex_from_text(sex)};
}

const std::vector<AgeNote>& age_notes() {
    // Each sentence as Chương 5 writes it under its section.
    static const QString plus_more =
        QStringLiteral("Từ 40 tuổi trở xuống: Cộng thêm 50% tỷ lệ % TTCT.");
    static const QString minus_55 = QStringLiteral("Từ 55 tuổi trở lên: Trừ 50% tỷ lệ % TTCT.");
    static const QString minus_65 = QStringLiteral("Từ 65 tuổi trở lên: Trừ 50% tỷ lệ % TTCT.");
    static const QString plus = QStringLiteral("Từ 40 tuổi trở xuống: Cộng 50% tỷ lệ % TTCT.");
    // Order of the fields: section, plus sentence, minus sentence, border for women, border for
    // men. Only VI has two different borders. IX has its own strings because they lack the closing
    // full stop of the shared ones.
    static const std::vector<AgeNote> notes = {
        {QStringLiteral("VI"), plus_more,
         QStringLiteral("Từ 55 tuổi trở lên (đối với nữ) và từ 65 tuổi trở lên (đối với nam): "
                        "Trừ 50% tỷ lệ % TTCT."),
         55, 65},
        {QStringLiteral("VII"), plus_more, minus_65, 65, 65},
        {QStringLiteral("VIII"), plus_more, minus_55, 55, 55},
        {QStringLiteral("IX"), QStringLiteral("Từ 40 tuổi trở xuống: Cộng 50% tỷ lệ % TTCT"),
         QStringLiteral("Từ 55 tuổi trở lên: Trừ 50% tỷ lệ % TTCT"), 55, 55},
        {QStringLiteral("X"), plus, minus_55, 55, 55},
        {QStringLiteral("XI"), plus, minus_55, 55, 55},
        {QStringLiteral("XIII"), plus_more, minus_65, 65, 65},
        {QStringLiteral("XIV"), plus, minus_65, 65, 65},
    };
    return notes;
}

std::optional<AgeNote> age_note(const annex::Citation& item) {
    if (item.chapter != 5)
        return std::nullopt;
    // The whole part before the first dot is compared, so "VIII.2" finds VIII and not VI or VII.
    const QString section = item.code.section(QLatin1Char('.'), 0, 0);
    for (const AgeNote& note : age_notes())
        if (note.section == section)
            return note;
    return std::nullopt;
}

bool age_rule_applies(const annex::Citation& item) {
    return age_note(item).has_value();
}

AgeAdjustment age_adjustment(int age_years, int minus_from) {
    if (age_years < 0)
        throw std::invalid_argument("age must not be negative");
    // Both borders belong to their band: with a border of 55, an age of 40 adds half, 41 to 54
    // changes nothing and 55 takes half off.
    if (age_years <= 40)
        return AgeAdjustment::PlusHalf;
    if (age_years >= minus_from)
        return AgeAdjustment::MinusHalf;
    return AgeAdjustment::None;
}

namespace {

// Unknown falls to the women's border. That decides nothing by accident, because
// age_adjusted_value has by then refused the ages at which the two borders give different results.
int minus_border(const AgeNote& note, Sex sex) {
    return sex == Sex::Male ? note.minus_from_male : note.minus_from_female;
}

} // namespace

bool age_needs_sex(const annex::Citation& item, int age_years, Sex sex) {
    const std::optional<AgeNote> note = age_note(item);
    if (!note || sex != Sex::Unknown || note->minus_from_female == note->minus_from_male)
        return false;
    // The sex matters from the lower border up to, but not including, the higher one: in VI, 55 to
    // 64. At 54 or 65 both borders give the same answer.
    return age_years >= std::min(note->minus_from_female, note->minus_from_male) &&
           age_years < std::max(note->minus_from_female, note->minus_from_male);
}

CitedValue age_adjusted_value(const annex::Citation& item, const engine::Decimal& rate,
                              int age_years, Sex sex) {
    const std::optional<AgeNote> note = age_note(item);
    if (!note) {
        // Called for its check only: a negative age throws here too, although no note uses the
        // age.
        age_adjustment(age_years);
        return {rate, item, {}};
    }
    if (age_needs_sex(item, age_years, sex))
        throw std::invalid_argument("the age note's border depends on the sex");
    const AgeAdjustment adjustment = age_adjustment(age_years, minus_border(*note, sex));
    if (adjustment == AgeAdjustment::None)
        return {rate, item, {}};
    const bool plus = adjustment == AgeAdjustment::PlusHalf;
    return with_factor(item, rate, engine::Decimal::from_parts(plus ? 15 : 5, -1),
                       QStringLiteral("× %1 (%2 tuổi; ghi chú mục %3: %4)")
                           .arg(plus ? QStringLiteral("1.5") : QStringLiteral("0.5"))
                           .arg(age_years)
                           .arg(note->section, plus ? note->plus_text : note->minus_text));
}

bool region_factor_applies(const annex::Citation& item) {
    static const QRegularExpression scar_item(QStringLiteral(R"(^I\.[123]\.?$)"));
    return item.chapter == 8 && scar_item.match(item.code).hasMatch();
}

CitedValue region_value(const annex::Citation& item, const engine::Decimal& rate,
                        ScarRegion region) {
    const int factor = region_factor(region);
    // Without a factor the citation goes back as it came; item_value tells from the empty
    // factor_text that nothing was applied.
    if (!region_factor_applies(item) || factor == 1)
        return {rate, item, {}};
    return with_factor(item, rate, engine::Decimal::from_integer(factor),
                       QStringLiteral("× %1 (%2)").arg(factor).arg(scar_region_name(region)));
}

// Takes no chosen rate: "61 - 65" gives 61. Region, lost-function and age factors are not applied
// here.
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
    // On records the chosen rate is replaced without being checked, so one outside the range does
    // not throw.
    if (options.on_records) {
        rate = range->min;
        working << RECORDS_NOTE + QStringLiteral(": ") + number_text(rate);
    } else if (rate < range->min || rate > range->max) {
        throw std::invalid_argument("the rate lies outside the item's range");
    }
    CitedValue cited{rate, item, {}};
    QStringList factors;
    // An empty factor_text means the step changed nothing. The item must therefore come without a
    // factor_text of its own, or an idle step would be taken for a factor and its text listed
    // again.
    const auto apply = [&](const CitedValue& step) {
        if (step.citation.factor_text.isEmpty())
            return;
        factors << step.citation.factor_text;
        working << step.working;
        cited.value = step.value;
    };
    // Each step takes the cut result of the one before, so the order can affect the last decimal.
    // A rate of 21 with lost function at age 35, under an age note: 21 × 0.3 = 6.3, then 6.3 × 1.5
    // = 9.45.
    apply(region_value(item, cited.value, options.region));
    if (options.lost_function)
        apply(lost_function_value(item, cited.value));
    if (options.age_years)
        apply(age_adjusted_value(item, cited.value, *options.age_years, options.sex));
    // Each step's own citation holds that step's input, such as 6.3 in the second. The joined
    // citation starts from the rate before the first factor, 21, which factor_working needs for
    // its replay.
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
    // Asked before the try block: item_value throws the same type for a missing sex as for a rate
    // outside the range, and the catch would then show the wrong reason.
    if (options.age_years && age_needs_sex(item, *options.age_years, options.sex))
        return files::fail(QStringLiteral("Ghi chú tuổi của mục VI khác nhau theo giới tính (nữ từ "
                                          "55 tuổi, nam từ 65 tuổi trừ 50%): hãy nhập giới tính "
                                          "của người được giám định."));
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
    // These options carry no factors, so once the rate cell is readable the only refusal left is a
    // chosen rate outside the range, and that only when not on records.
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
    // Depth is counted because an explanation can hold brackets of its own: the minus sentence of
    // VI has "(đối với nữ)" inside the outer pair. A stray closing bracket leaves the depth at 0.
    int depth = 0;
    for (const QChar c : factor_text) {
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            depth = std::max(0, depth - 1);
        else if (depth == 0)
            outside += c;
    }
    // Only a number after × counts, so the "+ 2 (30 sẹo)" that many_scars_value writes is passed
    // over.
    static const QRegularExpression factor(QStringLiteral(R"(×\s*(\d+(?:[.,]\d+)?)\s*(%?))"));
    std::vector<Factor> factors;
    for (auto it = factor.globalMatch(outside); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        engine::Decimal value = read_number(m.captured(1));
        QString text = m.captured(1);
        text.replace(QLatin1Char('.'), QLatin1Char(','));
        if (!m.captured(2).isEmpty()) {
            // Two places down divides by 100: 30 becomes 0.3, while the text keeps "30%".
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
        // Cut after every factor, as with_factor does; cutting once at the end could give another
        // last digit.
        made = engine::truncate_decimal(made * f.value, 2);
        working += QStringLiteral(" × ") + f.text;
    }
    // The replay has to land on the cited value, or no working is given. Thirty small scars on the
    // face have base 1, factors "+ 2" and "× 3" and value 9; the replay makes 3, so the result is
    // empty.
    if (made != value)
        return {};
    return working + QStringLiteral(" = ") + comma_number(value);
}

} // namespace rules
