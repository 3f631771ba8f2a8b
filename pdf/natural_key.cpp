/*
 * Builds sort keys that order numbers inside names by value, and splits paths into display name
 * and extension. natural_key cuts a text where digits begin or end, and operator<=> compares two
 * keys piece by piece: "Chapter 10" becomes "chapter ", "10", "" and sorts after "Chapter 2",
 * because 10 is greater than 2. Names that differ only in case or leading zeros get equal keys.
 */
#include "pdf/natural_key.h"

#include <QChar>

#include <algorithm>

namespace pdf {

namespace {

// Code-point order; QString's own operator< compares UTF-16 units, which puts
// characters beyond U+FFFF before U+E000..U+FFFF.
std::strong_ordering compare_code_points(const QString& a, const QString& b) {
    const QList<uint> ua = a.toUcs4();
    const QList<uint> ub = b.toUcs4();
    return std::lexicographical_compare_three_way(ua.begin(), ua.end(), ub.begin(), ub.end());
}

// Without leading zeros the longer number is the greater, so "9" comes before "10" and no run of
// digits can overflow.
std::strong_ordering compare_integers(const QString& a, const QString& b) {
    if (a.size() != b.size())
        return a.size() <=> b.size();
    const int c = a.compare(b); // ASCII digits only
    return c < 0 ? std::strong_ordering::less
                 : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
}

bool is_component_separator(QChar c) {
    return c == u'/' || c == u'\\';
}

QString last_component(const QString& path) {
    qsizetype i = path.size();
    while (i > 0 && !is_component_separator(path[i - 1]))
        --i;
    return path.mid(i);
}

// Index of the dot that starts the extension of a component, or -1.
qsizetype extension_start(const QString& component) {
    const qsizetype dot = component.lastIndexOf(u'.');
    if (dot < 0)
        return -1;
    for (qsizetype i = 0; i < dot; ++i) {
        if (component[i] != u'.')
            return dot;
    }
    return -1; // only dots before it: ".pdf", "..pdf" have no extension
}

} // namespace

std::strong_ordering operator<=>(const NaturalKey& a, const NaturalKey& b) {
    const qsizetype n = std::min(a.pieces.size(), b.pieces.size());
    for (qsizetype i = 0; i < n; ++i) {
        // Both keys begin with a text piece, so pieces at the same index are of the same kind:
        // even is text, odd is a number.
        const auto c = (i % 2 == 0) ? compare_code_points(a.pieces[i], b.pieces[i])
                                    : compare_integers(a.pieces[i], b.pieces[i]);
        if (std::is_neq(c))
            return c;
    }
    // When the shared pieces are equal the shorter key comes first: "a" has one piece, "a1" has
    // three.
    return a.pieces.size() <=> b.pieces.size();
}

NaturalKey natural_key(const QString& text) {
    NaturalKey key;
    QString current;
    bool in_digits = false;
    auto flush = [&] {
        if (in_digits) {
            qsizetype zeros = 0;
            // Stops before the last digit, so "007" gives "7" and "000" gives "0", never an empty
            // piece.
            while (zeros + 1 < current.size() && current[zeros] == u'0')
                ++zeros;
            key.pieces.append(current.mid(zeros));
        } else {
            key.pieces.append(current.toLower());
        }
        current.clear();
    };
    for (const char32_t cp : text.toUcs4()) {
        const bool digit = QChar::isDigit(cp);
        // A text that starts with a digit flushes an empty text piece first, which keeps numbers
        // at odd indexes: "12a" gives "", "12", "a".
        if (digit != in_digits) {
            flush();
            in_digits = digit;
        }
        if (digit)
            current.append(
                QChar(char16_t(u'0' + QChar::digitValue(cp)))); // any decimal digit, as ASCII
        else
            current.append(QString::fromUcs4(&cp, 1));
    }
    flush();
    if (in_digits)
        key.pieces.append(QString()); // a key always ends with a text piece
    return key;
}

QString path_extension(const QString& path) {
    const QString component = last_component(path);
    const qsizetype start = extension_start(component);
    return start < 0 ? QString() : component.mid(start);
}

QString pretty_name(const QString& path) {
    const QString component = last_component(path);
    const qsizetype start = extension_start(component);
    return start < 0 ? component : component.left(start);
}

} // namespace pdf
