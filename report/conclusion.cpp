/*
 * Builds the written conclusion of a case as a text document and puts it out on a paged device, as
 * PDF or as OpenDocument text. injuries_of first works out the total and ties each step of it to
 * its citation and notes; the section functions then append to one Builder, so the order of their
 * calls is the order on paper. While building, paragraphs and tables are marked with two keep
 * properties. For paged output keep_blocks turns these marks into page breaks before the lines are
 * drawn page by page; for ODT they are handed to finish_odt together with the page margins and
 * footer font.
 */
#include "report/conclusion.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <cmath>

#include "case_model/grid_values.h"
#include "engine/backward_addition.h"
#include "files/file_write.h"
#include "report/number_words.h"
#include "report/odt_finish.h"
#include "report/working.h"

namespace report {

namespace {

constexpr double MARGIN_MM = 20.0;
constexpr double LEFT_MARGIN_MM = 30.0; // the binding side, as official papers leave it
constexpr double BODY_PT = 13.0;
constexpr double SMALL_PT = 12.0;
constexpr double TITLE_PT = 14.0;
// Marks that the pagination reads back from the document.
constexpr int KEEP_WITH_NEXT = QTextFormat::UserProperty + 1;
// Set on table formats, while KEEP_WITH_NEXT is set on paragraph formats; keep_blocks reads each
// from its own kind.
constexpr int KEEP_TOGETHER = QTextFormat::UserProperty + 2;

// In order of preference. The first entry is also the one family named in the ODT text and its
// footer, so changing the order changes that file's font.
QStringList serif_families() {
    return {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
            QStringLiteral("DejaVu Serif"), QStringLiteral("Noto Serif")};
}

// Text made of spaces alone counts as empty and gives the line to fill in by hand; other text is
// trimmed.
QString or_fill(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? FILL_LINE : trimmed;
}

// First leaves the switch for the return at the end, which also gives every path a result. With no
// default label, a compiler can still warn when a new kind is added to the enum.
QString kind_text(case_model::AssessmentKind kind) {
    switch (kind) {
    case case_model::AssessmentKind::Additional:
        return QStringLiteral("Giám định bổ sung");
    case case_model::AssessmentKind::Repeated:
        return QStringLiteral("Giám định lại");
    case case_model::AssessmentKind::First:
        break;
    }
    return QStringLiteral("Giám định lần đầu");
}

// One injury the conclusion names: its value and what the case says of it.
struct Injury {
    engine::CombinationStep step;
    // Position in the main grid, which is also the index into the case's citations and notes; it
    // is not the number printed before the injury.
    int field = 0;
    // When empty, the conclusion prints a line to fill as the ground, unless the notes name
    // another organisation's conclusion.
    std::optional<annex::Citation> citation;
    case_model::InjuryNotes notes;
};

// Where the document goes: laid out on pages here, or written as OpenDocument text, whose
// writer in Qt takes a table's lengths as points and each paragraph of a cell as a cell.
enum class Medium { Paged, Odf };
// The text width of the A4 page in points (210 mm less the margins), for the ODT's tables.
constexpr double TEXT_WIDTH_PT = (210.0 - LEFT_MARGIN_MM - MARGIN_MM) / 25.4 * 72.0;

// Appends to the document at one cursor. A new document, a table cell and the place after a table
// each hold an empty paragraph already; first_ says that the cursor stands in such a one, so that
// the next block() formats it. Inserting a further paragraph there would leave a blank line ahead
// of the text. Whatever moves the cursor to such a place has to set first_.
class Builder {
public:
    Builder(QTextDocument& doc, Medium medium) : cursor_(&doc), medium_(medium) {
        // The page margins come from the page layout or the ODT page, so the document's own
        // default margin would only be added to them.
        doc.setDocumentMargin(0);
        QFont font;
        font.setFamilies(serif_families());
        font.setPointSizeF(BODY_PT);
        doc.setDefaultFont(font);
        first_ = true;
    }

    QTextCharFormat chars(double points = BODY_PT, bool bold = false, bool italic = false) const {
        QTextCharFormat f;
        f.setFontFamilies(serif_families());
        // The ODT names one family; a word processor substitutes its own alike.
        if (medium_ == Medium::Odf)
            f.setProperty(QTextFormat::FontFamily, serif_families().front());
        f.setFontPointSize(points);
        f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(italic);
        return f;
    }

    // Starts a paragraph; later text() calls go into it until the next block(). keep_with_next is
    // for lines that introduce what follows, such as section headings.
    void block(Qt::Alignment align = Qt::AlignJustify, double space_before = 0,
               bool keep_with_next = false, double indent = 0) {
        QTextBlockFormat f;
        f.setAlignment(align);
        f.setTopMargin(space_before);
        f.setBottomMargin(2);
        f.setLeftMargin(indent);
        f.setLineHeight(115, QTextBlockFormat::ProportionalHeight);
        if (keep_with_next)
            f.setProperty(KEEP_WITH_NEXT, true);
        if (first_) {
            cursor_.setBlockFormat(f);
            first_ = false;
        } else {
            cursor_.insertBlock(f);
        }
    }

