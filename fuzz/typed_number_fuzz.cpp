// Fuzzes the reader of typed numbers. Every input is checked three ways: the reader
// accepts exactly what an independent grammar (a regex over the normalised ASCII
// form) accepts; an accepted value equals what strtod makes of the same digits; and
// the value's shortest text reads back as the very same double.
#include <QChar>
#include <QList>
#include <QString>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>

#include "engine/typed_number.h"
#include "main_window/field_guard.h"

namespace {

[[noreturn]] void fail(const char* what, const std::string& ascii) {
    std::fprintf(stderr, "typed-number finding: %s\n  normalised: \"%s\"\n", what, ascii.c_str());
    std::abort();
}

// Unicode's White_Space property, written out so the check does not lean on the
// trimming the reader itself uses.
bool is_unicode_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// Trimmed, commas made points, Unicode decimal digits as ASCII digits; every other
// non-ASCII character becomes \x01, which the grammar never accepts.
std::string normalised_ascii(const QString& text) {
    const QList<uint> cps = text.toUcs4();
    qsizetype begin = 0;
    qsizetype end = cps.size();
    while (begin < end && is_unicode_space(cps[begin]))
        ++begin;
    while (end > begin && is_unicode_space(cps[end - 1]))
        --end;
    std::string out;
    for (qsizetype i = begin; i < end; ++i) {
        const char32_t c = cps[i];
        if (c == U',')
            out += '.';
        else if (c < 0x80)
            out += static_cast<char>(c);
        else if (QChar::category(c) == QChar::Number_DecimalDigit)
            out += static_cast<char>('0' + QChar::digitValue(c));
        else
            out += '\x01';
    }
    return out;
}

const std::regex& grammar() {
    // digits: single underscores only between two digits.
    static const std::string d = "[0-9](?:_?[0-9])*";
    static const std::regex re("[+-]?(?:(?:" + d + "(?:\\.(?:" + d + ")?)?|\\." + d +
                                   ")(?:[eE][+-]?" + d +
                                   ")?|[iI][nN][fF](?:[iI][nN][iI][tT][yY])?|[nN][aA][nN])",
                               std::regex::ECMAScript);
    return re;
}

bool same_double(double a, double b) {
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A leading 0xFF byte means "the rest is raw UTF-16", which reaches lone surrogates.
    QString text;
    if (size > 0 && data[0] == 0xFF) {
        for (std::size_t i = 1; i + 1 < size; i += 2)
            text += QChar(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    } else {
        text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    }
    // As long as a grid field holds, and no longer: a longer paste is refused whole.
    if (text.size() > main_window::GRID_FIELD_MAX_CHARS)
        return -1;

    const std::optional<double> got = engine::read_typed_number(text);
    const std::string ascii = normalised_ascii(text);
    const bool valid = std::regex_match(ascii, grammar());
    if (got.has_value() != valid)
        fail(valid ? "grammar accepts, reader refuses" : "reader accepts, grammar refuses", ascii);
    if (!got)
        return 0;

    std::string plain;
    for (const char c : ascii)
        if (c != '_')
            plain += c;
    char* end = nullptr;
    const double expected = std::strtod(plain.c_str(), &end);
    if (end != plain.c_str() + plain.size())
        fail("strtod does not read the grammar's text", ascii);
    if (!same_double(*got, expected))
        fail("value differs from the nearest double", ascii);

    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, *got);
    const QString printed = QString::fromLatin1(buf, res.ptr - buf);
    const std::optional<double> again = engine::read_typed_number(printed);
    if (!again || !same_double(*again, *got))
        fail("shortest text does not read back", ascii);
    return 0;
}
