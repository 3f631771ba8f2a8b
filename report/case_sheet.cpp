#include "report/case_sheet.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

#include "report/number_words.h"
#include "imaging/fonts.h"

namespace report {

namespace {

constexpr double MARGIN_MM = 18.0;

// One pass over the sheet, either measuring or drawing; `scale` shrinks every font.
class SheetPass {
public:
    SheetPass(QPainter& painter, const QRectF& area, double scale, bool draw)
        : _p(painter)
        , _area(area)
        , _scale(scale)
        , _draw(draw)
        , _y(area.top()) {}

    double bottom() const { return _y; }

    void font(double points, bool bold = false, bool italic = false) {
        QFont f;
        f.setFamilies(imaging::ui_font_families());
        f.setPointSizeF(points * _scale);
        f.setBold(bold);
        f.setItalic(italic);
        _p.setFont(f);
    }

    // Wrapped text in [x, x + width) from the current line; returns its height.
    double text_at(double x, double width, const QString& text, int align = Qt::AlignLeft) {
        const QRectF box(x, _y, width, 1e6);
        const int flags = align | Qt::AlignTop | Qt::TextWordWrap;
        const QRectF used = _p.boundingRect(box, flags, text);
        if (_draw)
            _p.drawText(box, flags, text);
        return used.height();
    }

    void paragraph(const QString& text, int align = Qt::AlignLeft) {
        _y += text_at(_area.left(), _area.width(), text, align);
    }

    void gap(double lines) { _y += QFontMetricsF(_p.font(), _p.device()).height() * lines; }

    void table(const std::vector<std::array<QString, 3>>& rows) {
        const double w = _area.width();
        const std::array<double, 3> widths{w * 0.09, w * 0.14, w * 0.77};
        const double pad = QFontMetricsF(_p.font(), _p.device()).height() * 0.25;
        bool head = true;
        for (const auto& row : rows) {
            font(10, head);
            double height = 0;
            double x = _area.left();
            const double top = _y;
            _y = top + pad;
            for (std::size_t c = 0; c < 3; ++c) {
                height = std::max(height, text_at(x + pad, widths[c] - 2 * pad, row[c],
                                                  c < 2 ? Qt::AlignHCenter : Qt::AlignLeft));
                x += widths[c];
            }
            height += 2 * pad;
            if (_draw) {
                x = _area.left();
                for (std::size_t c = 0; c < 3; ++c) {
                    _p.drawRect(QRectF(x, top, widths[c], height));
                    x += widths[c];
                }
            }
            _y = top + height;
            head = false;
        }
    }

private:
    QPainter& _p;
    QRectF _area;
    double _scale;
    bool _draw;
    double _y;
};

double run_pass(QPainter& painter, const QRectF& area, double scale, bool draw,
                const SheetContent& content) {
    SheetPass pass(painter, area, scale, draw);
    const engine::Combination& combination = content.combination;

    pass.font(15, true);
    pass.paragraph(SHEET_HEADING, Qt::AlignHCenter);
    pass.font(10.5, false, true);
    pass.paragraph(QStringLiteral("(phương pháp cộng lùi theo Thông tư 22/2019/TT-BYT)"),
                   Qt::AlignHCenter);
    pass.gap(1);

    const auto filled = case_model::filled_details(content.details);
    if (!filled.empty() || content.details.on_records) {
        pass.font(11.5, true);
        pass.paragraph(QStringLiteral("Thông tin vụ việc"));
        pass.font(10.5);
        for (const auto& [label, value] : filled)
            pass.paragraph(label + QStringLiteral(": ") + value);
        if (content.details.on_records)
            pass.paragraph(case_model::ON_RECORDS_LABEL + QStringLiteral(": Có"));
        pass.gap(0.6);
    }

    pass.font(11.5, true);
    pass.paragraph(QStringLiteral("Các thương tích"));
    pass.gap(0.2);
    std::vector<std::array<QString, 3>> rows{
        {QStringLiteral("STT"), QStringLiteral("Tỷ lệ (%)"),
         QStringLiteral("Căn cứ (Phụ lục Thông tư 22/2019/TT-BYT)")}};
    int ordinal = 0;
    for (const engine::CombinationStep& step : combination.steps) {
        const auto cited = citation_of(step, content.citations);
        rows.push_back({QString::number(++ordinal), shortest_text(step.injury),
                        cited ? cited_text(*cited, step.injury) : QStringLiteral("—")});
    }
    if (combination.steps.empty())
        rows.push_back(
            {QString(), QString(), QStringLiteral("Không có tổn thương nào được tính.")});
    pass.table(rows);
    pass.gap(0.6);

    pass.font(11.5, true);
    pass.paragraph(QStringLiteral("Cách tính"));
    pass.font(10.5);
    // The notes follow under their own heading, so the working stops at its empty line.
    for (const QString& line :
         working_lines(combination, content.citations, content.details.on_records)) {
        if (line.isEmpty())
            break;
        pass.paragraph(line);
    }
    pass.gap(0.6);

    pass.font(12, true);
    pass.paragraph(QStringLiteral("Tổng tỷ lệ tổn thương cơ thể: %1% (bằng chữ: %2)")
                       .arg(combination.final_integer)
                       .arg(percent_words(combination.final_integer)));
    const QStringList notes = rule_notes(combination, content.details.on_records);
    if (!notes.isEmpty()) {
        pass.gap(0.4);
        pass.font(11.5, true);
        pass.paragraph(QStringLiteral("Lưu ý"));
        pass.font(10.5);
        for (const QString& note : notes)
            pass.paragraph(QStringLiteral("– ") + note);
    }
    pass.gap(1.2);

    pass.font(10.5, false, true);
    pass.paragraph(sheet_date_text(content.date), Qt::AlignRight);
    pass.gap(0.3);
    pass.font(11.5, true);
    pass.paragraph(QStringLiteral("GIÁM ĐỊNH VIÊN"), Qt::AlignRight);
    pass.font(10, false, true);
    pass.paragraph(QStringLiteral("(Ký, ghi rõ họ tên)"), Qt::AlignRight);
    pass.gap(4);
    if (!content.details.assessor.trimmed().isEmpty()) {
        pass.font(11.5, true);
        pass.paragraph(content.details.assessor, Qt::AlignRight);
    }
    return pass.bottom();
}

} // namespace

QString sheet_date_text(const QDate& date) {
    return QStringLiteral("Ngày %1 tháng %2 năm %3")
        .arg(date.day())
        .arg(date.month())
        .arg(date.year());
}

bool render_sheet(QPagedPaintDevice& device, const SheetContent& content) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(MARGIN_MM, MARGIN_MM, MARGIN_MM, MARGIN_MM),
                                     QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setPen(QPen(Qt::black, std::max(1.0, device.logicalDpiX() / 150.0)));
    // The painter's origin is the top-left corner of the printable area inside the margins.
    const QRectF area(0, 0, device.width(), device.height());
    double scale = 1.0;
    while (scale > 0.4 && run_pass(painter, area, scale, false, content) > area.bottom())
        scale -= 0.05;
    run_pass(painter, area, scale, true, content);
    return painter.end();
}

std::optional<QString> write_sheet_pdf(const QString& path, const SheetContent& content) {
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setTitle(SHEET_HEADING);
    writer.setCreator(QStringLiteral("Cộng Thương Tích"));
    const bool drawn = render_sheet(writer, content);
    const QFileInfo written(path);
    if (!drawn || !written.exists() || written.size() == 0)
        return QStringLiteral("Không ghi được tệp PDF \"%1\".").arg(written.fileName());
    return std::nullopt;
}

} // namespace report
