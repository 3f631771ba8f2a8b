#pragma once
// The text of the viewer's status line.

#include <QString>

namespace document_viewer {

// "<notice> | 13 trang | Zoom 130%", then while a search is set " | 'xương': 3" and, with a
// valid current hit, " (#2)". `hit_pos` counts from 0.
QString status_text(const QString& notice, int page_count, double zoom, const QString& query,
                    int hit_count, int hit_pos);

} // namespace document_viewer
