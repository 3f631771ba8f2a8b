#pragma once
// The text of the viewer's status line.

#include <QString>

namespace pdf {

// "<notice> | 13 trang | Thu phóng 130%", then while a search is set " | 'xương': 3" and, with a
// valid current hit, " (#2)". `hit_pos` counts from 0. Without a hit here but with some in
// other chapters, those follow: " | 'xương': 0 (12 kết quả ở 3 chương khác)".
QString status_text(const QString& notice, int page_count, double zoom, const QString& query,
                    int hit_count, int hit_pos, int other_hits = 0, int other_chapters = 0);

} // namespace pdf
