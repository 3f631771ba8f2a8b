/*
 * Builds the viewer's status line by appending to one string, so the order of the appends is the
 * order on screen.
 */
#include "pdf/status_text.h"

#include "pdf/zoom_steps.h"
#include "ui_kit/dialogs.h"
#include "engine/text_excerpt.h"

namespace pdf {

QString status_text(const QString& notice, int page_count, double zoom, const QString& query,
                    int hit_count, int hit_pos, int other_hits, int other_chapters) {
    QString text = notice + QStringLiteral(" | ") + QString::number(page_count) +
                   QStringLiteral(" trang | Thu phóng ") + zoom_text(zoom);
    if (!query.isEmpty()) {
        text += QStringLiteral(" | '") + engine::quoted_excerpt(query) + QStringLiteral("': ") +
                QString::number(hit_count);
        // A position outside the hits, such as -1, leaves the marker out; position 1 of 3 shows as
        // (#2).
        if (hit_count > 0 && hit_pos >= 0 && hit_pos < hit_count)
            text += QStringLiteral(" (#") + QString::number(hit_pos + 1) + QLatin1Char(')');
        if (hit_count == 0 && other_hits > 0)
            text += QStringLiteral(" (%1 kết quả ở %2 chương khác)")
                        .arg(other_hits)
                        .arg(other_chapters);
    }
    return text;
}

} // namespace pdf
