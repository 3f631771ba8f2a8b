#include "report/number_words.h"

#include <array>

namespace report {

namespace {

constexpr std::array<const char*, 10> DIGITS{"không", "một", "hai", "ba",  "bốn",
                                             "năm",   "sáu", "bảy", "tám", "chín"};

QString digit(int d) {
    return QString::fromUtf8(DIGITS.at(static_cast<std::size_t>(d)));
}

} // namespace

QString number_words(int n) {
    if (n < 0 || n > 100)
        return {};
    if (n == 100)
        return QStringLiteral("một trăm");
    if (n < 10)
        return digit(n);
    const int tens = n / 10;
    const int ones = n % 10;
    QString words = tens == 1 ? QStringLiteral("mười") : digit(tens) + QStringLiteral(" mươi");
    if (ones == 0)
        return words;
    // The units change their sound after the tens: mốt after "mươi", tư after "mươi",
    // lăm after both "mười" and "mươi".
    QString unit = digit(ones);
    if (ones == 1 && tens > 1)
        unit = QStringLiteral("mốt");
    else if (ones == 4 && tens > 1)
        unit = QStringLiteral("tư");
    else if (ones == 5)
        unit = QStringLiteral("lăm");
    return words + QLatin1Char(' ') + unit;
}

QString percent_words(int n) {
    return number_words(n) + QStringLiteral(" phần trăm");
}

} // namespace report
