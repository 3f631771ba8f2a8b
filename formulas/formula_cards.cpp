/*
 * Turns the texts typed into a calculator card into the text of its result box. calculate_card
 * parses the texts into numbers and passes them to the card's function pointer, which calls the
 * engine and formats the answer with format_fixed6. The functions behind the cards do no checking
 * of their own: the number count is checked before they run, and an engine exception is caught
 * after.
 */
#include "formulas/formula_cards.h"

#include <charconv>
#include <cmath>

#include "engine/geometry.h"
#include "ui_kit/card_kit.h"

namespace formulas {

QString format_fixed6(double value) {
    // Handled before to_chars, which may write a minus sign for a NaN whose sign bit is set.
    if (std::isnan(value))
        return QStringLiteral("nan");
    // The largest finite double has 309 integer digits.
    std::array<char, 400> buf{};
    // to_chars ignores the locale, so the decimal separator is a point everywhere: 25 gives
    // "25.000000".
    const auto [end, ec] =
        std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, 6);
    if (ec != std::errc{})
        return QStringLiteral("nan"); // cannot happen with this buffer
    return QString::fromLatin1(buf.data(), end - buf.data());
}

namespace {

QString ellipse_perimeter(std::span<const double> v) {
    const double p = engine::ramanujan_improved_perimeter(v[0], v[1]);
    // Divides by 3.14 rather than π, so a perimeter of 31.4 shows a diameter of 10.000000.
    const double d = p / 3.14;
    return QStringLiteral("Chu vi ≈ ") + format_fixed6(p) +
           QStringLiteral("\nĐường kính trung bình ≈ ") + format_fixed6(d);
}

QString ellipse_area(std::span<const double> v) {
    return QStringLiteral("S ≈ ") + format_fixed6(engine::ellipse_area_standard(v[0], v[1], 3.14));
}

QString hypotenuse(std::span<const double> v) {
    return QStringLiteral("c ≈ ") + format_fixed6(engine::pythagorean_hypotenuse(v[0], v[1]));
}

QString quadrilateral_area(std::span<const double> v) {
    // The order is that of the card's rows: four sides, then the two angles in degrees.
    const double area = engine::bretschneider_area(v[0], v[1], v[2], v[3], v[4], v[5]);
    // Worked out here only for display: the default sides 10, 12, 9 and 11 give s = 21.
    const double s = (v[0] + v[1] + v[2] + v[3]) / 2.0;
    return QStringLiteral("s = ") + format_fixed6(s) + QStringLiteral("\nS ≈ ") +
           format_fixed6(area);
}

QString strip_area(std::span<const double> v) {
    return QStringLiteral("S ≈ ") + format_fixed6(engine::trapezoid_strip_area(v[0], v[1], v[2]));
}

} // namespace

const std::array<FormulaCard, FORMULA_CARD_COUNT>& formula_cards() {
    // Built on the first call and kept until the program ends, so references to a card stay valid.
    // The order of the fields in a card must match the indexes its function reads from v.
    static const std::array<FormulaCard, FORMULA_CARD_COUNT> cards = {{
        {"CHU VI ELIP",
         "Ramanujan cải tiến: a = bán trục lớn, b = bán trục nhỏ",
         "Nhập a,b rồi bấm TÍNH\nP ≈ π(a+b) · [1 + 3h/(10 + √(4−3h))]\nh = ((a−b)²)/((a+b)²)",
         "Nhập a,b rồi bấm TÍNH",
         // a and b mean what they mean on the area card below.
         {{{"a lớn:", "A", "20", 9}, {"b nhỏ:", "B", "10", 9}}},
         true,
         ellipse_perimeter},
        {"DIỆN TÍCH ELIP",
         "Công thức S = πab, lấy π ≈ 3.14",
         "Nhập a,b rồi bấm TÍNH\nTheo công thức: S = πab",
         "Nhập a,b rồi bấm TÍNH",
         {{{"a lớn:", "A", "20", 9}, {"b nhỏ:", "B", "10", 9}}},
         true,
         ellipse_area},
        {"CẠNH HUYỀN PITAGO",
         "Tính c = √(a² + b²)",
         "Nhập a,b rồi bấm TÍNH\nTheo công thức: c = √(a² + b²)",
         "Nhập a,b rồi bấm TÍNH",
         {{{"a:", "A", "3", 9}, {"b:", "B", "4", 9}}},
         false,
         hypotenuse},
        {"DIỆN TÍCH TỨ GIÁC",
         "Bretschneider: nhập 4 cạnh và 2 góc đối α, γ",
         "S = √((s−a)(s−b)(s−c)(s−d) − abcd·cos²((α+γ)/2))",
         "Nhập a,b,c,d và α,γ rồi bấm TÍNH",
         {{{"a:", "A", "10", 6}, {"b:", "B", "12", 6}, {"c:", "C", "9", 6}},
          {{"d:", "D", "11", 6}, {"α°:", "Alpha", "80", 6}, {"γ°:", "Gamma", "100", 6}}},
         false,
         quadrilateral_area},
        {"DIỆN TÍCH TỨ GIÁC TƯƠNG ĐỐI",
         "W1: rộng đầu trên, W2: rộng đầu dưới, L: chiều dài",
         "Nhập W1, W2, L rồi bấm TÍNH\nS ≈ ((W1 + W2)/2) × L",
         "Nhập W1, W2, L rồi bấm TÍNH",
         {{{"W1:", "W1", "10", 7}, {"W2:", "W2", "14", 7}, {"L:", "L", "20", 7}}},
         false,
         strip_area},
    }};
    return cards;
}

std::vector<CardField> card_fields(const FormulaCard& card) {
    std::vector<CardField> fields;
    // Rows are joined top to bottom, so the quadrilateral card's two rows of three become a, b, c,
    // d, α, γ.
    for (const std::vector<CardField>& row : card.rows)
        fields.insert(fields.end(), row.begin(), row.end());
    return fields;
}

files::Result<QString> calculate_card(const FormulaCard& card, const QStringList& texts) {
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(texts.size()));
    for (const QString& text : texts) {
        const files::Result<double> value = ui_kit::read_card_number(text);
        if (!value)
            return files::fail(value.reason());
        values.push_back(*value);
    }
    // Must come before compute, which indexes the span without a bounds check.
    if (values.size() != card_fields(card).size())
        return files::fail(QStringLiteral("Thiếu số liệu")); // a caller's mistake, not the user's
    // The engine's checks throw; this is where they become the card's failure.
    try {
        // The vector is seen through a span that is valid only during this call.
        return card.compute(values);
    } catch (const engine::FormulaError& failure) {
        return files::fail(QString::fromUtf8(failure.what()));
    }
}

} // namespace formulas
