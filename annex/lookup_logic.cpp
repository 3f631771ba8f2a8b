/*
 * Formats an item's chapter, path and range for display, checks a typed value against that range,
 * and words the report of where a value went. The functions share no state: check_value() yields
 * grid_text on success, and add_report() takes such a text with the field that received it. Ranges
 * are shown with a decimal comma, while grid_text carries a decimal point.
 */
#include "annex/lookup_logic.h"

#include <QRegularExpression>

#include <cmath>

namespace annex {

namespace {

// A bound as the Circular writes it: a decimal comma, no trailing zeros.
QString bound_text(double v) {
    // The two fixed decimals put a point before the zeros, which keeps the trimming off whole
    // numbers: 60 goes "60.00", "60.", "60", and 2.5 ends as "2,5".
    QString s = QString::number(v, 'f', 2);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

int decimals_of(double v) {
    for (int d = 0; d < 2; ++d) {
        const double scaled = v * std::pow(10.0, d);
        // Binary doubles may miss a whole number by a hair, hence the tolerance. 0.5 gives 0.5 at
        // d = 0 and 5 at d = 1, so the answer is 1.
        if (std::abs(scaled - std::round(scaled)) < 1e-9)
            return d;
    }
    return 2;
}

} // namespace

QString chapter_text(const annex::Item& item) {
    return QStringLiteral("Chương %1").arg(item.chapter);
}

QString range_text(const annex::Item& item) {
    if (!item.rate_min || !item.rate_max)
        return {};
    if (*item.rate_min == *item.rate_max)
        return bound_text(*item.rate_min) + QLatin1Char('%');
    return bound_text(*item.rate_min) + QStringLiteral(" – ") + bound_text(*item.rate_max) +
           QLatin1Char('%');
}

QString path_text(const annex::Item& item) {
    QStringList parts;
    for (const annex::PathEntry& entry : item.path) {
        const QString text = one_line(entry.text);
        parts << (entry.code.isEmpty() ? text : entry.code + QStringLiteral(". ") + text);
    }
    return parts.join(QStringLiteral(" › "));
}

QString one_line(const QString& text) {
    return text.simplified();
}

int range_decimals(const annex::Item& item) {
    if (!item.rate_min || !item.rate_max)
        return 0;
    return std::max(decimals_of(*item.rate_min), decimals_of(*item.rate_max));
}

// Tests run in order: no rate, nothing typed, not a number, too many decimals, out of range. Each
// failure returns at once with its message set, ok false and grid_text empty.
ValueCheck check_value(const annex::Item& item, const QString& typed, const QString& factor_hint) {
    ValueCheck check;
    if (!item.rate_min || !item.rate_max) {
        check.message = QStringLiteral("Mục này không có tỷ lệ: hãy chọn một mục con của nó.");
        return check;
    }
    const QString range = range_text(item);
    const QString text = typed.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    if (text.isEmpty()) {
        check.message = QStringLiteral("Hãy nhập tỷ lệ trong khoảng %1.").arg(range);
        return check;
    }
    // No sign and at most three whole digits; "2," passes as 2, since the digits after the point
    // may be missing.
    static const QRegularExpression number(QStringLiteral("^(\\d{1,3})(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch()) {
        check.message =
            QStringLiteral("“%1” không phải là một tỷ lệ. Hãy nhập một số trong khoảng %2.")
                .arg(typed.trimmed(), range);
        return check;
    }
    const int allowed = range_decimals(item);
    QString fraction = m.captured(2);
    // Trailing zeros add no precision: "61,0" passes for the range 61 to 65, while "61,5" has a
    // decimal too many.
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    const double value = text.toDouble();
    if (fraction.size() > allowed) {
        check.message =
            allowed == 0
                ? QStringLiteral("Khoảng %1 chỉ nhận số nguyên.").arg(range)
                : QStringLiteral("Khoảng %1 chỉ nhận %2 chữ số thập phân.").arg(range).arg(allowed);
        // Both faults at once, so that the second is not found only after fixing the first;
        // compared unrounded, as typed.
        const QString shown = QString::number(m.captured(1).toInt()) + QLatin1Char(',') + fraction;
        const bool outside = value < *item.rate_min || value > *item.rate_max;
        check.message +=
            outside ? QStringLiteral(" Tỷ lệ %1% cũng nằm ngoài khoảng này: không thêm.").arg(shown)
                    : QStringLiteral(" Tỷ lệ %1% nằm trong khoảng, chỉ thừa chữ số thập phân: "
                                     "không thêm.")
                          .arg(shown);
        return check;
    }
    // The bounds have at most two decimals; compare in hundredths to stay exact.
    const auto hundredths = [](double v) {
        return std::llround(v * 100.0);
    };
    if (hundredths(value) < hundredths(*item.rate_min) ||
        hundredths(value) > hundredths(*item.rate_max)) {
        check.message = QStringLiteral("Tỷ lệ %1% nằm ngoài khoảng %2 của mục này: không thêm.")
                            .arg(bound_text(value), range);
        if (!factor_hint.isEmpty())
            check.message += QLatin1Char(' ') + factor_hint;
        return check;
    }
    check.ok = true;
    // Rebuilt from the parsed parts, not from what was typed: "07,50" becomes "7.5".
    check.grid_text = QString::number(m.captured(1).toInt());
    if (!fraction.isEmpty())
        check.grid_text += QLatin1Char('.') + fraction;
    return check;
}

int field_row(int field) {
    // Expects a field from 0 up; add_report() returns before this for a negative one. Field 12
    // gives row 12 / 10 + 1 = 2, and column 12 % 10 + 1 = 3.
    return field / GRID_COLUMNS + 1;
}

int field_column(int field) {
    return field % GRID_COLUMNS + 1;
}

QString add_report(const QString& grid_text, int field) {
    if (field < 0)
        return QStringLiteral("Cả %1 ô của bảng đều đã có giá trị: chưa thêm gì. "
                              "Hãy xóa bớt một ô rồi thêm lại.")
            .arg(GRID_FIELDS);
    return QStringLiteral("Đã thêm %1 vào ô số %2 (hàng %3, cột %4).")
        .arg(grid_text)
        .arg(field + 1)
        .arg(field_row(field))
        .arg(field_column(field));
}

} // namespace annex
