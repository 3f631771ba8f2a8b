#pragma once
// Natural sort key and display names of chapter entries.

#include <QString>
#include <QStringList>

#include <compare>

namespace pdf {

// Alternating text and integer pieces, always beginning and ending with a text piece:
// pieces[0], pieces[2], ... are lower-cased text; pieces[1], pieces[3], ... are the
// integer values of digit runs as decimal digit strings without leading zeros ("0" for
// zero), so runs of any length compare by value (length first, then digits).
struct NaturalKey {
    QStringList pieces;

    friend std::strong_ordering operator<=>(const NaturalKey& a, const NaturalKey& b);
    friend bool operator==(const NaturalKey& a, const NaturalKey& b) {
        return a.pieces == b.pieces;
    }
};

NaturalKey natural_key(const QString& text);

// The extension of the last path component ("/" or "\\" end a component), from its last
// dot on; a dot with only dots before it starts none. Empty when there is none.
QString path_extension(const QString& path);

// The last path component without its extension: "Thongtu22/CHƯƠNG 02 HỆ TIM MẠCH.pdf"
// gives "CHƯƠNG 02 HỆ TIM MẠCH".
QString pretty_name(const QString& path);

} // namespace pdf
