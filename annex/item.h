#pragma once
// One row of Bảng 1 (an injury, a section heading, or a cell of chapter 10's eyesight grid),
// as the build-time reader took it from the official Markdown.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace annex {

// A row that an item belongs to, outermost first.
struct PathEntry {
    QString code; // "III", "III.1"
    QString text;

    bool operator==(const PathEntry&) const = default;
};

struct Item {
    QString id;      // stable and unique: "7.III.1.2"; a repeated code gets "~2", "~3"
    int chapter = 0; // 1..12
    QString code;    // as cited: "III.1.2"; a section row's numeral alone: "III"
    QString text;    // the row's text as in the source ("<br>" becomes a line break)
    std::optional<double> rate_min, rate_max; // both empty when the row has no rate
    QString rate_text;                        // the rate cell as written: "21 -25"
    std::vector<PathEntry> path;              // the rows it belongs to, outermost first
    QStringList notes;    // its own notes, then its sections', then its chapter's principles
    int page = 0;         // page of the typeset chapter PDF on which the row starts (1-based)
    int line = 0;         // line of the row in its chapter's Markdown source (1-based)
    bool heading = false; // a row whose sub-items follow it

    bool has_rate() const { return rate_min.has_value(); }
};

} // namespace annex