    void text(const QString& text, const QTextCharFormat& format) {
        cursor_.insertText(text, format);
    }
    void text(const QString& text) { cursor_.insertText(text, chars()); }

    // A paragraph of body text: a label in bold when given, then the value.
    void line(const QString& label, const QString& value, double indent = 0) {
        block(Qt::AlignJustify, 0, false, indent);
        if (!label.isEmpty())
            text(label + QStringLiteral(": "), chars(BODY_PT, true));
        text(value);
    }

    void heading(const QString& text_) {
        block(Qt::AlignLeft, 10, true);
        text(text_, chars(BODY_PT, true));
    }

    // A table without borders; the cursor is left after it.
    QTextTable* table(int rows, int columns, bool keep_together) {
        QTextTableFormat f;
        f.setBorder(0);
        f.setBorderStyle(QTextFrameFormat::BorderStyle_None);
        f.setCellPadding(2);
        f.setCellSpacing(0);
        f.setWidth(length(100));
        f.setTopMargin(8);
        if (keep_together)
            f.setProperty(KEEP_TOGETHER, true);
        // insertTable leaves the cursor in the first cell, whose empty paragraph is to be reused.
        // Callers fill the cells with cell() and then call after(); text written before that would
        // land inside the table.
        first_ = true;
        QTextTable* t = cursor_.insertTable(rows, columns, f);
        return t;
    }

    // A share of the text width.
    QTextLength length(double percent) const {
        // The ODT needs a fixed length: the text is 210 - 30 - 20 = 160 mm wide, about 453.5 pt,
        // so 42 % becomes about 190.5 pt. On paged output the layout works out the percentage from
        // the page width.
        return medium_ == Medium::Odf
                   ? QTextLength(QTextLength::FixedLength, TEXT_WIDTH_PT * percent / 100)
                   : QTextLength(QTextLength::PercentageLength, percent);
    }

    // For two-column tables: the second column gets the rest, as 42 leaves 58. The format is read,
    // changed and set back whole, which keeps the borders, padding and keep mark from table();
    // top_margin replaces the margin given there.
    void columns(QTextTable* table, double first_percent, double top_margin) {
        QTextTableFormat f = table->format();
        f.setColumnWidthConstraints({length(first_percent), length(100 - first_percent)});
        f.setTopMargin(top_margin);
        table->setFormat(f);
    }

    // A cell's lines, centred, as one paragraph broken into lines.
    void cell(QTextTable* table, int row, int column,
              const std::vector<std::pair<QString, QTextCharFormat>>& lines) {
        cursor_ = table->cellAt(row, column).firstCursorPosition();
        first_ = true;
        block(Qt::AlignHCenter);
        bool first_line = true;
        for (const auto& [text_, format] : lines) {
            // A line separator, not a new paragraph, parts the lines: the cell must stay one
            // paragraph, since the ODT writer would turn each further paragraph into a cell of its
            // own. An empty string inserts nothing, so a blank line comes from its separator
            // alone.
            if (!first_line)
                cursor_.insertText(QString(QChar::LineSeparator), format);
            cursor_.insertText(text_, format);
            first_line = false;
        }
    }

    // The paragraph now last stays on the page of what follows, in a word processor; the
    // pagination here moves it along by its own rule.
    void keep_last_with_next() {
        if (medium_ != Medium::Odf)
            return;
        // Works on the paragraph the cursor is in, so it has to be called before table() moves the
        // cursor into a cell. The format is read first so that alignment and spacing stay as they
        // were.
        QTextBlockFormat f = cursor_.blockFormat();
        f.setProperty(KEEP_WITH_NEXT, true);
        cursor_.setBlockFormat(f);
    }

