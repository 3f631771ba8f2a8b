/*
 * Draws one case onto a single A4 page, for a printer or a PDF file. render_sheet runs run_pass in
 * measuring mode at smaller and smaller scales, then once more to draw at the scale it settled on.
 * Both modes go through the same SheetPass calls, which carry one vertical position down the page,
 * so what was measured is what gets drawn. Text heights, gaps and table padding come from the
 * painter's current font, so a font has to be set before the text or gap that relies on it.
 */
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
// The sheet's one colour: text and rules alike, as a plain office printer gives them.
constexpr Qt::GlobalColor SHEET_INK = Qt::black;

// One pass over the sheet, either measuring or drawing; `scale` shrinks every font.
class SheetPass {
public:
    SheetPass(QPainter& painter, const QRectF& area, double scale, bool draw)
        : painter_(painter)
        , area_(area)
        , scale_(scale)
        , draw_(draw)
        , y_(area.top()) {}

    double bottom() const { return y_; }

    // Sets the font in measuring passes too, because text_at, gap and table take their sizes from
    // the painter. Only the point size is scaled; gaps and padding shrink along with it since they
    // are multiples of the font height.
    void font(double points, bool bold = false, bool italic = false) {
        QFont f;
        f.setFamilies(imaging::ui_font_families());
        f.setPointSizeF(points * scale_);
        f.setBold(bold);
        f.setItalic(italic);
        painter_.setFont(f);
    }

    // Wrapped text in [x, x + width) from the current line; returns its height.
    double text_at(double x, double width, const QString& text, int align = Qt::AlignLeft) {
        // The height of 1e6 is simply more than any page needs: the text wraps at the width alone
        // and is never limited from below.
        const QRectF box(x, y_, width, 1e6);
        const int flags = align | Qt::AlignTop | Qt::TextWordWrap;
        const QRectF used = painter_.boundingRect(box, flags, text);
        if (draw_)
            painter_.drawText(box, flags, text);
        return used.height();
    }

    void paragraph(const QString& text, int align = Qt::AlignLeft) {
        y_ += text_at(area_.left(), area_.width(), text, align);
    }

    // The unit is the line height of the font now set, so the same number gives a wider gap after
    // a heading font than after body text.
    void gap(double lines) { y_ += QFontMetricsF(painter_.font(), painter_.device()).height() * lines; }

    // The first row is the heading and is set in bold. The column shares 0.09, 0.14 and 0.77 add
    // up to the full width, and a row is as high as its tallest cell plus the padding above and
    // below.
    void table(const std::vector<std::array<QString, 3>>& rows) {
        const double w = area_.width();
        const std::array<double, 3> widths{w * 0.09, w * 0.14, w * 0.77};
        // Taken before the row font is set, so the padding follows the font the caller left in
        // place and is the same for all rows.
        const double pad = QFontMetricsF(painter_.font(), painter_.device()).height() * 0.25;
        bool head = true;
        for (const auto& row : rows) {
            font(10, head);
            double height = 0;
            double x = area_.left();
            const double top = y_;
            // text_at writes at y_, so y_ is moved inside the padding for the cells of this row
            // and put to the row's lower edge afterwards. text_at itself does not advance it,
            // which keeps the three cells on one level.
            y_ = top + pad;
            for (std::size_t c = 0; c < 3; ++c) {
                height = std::max(height, text_at(x + pad, widths[c] - 2 * pad, row[c],
                                                  c < 2 ? Qt::AlignHCenter : Qt::AlignLeft));
                x += widths[c];
            }
            height += 2 * pad;
            // The frames come after the text because the row height is known only once all three
            // cells have been measured.
            if (draw_) {
                x = area_.left();
                for (std::size_t c = 0; c < 3; ++c) {
                    painter_.drawRect(QRectF(x, top, widths[c], height));
                    x += widths[c];
                }
            }
            y_ = top + height;
            head = false;
        }
    }

private:
    QPainter& painter_;
    QRectF area_;
    double scale_;
    bool draw_;
    double y_;
};

// Lays out the whole sheet from top to bottom and returns the y where it ends, which the caller
// compares with the page. Anything added here must go through the pass, or the measured height no
// longer matches the drawing.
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
    // The on-records mark is enough to open this section, even when no other detail is filled in.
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
    // Without injuries the table still gets one row saying so, under its heading row.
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
    // Điều 3.1 wants a total below 100 %: such a whole number is no result to print.
    if (!combination.steps.empty() && combination.final_integer >= 100)
        pass.paragraph(QStringLiteral("Tổng %1% làm tròn thành %2%: trái với Điều 3.1 (tổng tỷ lệ "
                                      "% TTCT phải nhỏ hơn 100%). Giám định viên quyết định kết "
                                      "quả.")
                           .arg(QString::fromStdString(combination.total.text()))
                           .arg(combination.final_integer));
    else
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
    // Room for the signature: four lines of the 10 pt font just set, so it shrinks with the scale
    // as well.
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
    // The layout is set before the painter opens the device, and the width and height read below
    // are then those of the area inside the margins.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(MARGIN_MM, MARGIN_MM, MARGIN_MM, MARGIN_MM),
                                     QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // Line width in device units, at least one: 300 dpi gives 300 / 150 = 2, while 96 dpi would
    // give 0.64 and is raised to 1.
    painter.setPen(QPen(SHEET_INK, std::max(1.0, device.logicalDpiX() / 150.0)));
    // The painter's origin is the top-left corner of the printable area inside the margins.
    const QRectF area(0, 0, device.width(), device.height());
    // Each measuring pass that ends below the page lowers the scale by 0.05: 1.0, 0.95, 0.9 and so
    // on, down to about 0.4, where the shrinking ends and the sheet is drawn at that scale.
    double scale = 1.0;
    while (scale > 0.4 && run_pass(painter, area, scale, false, content) > area.bottom())
        scale -= 0.05;
    run_pass(painter, area, scale, true, content);
    return painter.end();
}

files::Status write_sheet_pdf(const QString& path, const SheetContent& content) {
    QPdfWriter writer(path);
    // Must come before render_sheet, which takes the area and the line width from the resolution:
    // 210 mm less two margins of 18 mm is 174 mm, about 2055 units at 300 dpi.
    writer.setResolution(300);
    writer.setTitle(SHEET_HEADING);
    writer.setCreator(QStringLiteral("Cộng Thương Tích"));
    const bool drawn = render_sheet(writer, content);
    // Looked up only after drawing, so existence and size describe the finished file; an empty
    // file counts as a failure even if the painter reported none.
    const QFileInfo written(path);
    if (!drawn || !written.exists() || written.size() == 0)
        return files::fail(
            QStringLiteral("Không ghi được tệp PDF \"%1\".").arg(written.fileName()));
    return {};
}

} // namespace report
