#include "engine/typed_number.h"

#include <QChar>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace engine {
namespace {

// The text as code points, Unicode decimal digits folded to ASCII. Any other non-ASCII
// character becomes '?', which no rule of the grammar accepts.
std::string fold_to_ascii(QStringView text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t cp = text[i].unicode();
        if (QChar::isHighSurrogate(cp) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (QChar::category(cp) == QChar::Number_DecimalDigit) {
            // Only true decimal digits: superscripts and circled numbers have a digit value too.
            out += static_cast<char>('0' + QChar::digitValue(cp));
        } else {
            out += '?';
        }
    }
    return out;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Digits with single underscores between them, starting at pos. Appends the digits to
// out and returns how many were read; -1 if an underscore is misplaced.
int read_digit_part(const std::string& s, std::size_t& pos, std::string& out) {
    int count = 0;
    while (pos < s.size()) {
        if (is_digit(s[pos])) {
            out += s[pos++];
            ++count;
        } else if (s[pos] == '_' && count > 0 && pos + 1 < s.size() && is_digit(s[pos + 1])) {
            ++pos;
        } else {
            break;
        }
    }
    if (pos < s.size() && s[pos] == '_')
        return -1;
    return count;
}

bool equals_ignoring_case(std::string_view a, std::string_view word) {
    if (a.size() != word.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char c = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (c != word[i])
            return false;
    }
    return true;
}

std::optional<double> read_number(const std::string& s) {
    std::size_t pos = 0;
    bool negative = false;
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-'))
        negative = s[pos++] == '-';

    const std::string_view rest = std::string_view(s).substr(pos);
    if (equals_ignoring_case(rest, "inf") || equals_ignoring_case(rest, "infinity"))
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    if (equals_ignoring_case(rest, "nan"))
        return std::copysign(std::numeric_limits<double>::quiet_NaN(), negative ? -1.0 : 1.0);

    std::string int_digits;
    std::string frac_digits;
    if (read_digit_part(s, pos, int_digits) < 0)
        return std::nullopt;
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        if (read_digit_part(s, pos, frac_digits) < 0)
            return std::nullopt;
    }
    if (int_digits.empty() && frac_digits.empty())
        return std::nullopt;

    std::string exp_digits;
    bool exp_negative = false;
    if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E')) {
        ++pos;
        if (pos < s.size() && (s[pos] == '+' || s[pos] == '-'))
            exp_negative = s[pos++] == '-';
        if (read_digit_part(s, pos, exp_digits) <= 0)
            return std::nullopt;
    }
    if (pos != s.size())
        return std::nullopt;

    // A canonical text for from_chars: no '+', no underscores, digits on both sides of the point.
    std::string canonical = negative ? "-" : "";
    canonical += int_digits.empty() ? "0" : int_digits;
    if (!frac_digits.empty())
        canonical += '.' + frac_digits;
    if (!exp_digits.empty())
        canonical += (exp_negative ? "e-" : "e") + exp_digits;

    double value = 0.0;
    const auto res = std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
    if (res.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone here; the position of the leading digit tells
        // overflow (to a signed infinity) from underflow (to a signed zero).
        long long lead = 0;
        const std::size_t first = int_digits.find_first_not_of('0');
        if (first != std::string::npos) {
            lead = static_cast<long long>(int_digits.size() - first);
        } else {
            const std::size_t f = frac_digits.find_first_not_of('0');
            lead = -static_cast<long long>(f == std::string::npos ? 0 : f);
        }
        long long exponent = 0;
        for (const char c : exp_digits) {
            exponent = exponent * 10 + (c - '0');
            if (exponent > 1'000'000'000LL)
                break; // far beyond either limit
        }
        const bool overflow = lead + (exp_negative ? -exponent : exponent) > 0;
        const double magnitude = overflow ? std::numeric_limits<double>::infinity() : 0.0;
        return negative ? -magnitude : magnitude;
    }
    if (res.ec != std::errc() || res.ptr != canonical.data() + canonical.size())
        return std::nullopt;
    return value;
}

} // namespace

QString normalize_typed_text(QStringView text) {
    QString out = text.trimmed().toString();
    out.replace(QLatin1Char(','), QLatin1Char('.'));
    return out;
}

std::optional<double> read_typed_number(QStringView text) {
    const QString normalized = normalize_typed_text(text);
    if (normalized.isEmpty())
        return std::nullopt;
    return read_number(fold_to_ascii(normalized));
}

} // namespace engine