    // Steps from the last cell to the paragraph that follows the table in the document. That
    // paragraph is empty and is taken over by the next block().
    void after(QTextTable* table) {
        cursor_ = table->lastCursorPosition();
        cursor_.movePosition(QTextCursor::NextBlock);
        first_ = true;
    }

private:
    QTextCursor cursor_;
    Medium medium_;
    bool first_ = true;
};

// "ngày 2 tháng 3 năm 2025", or "ngày" before what was typed or the line to fill.
QString on_date(const QString& text) {
    // A date that can be read comes back with the word \"ngày\" already in front, so it is
    // returned as it is; adding the word would double it.
    if (read_entered_date(text))
        return entered_date_text(text);
    return QStringLiteral("ngày ") + entered_date_text(text);
}

QString conclusion_date(const case_model::CaseDetails& details, const QDate& printing_date) {
    // The date entered in the case wins; the printing date stands in only when that field is
    // blank.
    if (details.conclusion_date.trimmed().isEmpty())
        return written_date(printing_date);
    return entered_date_text(details.conclusion_date);
}

// Two cells side by side hold the organisation with the number, and the state heading with place
// and date, at 42 and 58 % of the width. after() must follow the last cell, or the title would be
// written into the right-hand one.
void headings(Builder& b, const case_model::CaseDetails& d, const QDate& printing_date) {
    QTextTable* top = b.table(1, 2, false);
    b.columns(top, 42, 0);
    b.cell(top, 0, 0,
           {{or_fill(d.managing_body).toUpper(), b.chars(SMALL_PT)},
            {or_fill(d.organisation).toUpper(), b.chars(SMALL_PT, true)},
            {QStringLiteral("Số: ") + or_fill(d.conclusion_number), b.chars(SMALL_PT)}});
    b.cell(top, 0, 1,
           {{QStringLiteral("CỘNG HÒA XÃ HỘI CHỦ NGHĨA VIỆT NAM"), b.chars(SMALL_PT, true)},
            {QStringLiteral("Độc lập - Tự do - Hạnh phúc"), b.chars(BODY_PT, true)},
            {or_fill(d.conclusion_place) + QStringLiteral(", ") +
                 conclusion_date(d, printing_date),
             b.chars(BODY_PT, false, true)}});
    b.after(top);

    b.block(Qt::AlignHCenter, 18);
    b.text(CONCLUSION_TITLE, b.chars(TITLE_PT, true));
    b.block(Qt::AlignHCenter);
    b.text(QStringLiteral("(") + kind_text(d.kind) + QStringLiteral(")"),
           b.chars(BODY_PT, false, true));
    // An optional line: when the address is blank it is left out, with no line to fill.
    if (!d.organisation_address.trimmed().isEmpty()) {
        b.block(Qt::AlignHCenter);
        b.text(QStringLiteral("Địa chỉ tổ chức giám định: ") + d.organisation_address.trimmed(),
               b.chars(SMALL_PT, false, true));
    }
}

void grounds(Builder& b, const case_model::CaseDetails& d) {
    b.block(Qt::AlignJustify, 12);
    b.text(QStringLiteral("Căn cứ Luật Giám định tư pháp;"));
    b.block();
    b.text(QStringLiteral("Căn cứ Thông tư số 22/2019/TT-BYT ngày 28 tháng 8 năm 2019 của Bộ "
                          "trưởng Bộ Y tế quy định tỷ lệ phần trăm tổn thương cơ thể sử dụng "
                          "trong giám định pháp y, giám định pháp y tâm thần;"));
    b.block();
    // The three values go into one arg() call, which replaces all the places in a single pass.
    // With chained calls, a typed value that happened to contain \"%3\" would itself be replaced
    // by the next one.
    b.text(QStringLiteral("Căn cứ Quyết định trưng cầu giám định số %1 %2 của %3.")
               .arg(or_fill(d.decision_number), on_date(d.decision_date),
                    or_fill(d.requesting_agency)));

    b.block(Qt::AlignJustify, 8, true);
    b.text(QStringLiteral("Chúng tôi:"), b.chars(BODY_PT, true));
    b.line(QString(), QStringLiteral("1. Giám định viên %1, %2;")
                          .arg(or_fill(d.assessor), or_fill(d.assessor_title)),
           14);
    b.line(QString(), QStringLiteral("2. Giám định viên %1, %2;")
                          .arg(or_fill(d.second_assessor), or_fill(d.second_assessor_title)),
           14);
    b.line(QStringLiteral("Người giúp việc"), or_fill(d.helpers), 14);
    b.block();
    // The date is optional here: when it is blank, %1 becomes an empty string and the sentence
    // closes directly with the colon. Otherwise the value brings its own leading space.
    b.text(QStringLiteral("đã tiến hành giám định pháp y về thương tích đối với người có tên "
                          "dưới đây%1:")
               .arg(d.assessment_date.trimmed().isEmpty()
                        ? QString()
                        : QStringLiteral(" ") + entered_date_text(d.assessment_date)));
}

void person(Builder& b, const case_model::CaseDetails& d) {
    b.heading(QStringLiteral("I. THÔNG TIN NGƯỜI ĐƯỢC GIÁM ĐỊNH"));
    b.line(QStringLiteral("Họ và tên"), or_fill(d.full_name));
    b.line(QStringLiteral("Năm sinh"), or_fill(d.birth_year));
    b.line(QStringLiteral("Giới tính"), or_fill(d.sex));
    b.line(QStringLiteral("Dân tộc"), or_fill(d.ethnicity));
    b.line(QStringLiteral("Nghề nghiệp"), or_fill(d.occupation));
    b.line(QStringLiteral("Địa chỉ"), or_fill(d.address));
    b.line(QStringLiteral("Giấy tờ tùy thân"),
           QStringLiteral("%1, số %2").arg(or_fill(d.id_paper), or_fill(d.id_number)));
}

void events(Builder& b, const case_model::CaseDetails& d) {
    b.heading(QStringLiteral("II. TÌNH HÌNH SỰ VIỆC"));
    b.line(QStringLiteral("Thời gian bị thương"), entered_date_text(d.injury_date));
    b.line(QStringLiteral("Nơi bị thương"), or_fill(d.injury_place));
    b.line(QStringLiteral("Diễn biến"), or_fill(d.circumstances));

    b.heading(QStringLiteral("III. NGHIÊN CỨU HỒ SƠ, TÀI LIỆU"));
    b.line(QString(), or_fill(d.records_studied));
}

QString description_of(const Injury& injury) {
    return or_fill(injury.notes.description);
}

QString other_conclusion_text(const case_model::OtherConclusion& other) {
    return QStringLiteral("Kết luận của tổ chức giám định khác: %1, số %2, %3")
        .arg(or_fill(other.organisation), or_fill(other.number),
             entered_date_text(other.date));
}

// Numbers the injuries in the order of the vector. conclusion() counts through the same vector, so
// injury 2 here is also item 2 there; filtering or sorting in just one of the two would break that
// match. Measurements and notes appear only when they are not blank, indented 28 beneath the
// injury's 14.
void findings(Builder& b, const case_model::CaseDetails& d, const std::vector<Injury>& injuries) {
    b.heading(QStringLiteral("IV. KẾT QUẢ GIÁM ĐỊNH"));
    // An assessment on records has no examination, so the time and place of one are replaced by
    // the statement that the person was not examined directly.
    if (d.on_records) {
        b.line(case_model::ON_RECORDS_LABEL,
               QStringLiteral("Có (không khám trực tiếp người được giám định)"));
    } else {
        b.line(QStringLiteral("Thời gian khám"), entered_date_text(d.examination_date));
        b.line(QStringLiteral("Địa điểm khám"), or_fill(d.examination_place));
    }
    if (injuries.empty())
        b.line(QString(), QStringLiteral("Không có thương tích nào được ghi nhận."));
    int ordinal = 0;
    for (const Injury& injury : injuries) {
        b.line(QStringLiteral("Thương tích %1").arg(++ordinal), description_of(injury), 14);
        if (!injury.notes.measurements.trimmed().isEmpty())
            b.line(QStringLiteral("Đo đạc"), injury.notes.measurements.trimmed(), 28);
        if (!injury.notes.note.trimmed().isEmpty())
            b.line(QStringLiteral("Ghi chú"), injury.notes.note.trimmed(), 28);
    }
}

// Tells whether the injuries were combined from the highest rate to the lowest. Equal neighbours
// are allowed: 30, 30, 11 gives true and 11, 30 gives false. Fewer than two steps give false,
// since there is no order to speak of, and the text then refers to the order of the list above.
bool descending_entered(const engine::Combination& combination) {
    if (combination.steps.size() < 2)
        return false;
    for (std::size_t i = 1; i < combination.steps.size(); ++i)
        if (combination.steps[i - 1].injury < combination.steps[i].injury)
            return false;
    return true;
}

void conclusion(Builder& b, const case_model::CaseData& data, const std::vector<Injury>& injuries,
                const engine::Combination& combination, const ConclusionOptions& options) {
    const case_model::CaseDetails& d = data.details;
    b.heading(QStringLiteral("V. KẾT LUẬN"));
    b.block(Qt::AlignJustify, 0, true);
    b.text(QStringLiteral("Căn cứ Bảng tỷ lệ phần trăm tổn thương cơ thể ban hành kèm theo Thông "
                          "tư 22/2019/TT-BYT, các thương tích của người được giám định:"));
    int ordinal = 0;
    for (const Injury& injury : injuries) {
        // The ground of the rate, in order of precedence: another organisation's conclusion when
        // the notes hold one, else the annex citation, else a line to fill in. An injury with both
        // is therefore printed with the other conclusion alone.
        QString where;
        if (injury.notes.other_conclusion)
            where = other_conclusion_text(*injury.notes.other_conclusion);
        else if (injury.citation)
            where = cited_text(*injury.citation, injury.step.injury);
        else
            where = QStringLiteral("Căn cứ: ") + FILL_LINE;
        b.block(Qt::AlignJustify, 0, false, 14);
        b.text(QStringLiteral("%1. ").arg(++ordinal) + description_of(injury) +
               QStringLiteral(" — ") + where + QStringLiteral(": "));
        // The no-break space keeps the number from starting a new line apart from the word before
        // it.
        b.text(QStringLiteral("Tỷ lệ\u00A0") + shortest_text(injury.step.injury) + QLatin1Char('%'),
               b.chars(BODY_PT, true));
    }
    if (injuries.empty())
        b.line(QString(), QStringLiteral("Không có thương tích nào được tính."), 14);

    b.block(Qt::AlignJustify, 6, true);
    const QString order = descending_entered(combination)
                              ? QStringLiteral("theo thứ tự từ tỷ lệ cao đến tỷ lệ thấp")
                              : QStringLiteral("theo thứ tự các thương tích như trên");
    b.text(QStringLiteral("Tổng tỷ lệ được tính theo phương pháp cộng tại Điều 4 Thông tư "
                          "22/2019/TT-BYT, %1; mỗi tỷ lệ và mỗi tổng trung gian lấy 2 chữ số "
                          "thập phân (bỏ phần sau, không làm tròn), chỉ tổng cuối cùng được "
                          "làm tròn thành số nguyên:")
               .arg(order));
    // Without steps there is no working to show, and the sentence with the total follows directly.
    if (!combination.steps.empty()) {
        for (const QString& line : working_lines(combination)) {
            if (line.isEmpty())
                break; // the notes are the alternatives, printed only when chosen
            b.line(QString(), line, 28);
        }
    }
    if (d.on_records)
        b.line(QString(), NOTE_ON_RECORDS);

    b.block(Qt::AlignJustify, 6);
    // Figures and words are both taken from the same whole number, so they cannot disagree.
    b.text(QStringLiteral("Tổng tỷ lệ phần trăm tổn thương cơ thể do thương tích gây nên hiện "
                          "tại là: %1% (bằng chữ: %2).")
               .arg(combination.final_integer)
               .arg(percent_words(combination.final_integer)),
           b.chars(BODY_PT, true));

    // An alternative is listed only when its whole number differs from the result; if neither
    // differs, the introducing line is left out too. Both functions run even for a case without
    // injuries, because the initialiser of the if comes before its check for steps.
    if (options.include_alternatives) {
        QStringList others;
        if (const int descending = descending_integer(combination);
            !combination.steps.empty() && descending != combination.final_integer)
            others << QStringLiteral("Nếu sắp xếp giảm dần: %1%").arg(descending);
        if (const int rounded = rounded_steps_integer(combination);
            !combination.steps.empty() && rounded != combination.final_integer)
            others << QStringLiteral("Nếu làm tròn (thay vì cắt bỏ) đến 2 chữ số thập phân ở "
                                     "mỗi bước: %1%")
                          .arg(rounded);
        if (!others.isEmpty()) {
            b.block(Qt::AlignJustify, 4, true);
            b.text(QStringLiteral("Kết quả theo cách tính khác (để tham khảo):"),
                   b.chars(BODY_PT, false, true));
            for (const QString& other : others)
                b.line(QString(), QStringLiteral("– ") + other, 14);
        }
    }
    if (!d.notes.trimmed().isEmpty())
        b.line(QStringLiteral("Ghi chú"), d.notes.trimmed());
}

// Fills one cell with role, hint, four blank lines and the name, which makes seven lines in the
// first row. Lower rows start with one more blank line, eight in all. A blank name becomes a line
// to fill.
void signature(Builder& b, QTextTable* table, int row, int column, const QString& role,
               const QString& hint, const QString& name) {
    // Blank lines leave room for the signature (and the seal) above the name.
    std::vector<std::pair<QString, QTextCharFormat>> lines;
    if (row > 0)
        lines.emplace_back(QString(), b.chars()); // apart from the names above
    lines.emplace_back(role, b.chars(BODY_PT, true));
    lines.emplace_back(hint, b.chars(SMALL_PT, false, true));
    for (int i = 0; i < 4; ++i)
        lines.emplace_back(QString(), b.chars());
    lines.emplace_back(or_fill(name), b.chars(BODY_PT, true));
    b.cell(table, row, column, lines);
}

void signatures(Builder& b, const case_model::CaseDetails& d) {
    b.keep_last_with_next(); // the signatures never stand alone on a page
    // Two rows of two cells marked to stay on one page: the two assessors share the first row, and
    // the head's cell is the right one of the second, whose left cell stays empty.
    QTextTable* table = b.table(2, 2, true);
    b.columns(table, 50, 18);
    const QString sign = QStringLiteral("(Ký, ghi rõ họ tên)");
    signature(b, table, 0, 0, QStringLiteral("GIÁM ĐỊNH VIÊN"), sign, d.assessor);
    signature(b, table, 0, 1, QStringLiteral("GIÁM ĐỊNH VIÊN"), sign, d.second_assessor);
    // The head signs below, on the right, as the form places the seal.
    const QString head_role = d.head_title.trimmed().isEmpty()
                                  ? QStringLiteral("THỦ TRƯỞNG TỔ CHỨC GIÁM ĐỊNH")
                                  : d.head_title.trimmed().toUpper();
    signature(b, table, 1, 1, head_role, QStringLiteral("(Ký, ghi rõ họ tên, đóng dấu)"),
              d.head_name);
    b.after(table);
}

// Reads the grid, combines its values and returns the injuries in the order of the steps; the
// combination itself goes back through the reference. Two indexes meet here: step.index counts
// from 1 through the values passed in, and an entry's field is its place in the grid. A step with
// index 2 takes entries[1], and if that entry's field is 4, its citation and notes are number 4 of
// the case.
std::vector<Injury> injuries_of(const case_model::CaseData& data,
                                engine::Combination& combination) {
    const std::vector<case_model::GridEntry> entries = case_model::read_grid_entries(data.fields);
    std::vector<double> values;
    values.reserve(entries.size());
    for (const case_model::GridEntry& entry : entries) {
        const auto field = static_cast<std::size_t>(entry.field);
        // The list of notes may be shorter than the grid, so the size is checked before the
        // element is touched. A field without notes counts as having no other conclusion.
        const bool other = field < data.notes.size() && data.notes[field].other_conclusion;
        values.push_back(case_model::value_for_total(entry.value, other));
    }
    combination = engine::combine_backward(values);
    std::vector<Injury> injuries;
    for (const engine::CombinationStep& step : combination.steps) {
        const auto at = static_cast<std::size_t>(step.index - 1);
        // A step that matches no entry gets no line in the lists. Its index is tested for being
        // below 1 as well, because the subtraction above would wrap round to a huge unsigned
        // number.
        if (step.index < 1 || at >= entries.size())
            continue;
        Injury injury{step, entries[at].field, std::nullopt, {}};
        const auto field = static_cast<std::size_t>(injury.field);
        if (field < data.citations.size())
            injury.citation = data.citations[field];
        if (field < data.notes.size())
            injury.notes = data.notes[field];
        injuries.push_back(std::move(injury));
    }
    return injuries;
}

// Moves a heading left alone at a page's foot, and a block that must stay on one page, to
// the next page; repeats until nothing moves (each move only pushes later content down).
void keep_blocks(QTextDocument& doc, double page_height) {
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    // Pages count from 0: with a page height of 1000, y = 999 is on page 0 and y = 1000 on page 1.
    // Lower edges are passed in less 1 below, so a box that ends exactly at 1000 still belongs to
    // page 0.
    const auto page_of = [page_height](double y) { return static_cast<int>(std::floor(y / page_height)); };
    // One move a round: a new page break shifts everything after it, so the positions are asked
    // for afresh from the start of the document. Each move also clears the mark that caused it, so
    // nothing is moved twice for the same mark; the 200 rounds are a bound on top of that.
    for (int round = 0; round < 200; ++round) {
        bool moved = false;
        for (QTextBlock block = doc.begin(); block.isValid() && !moved; block = block.next()) {
            if (!block.blockFormat().boolProperty(KEEP_WITH_NEXT) || !block.next().isValid())
                continue;
            const QRectF here = layout->blockBoundingRect(block);
            const QRectF next = layout->blockBoundingRect(block.next());
            // Moves the paragraph only if it lies wholly on one page and the next one starts on
            // another. One that itself runs over the page foot already has its last lines beside
            // what follows. Blocks without height are passed over.
            if (here.height() > 0 && next.height() > 0 && page_of(here.top()) != page_of(next.top()) &&
                page_of(here.top()) == page_of(here.bottom() - 1)) {
                QTextCursor cursor(block);
                QTextBlockFormat format = block.blockFormat();
                format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                format.setProperty(KEEP_WITH_NEXT, false);
                cursor.setBlockFormat(format);
                moved = true;
            }
        }
        for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
            if (moved)
                break;
            if (!frame->frameFormat().boolProperty(KEEP_TOGETHER))
                continue;
            const QRectF box = layout->frameBoundingRect(frame);
            // A table as high as a page or higher could not be kept whole anywhere, so it is left
            // to break where it falls.
            if (box.height() < page_height && page_of(box.top()) != page_of(box.bottom() - 1)) {
                QTextFrameFormat format = frame->frameFormat();
                format.setProperty(KEEP_TOGETHER, false);
                // The paragraph before goes along, so the signatures never stand alone.
                const QTextBlock before = doc.findBlock(frame->firstPosition() - 1);
                const QRectF last = layout->blockBoundingRect(before);
                // The paragraph before takes the page break if it and the table fit on one page
                // together, and the table follows it there. Otherwise the table alone gets the
                // break. One break is enough: setting both would part the two again.
                if (before.isValid() && last.height() > 0 &&
                    box.height() + last.height() < page_height) {
                    QTextCursor cursor(before);
                    QTextBlockFormat moved_block = before.blockFormat();
                    moved_block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                    cursor.setBlockFormat(moved_block);
                } else {
                    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                }
                frame->setFrameFormat(format);
                moved = true;
            }
        }
        if (!moved)
            return;
    }
}

files::Status cannot_write(const QString& path, const QString& kind) {
    return files::fail(QStringLiteral("Không ghi được tệp %1 \"%2\".")
                           .arg(kind, QFileInfo(path).fileName()));
}

} // namespace

