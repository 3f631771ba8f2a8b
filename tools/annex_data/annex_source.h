#pragma once
// Reads the annex tables of one chapter's Markdown into the items of annex.json.

#include <QHash>
#include <QJsonArray>
#include <QString>

#include <stdexcept>

namespace annex_data {

// A row that cannot be read; what() names the source line.
class SourceError : public std::runtime_error {
public:
    SourceError(int line, const QString& why);
    int line() const { return line_; }

private:
    int line_;
};

// Source line of a row -> page of the typeset chapter on which it starts.
using PageMap = QHash<int, int>;

// "61 - 65", "21 -25", "8- 10", "41", "2,5", "0,5 - 1": true with min and max set; an
// empty cell: true with both left empty (NaN); anything else (a rate above 100 too): false.
[[nodiscard]] bool parse_rate(const QString& cell, double* min, double* max);
// "III" + "1.2." -> "III.1.2"; "III." alone -> "III"; "8.1. 1." -> "8.1.1".
QString full_code(const QString& section, const QString& number);

// Every row of the chapter's annex table (and chapter 10's eyesight grid, one item per
// cell) as JSON objects in source order. Throws SourceError.
QJsonArray read_chapter(int chapter, const QString& markdown, const PageMap& pages);

} // namespace annex_data
