#pragma once
// What a grid field remembers of the annex item its value came from, and the ways the
// working cites it.

#include <QString>

namespace annex {

struct Citation {
    QString item_id;   // the item's stable unique id in the annex data
    int chapter = 0;   // 1..12
    QString code;      // as an assessor cites it, e.g. "III.1.2"
    QString text;      // the item's text exactly as in the Circular
    QString rate_text; // the rate cell as written, e.g. "61 - 65"; empty when none
    // A multiplier applied to the item's rate when it entered the grid, e.g. "× 3 (vùng mặt)";
    // empty when none. base_value is the rate before it ("2"), so the working can show "2 × 3 = 6".
    QString factor_text;
    QString base_value;
    // Read from a case file but not an item of the annex as it stands (no such item, or its
    // code, text or rate differ): shown as the file's claim, never as the Circular's text.
    bool outside_annex = false;

    bool operator==(const Citation&) const = default;
};

inline const QString OUTSIDE_ANNEX_MARK =
    QStringLiteral("[Không khớp với Phụ lục Thông tư 22 — nội dung do tệp vụ việc ghi]");

// "Chương 7, mục III.1.2" (with " × 3 (vùng mặt)" after the code when a factor applies);
// a citation outside the annex is marked so before it.
QString citation_place(const Citation& citation);
// "Chương 7, mục III.1.2 — Cụt 1/3 giữa cánh tay": the step-detail window's form.
QString citation_line(const Citation& citation);
// "Chương 7, mục III.1.2: Cụt 1/3 giữa cánh tay (61 – 65%)": the copied working's form.
QString citation_full(const Citation& citation);
// The annex's range as the lookup shows it: "31 -35" reads "31 – 35", decimals with a
// comma; any other text is kept as it is.
QString rate_range_text(const QString& rate_text);

} // namespace annex