// Day and month are written without leading zeros. The date has to be valid, since an invalid
// QDate would give zeros for its parts; read_entered_date returns only valid ones.
QString written_date(const QDate& date) {
    return QStringLiteral("ngày %1 tháng %2 năm %3").arg(date.day()).arg(date.month()).arg(date.year());
}

// Accepts the day first, with slash, dot or hyphen between the parts, or the year first with
// hyphens: \"2/3/2025\", \"02.03.2025\" and \"2025-3-2\" are all 2 March 2025. The year needs four
// digits, so \"2/3/25\" gives nothing. \"31/2/2025\" fits the pattern, but QDate rejects it, and
// that gives nothing as well.
std::optional<QDate> read_entered_date(const QString& text) {
    static const QRegularExpression day_first(
        QStringLiteral("^\\s*(\\d{1,2})\\s*[/.-]\\s*(\\d{1,2})\\s*[/.-]\\s*(\\d{4})\\s*$"));
    static const QRegularExpression year_first(
        QStringLiteral("^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})\\s*$"));
    QDate date;
    if (const auto m = day_first.match(text); m.hasMatch())
        date = QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    else if (const auto y = year_first.match(text); y.hasMatch())
        date = QDate(y.captured(1).toInt(), y.captured(2).toInt(), y.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// Three outcomes: blank text gives the line to fill, a readable date is written out in words, and
// anything else, such as \"tháng 3/2025\", is kept as typed apart from the spaces around it.
QString entered_date_text(const QString& text) {
    if (text.trimmed().isEmpty())
        return FILL_LINE;
    if (const auto date = read_entered_date(text))
        return written_date(*date);
    return text.trimmed();
}

namespace {

std::unique_ptr<QTextDocument> build_document(const case_model::CaseData& data,
                                              const ConclusionOptions& options, Medium medium) {
    auto doc = std::make_unique<QTextDocument>();
    doc->setMetaInformation(QTextDocument::DocumentTitle, CONCLUSION_TITLE);
    engine::Combination combination;
    // Has to run before the sections are written: it also fills the combination, from which
    // conclusion() takes the working and the total.
    const std::vector<Injury> injuries = injuries_of(data, combination);
    Builder b(*doc, medium);
    headings(b, data.details, options.printing_date);
    grounds(b, data.details);
    person(b, data.details);
    events(b, data.details);
    findings(b, data.details, injuries);
    conclusion(b, data, injuries, combination, options);
    signatures(b, data.details);
    return doc;
}

} // namespace

std::unique_ptr<QTextDocument> conclusion_document(const case_model::CaseData& data,
                                                   const ConclusionOptions& options) {
    return build_document(data, options, Medium::Paged);
}

// Returns the number of pages, or nothing when the device cannot be painted on, refuses a further
// page or fails at the end. Pages may have gone out before a late failure, so a caller that writes
// a file must discard it then.
std::optional<int> print_conclusion(QPagedPaintDevice& device, const case_model::CaseData& data,
                                    const ConclusionOptions& options) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(LEFT_MARGIN_MM, MARGIN_MM, MARGIN_MM, MARGIN_MM),
                                     QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&device))
        return std::nullopt;
    const std::unique_ptr<QTextDocument> doc = conclusion_document(data, options);
    // Makes the layout measure fonts at the device's resolution. Without it the text would be laid
    // out for the screen and come out far too small at 300 dpi.
    doc->documentLayout()->setPaintDevice(&device);
    QFont foot_font;
    foot_font.setFamilies(serif_families());
    foot_font.setPointSizeF(10);
    const QFontMetricsF foot_metrics(foot_font, &device);
    // The page number sits in the bottom of the printable area, below the text.
    const double foot = foot_metrics.height() * 2;
    const double width = device.width();
    // The strip for the page number is taken off before the layout, so the text never reaches into
    // it: a printable height of 3000 with a strip of 100 gives pages of 2900.
    const double body_height = device.height() - foot;
    doc->setPageSize(QSizeF(width, body_height));
    // Goes before pageCount(), as moving blocks can add a page and the total is printed on every
    // page.
    keep_blocks(*doc, body_height);
    const int pages = doc->pageCount();
    // Line by line, each on its page: the layout's own drawing would put a paragraph that
    // runs over a page foot on both pages (hidden by clipping, yet still in the PDF's text).
    std::vector<std::vector<std::pair<QTextLine, QPointF>>> lines(static_cast<std::size_t>(pages));
    // The blocks of table cells are visited here as well, so tables need no drawing of their own.
    // Only text is drawn this way: a border or background given to a table or paragraph would not
    // show.
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const QPointF origin = doc->documentLayout()->blockBoundingRect(block).topLeft();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            // The middle of the line picks its page, so a small rounding error at a page edge does
            // no harm. With pages of 2900, a line at 2900 that is 60 high has its middle at 2930
            // and goes to page 1, counted from 0.
            const double middle = origin.y() + line.y() + line.height() / 2;
            const auto page = static_cast<std::size_t>(
                std::clamp(static_cast<int>(std::floor(middle / body_height)), 0, pages - 1));
            // A QTextLine only refers to the layout of its block, so the document must stay alive
            // and unchanged until the drawing below is done.
            lines[page].emplace_back(line, origin);
        }
    }
    for (int page = 0; page < pages; ++page) {
        // The painter starts on the first page, so a new one is asked for only from the second on.
        if (page > 0 && !device.newPage())
            return std::nullopt;
        painter.setPen(Qt::black);
        painter.save();
        // The document is one long column: page 2, counted from 0, is shifted up by two body
        // heights. restore() ends the shift, so that the page number is placed from the top of the
        // paper's printable area.
        painter.translate(0, -page * body_height);
        for (const auto& [line, origin] : lines[static_cast<std::size_t>(page)])
            line.draw(&painter, origin);
        painter.restore();
        painter.setFont(foot_font);
        painter.drawText(QRectF(0, body_height, width, foot), Qt::AlignHCenter | Qt::AlignBottom,
                         QStringLiteral("Trang %1/%2").arg(page + 1).arg(pages));
    }
    if (!painter.end())
        return std::nullopt;
    return pages;
}

files::Status write_conclusion_pdf(const QString& path, const case_model::CaseData& data,
                                   const ConclusionOptions& options) {
    // QSaveFile writes to a temporary file and puts it in place at commit(), so a failed export
    // leaves an earlier file of that name as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return cannot_write(path, QStringLiteral("PDF"));
    bool drawn = false;
    {
        // The writer lives in a scope of its own, so it is finished with the file before the size
        // is checked and the file committed.
        QPdfWriter writer(&file);
        writer.setResolution(300);
        writer.setTitle(CONCLUSION_TITLE);
        writer.setCreator(QStringLiteral("Cộng Thương Tích"));
        drawn = print_conclusion(writer, data, options).has_value();
    }
    // The order counts: commit() is reached only when the drawing succeeded and something was
    // written.
    if (!drawn || file.size() == 0 || !file.commit()) {
        file.cancelWriting();
        return cannot_write(path, QStringLiteral("PDF"));
    }
    return {};
}

files::Status write_conclusion_odt(const QString& path, const case_model::CaseData& data,
                                   const ConclusionOptions& options) {
    // In memory first: the package is finished before anything reaches the disk.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const std::unique_ptr<QTextDocument> doc = build_document(data, options, Medium::Odf);
    QTextDocumentWriter writer(&buffer, QByteArrayLiteral("odf"));
    if (!writer.write(doc.get()))
        return cannot_write(path, QStringLiteral("ODT"));
    // Qt's writer gives neither the page, its numbers nor the keeps: added to its package.
    OdtPage page;
    // The same margins as print_conclusion sets, and the same ones TEXT_WIDTH_PT is worked out
    // from; the fixed table widths in the ODT fit only while they agree.
    page.margins_mm = QMarginsF(LEFT_MARGIN_MM, MARGIN_MM, MARGIN_MM, MARGIN_MM);
    page.footer_font = serif_families().front();
    page.footer_points = 10;
    const files::Result<QByteArray> finished =
        finish_odt(buffer.data(), page, marked_keeps(*doc, KEEP_WITH_NEXT, KEEP_TOGETHER));
    if (!finished)
        return files::fail(finished.reason());
    return files::write_file_atomically(path, finished.value());
}

files::Status write_conclusion(const QString& path, const case_model::CaseData& data,
                               const ConclusionOptions& options) {
    // Only the last ending counts, in any case of letters: \"a.odt.PDF\" is written as PDF. Any
    // other ending is refused before a file is opened.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return write_conclusion_pdf(path, data, options);
    if (suffix == QLatin1String("odt"))
        return write_conclusion_odt(path, data, options);
    return files::fail(QStringLiteral("Tệp \"%1\" không có đuôi .pdf hay .odt: không biết ghi "
                                      "kết luận theo dạng nào.")
                           .arg(QFileInfo(path).fileName()));
}

} // namespace report
