/*
 * Turns a finished combination of injury percentages into the Vietnamese working shown to a
 * reader, as lines, as joined text or as an HTML page. The text and HTML builders draw on the same
 * step, sum, rounding and note helpers, so a change of wording in one of those reaches both. Two
 * helpers recompute the result under other rules, and a note appears only where such a result
 * differs from the combination's own integer. Nothing is kept between calls, and the entry points
 * deal with a combination without steps before they format anything.
 */
#include "report/working.h"

#include <algorithm>

#include "report/number_words.h"
#include "rules/multipliers.h"

namespace report {

namespace {

const QString MINUS = QStringLiteral("\u2212");
const QString TIMES = QStringLiteral("\u00D7");

QString comma_text(const engine::Decimal& value) {
    return QString::fromStdString(value.text()).replace(QLatin1Char('.'), QLatin1Char(','));
}

engine::Decimal hundred() {
    return engine::Decimal::from_integer(100);
}

// Half up at the last step: 82.50 gives 83 and 82.49 gives 82.
int whole_of(const engine::Decimal& total) {
    return static_cast<int>(total.quantize(0, engine::Rounding::HalfUp).to_integer());
}

} // namespace

// Zeros are cut only behind a decimal comma: "15,50" becomes "15,5" and "15,00" becomes "15".
// Without the comma test a whole "100" would shrink to "1".
QString shortest_text(const engine::Decimal& value) {
    QString text = comma_text(value);
    if (text.contains(QLatin1Char(','))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char(',')))
            text.chop(1);
    }
    return text;
}

// Cuts instead of rounding, so 15.179 prints as "15,17".
QString two_decimal_text(const engine::Decimal& value) {
    return comma_text(value.quantize(2, engine::Rounding::TowardZero));
}

// Repeats the whole chain from the injuries instead of reusing each step's stored totals, because
// a rounding at one step changes what the next step works on.
int rounded_steps_integer(const engine::Combination& combination) {
    engine::Decimal total;
    for (const engine::CombinationStep& step : combination.steps) {
        // Each injury applies to what the earlier ones left of 100. With a total of 78.17 and an
        // injury of 18, 21.83 × 18 / 100 = 3.9294, so raw is 82.0994; half up makes that 82.10,
        // where cutting would give 82.09.
        const engine::Decimal raw = total + (step.injury * (hundred() - total)).shifted_down(2);
        total = raw.quantize(2, engine::Rounding::HalfUp);
    }
    return whole_of(total);
}

int descending_integer(const engine::Combination& combination) {
    // The injuries are already cut to two decimals, so the engine takes them unchanged.
    std::vector<double> injuries;
    for (const engine::CombinationStep& step : combination.steps)
        injuries.push_back(step.injury.to_double());
    std::stable_sort(injuries.begin(), injuries.end(), std::greater<>());
    return engine::combine_backward(injuries).final_integer;
}

QStringList rule_notes(const engine::Combination& combination, bool tren_ho_so) {
    QStringList notes;
    if (combination.steps.empty())
        return notes;
    if (tren_ho_so)
        notes << NOTE_ON_RECORDS;
    const int typed = combination.final_integer;
    // The openings of this note and the next are matched as prefixes in screen_notes. Reword them
    // in both places, or the border remark silently stops being added.
    if (const int descending = descending_integer(combination); descending != typed)
        notes << QStringLiteral("Nếu sắp xếp giảm dần: %1%").arg(descending);
    if (const int rounded = rounded_steps_integer(combination); rounded != typed)
        notes << QStringLiteral("Nếu làm tròn (thay vì cắt bỏ) đến 2 chữ số thập phân ở mỗi "
                                "bước: %1%")
                     .arg(rounded);
    if (typed >= 100)
        notes << NOTE_BELOW_100;
    return notes;
}

// A border belongs to the band above it: for a border of 61, the pair 60 and 61 is split but 61
// and 62 is not. Equal values have nothing between them, and with several borders crossed the
// first in BAND_BORDERS order is returned.
std::optional<int> border_between(int a, int b) {
    for (const int border : BAND_BORDERS)
        if (std::min(a, b) < border && border <= std::max(a, b))
            return border;
    return std::nullopt;
}

// Extends the rule notes in place with a remark when the other result falls across a border. The
// text and HTML builders call rule_notes directly, so their output lacks this remark.
QStringList screen_notes(const engine::Combination& combination, bool tren_ho_so) {
    QStringList notes = rule_notes(combination, tren_ho_so);
    if (combination.steps.empty())
        return notes;
    const int typed = combination.final_integer;
    // Needs no check that the note exists: if the other result equals the typed one, no border is
    // found and it returns early.
    const auto mark = [&notes, typed](const QString& start, int other) {
        const auto border = border_between(typed, other);
        if (!border)
            return;
        for (QString& note : notes)
            if (note.startsWith(start))
                note += QStringLiteral(" — %1% và %2% ở hai phía của mốc %3%")
                            .arg(std::min(typed, other))
                            .arg(std::max(typed, other))
                            .arg(*border);
    };
    mark(QStringLiteral("Nếu sắp xếp giảm dần"), descending_integer(combination));
    mark(QStringLiteral("Nếu làm tròn"), rounded_steps_integer(combination));
    return notes;
}

// The first step has nothing before it, so it shows the bare injury. Later steps show the formula
// and what they add to the total, not the running total itself. working_html splits this line at "
// = ", so keep that separator.
QString step_line(const engine::CombinationStep& step, int ordinal) {
    const QString name = QStringLiteral("T%1 = ").arg(ordinal);
    if (ordinal == 1)
        return name + shortest_text(step.injury) + QLatin1Char('%');
    return name + QStringLiteral("(100 ") + MINUS + QLatin1Char(' ') + shortest_text(step.before) +
           QStringLiteral(") ") + TIMES + QLatin1Char(' ') + shortest_text(step.injury) +
           QStringLiteral("/100 = ") + two_decimal_text(step.after - step.before) +
           QLatin1Char('%');
}

// Lists the first injury and then each later step's addition, as in "63 + 15,17 = 78,17%". A
// single step has no sum to show. Expects at least one step.
QString sum_line(const engine::Combination& combination) {
    const QString head = QStringLiteral("Tổng tỷ lệ % TTCT = ");
    const QString total = two_decimal_text(combination.total) + QLatin1Char('%');
    if (combination.steps.size() == 1)
        return head + total;
    QStringList parts;
    for (const engine::CombinationStep& step : combination.steps)
        parts << (parts.isEmpty() ? shortest_text(step.injury)
                                  : two_decimal_text(step.after - step.before));
    return head + parts.join(QStringLiteral(" + ")) + QStringLiteral(" = ") + total;
}

QString rounding_line(const engine::Combination& combination) {
    return QStringLiteral("Làm tròn: %1% (bằng chữ: %2)")
        .arg(combination.final_integer)
        .arg(percent_words(combination.final_integer));
}

QString factor_suffix(const annex::Citation& citation, const engine::Decimal& value) {
    const QString made = rules::factor_working(citation, value);
    return made.isEmpty() ? QString() : QStringLiteral(": ") + made;
}

QString cited_text(const annex::Citation& citation, const engine::Decimal& value) {
    return annex::citation_full(citation) + factor_suffix(citation, value);
}

// Looks up by the step's own 1-based index, not by its place in the chain, so a citation stays
// with its injury whatever the order of steps. An index out of range gives no citation.
std::optional<annex::Citation> citation_of(const engine::CombinationStep& step,
                                           const Citations& citations) {
    const auto index = static_cast<std::size_t>(step.index - 1);
    if (step.index < 1 || index >= citations.size())
        return std::nullopt;
    return citations[index];
}

QStringList working_lines(const engine::Combination& combination, const Citations& citations,
                          bool tren_ho_so) {
    if (combination.steps.empty())
        return {QStringLiteral("Không có tổn thương nào được tính.")};
    QStringList lines;
    int ordinal = 0;
    for (const engine::CombinationStep& step : combination.steps) {
        QString line = step_line(step, ++ordinal);
        if (const auto cited = citation_of(step, citations))
            line += QStringLiteral("  — ") + cited_text(*cited, step.injury);
        lines << line;
    }
    lines << sum_line(combination) << rounding_line(combination);
    const QStringList notes = rule_notes(combination, tren_ho_so);
    // The empty string puts a blank line between the working and the notes.
    if (!notes.isEmpty())
        lines << QString() << notes;
    return lines;
}

QString working_text(const engine::Combination& combination, const Citations& citations,
                     bool tren_ho_so) {
    return working_lines(combination, citations, tren_ho_so).join(QLatin1Char('\n'));
}

QString working_html(const engine::Combination& combination, const Citations& citations,
                     bool tren_ho_so) {
    // The page declares UTF-8, so it must be encoded that way when written out as bytes.
    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>");
    const auto paragraph = [&html](const QString& text) {
        html += QStringLiteral("<p>") + text.toHtmlEscaped() + QStringLiteral("</p>");
    };
    if (combination.steps.empty()) {
        // With no steps working_lines returns exactly one message before it looks at its other
        // arguments, so the defaults suffice and front() is valid.
        paragraph(working_lines(combination).front());
        return html + QStringLiteral("</body></html>");
    }
    const auto cell = [](const QString& tag, const QString& text) {
        // Both values go into one arg call, which substitutes in a single pass. Chained calls
        // could replace a "%1" that happens to stand in the text.
        return QStringLiteral("<%1>%2</%1>").arg(tag, text.toHtmlEscaped());
    };
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" "
                           "style=\"border-collapse: collapse\"><tr>");
    for (const char* head : {"Bước", "Tỷ lệ (%)", "Phép tính", "Kết quả (%)", "Căn cứ"})
        html += cell(QStringLiteral("th"), QString::fromUtf8(head));
    html += QStringLiteral("</tr>");
    int ordinal = 0;
    for (const engine::CombinationStep& step : combination.steps) {
        const QString line = step_line(step, ++ordinal);
        // "T2 = (100 − 63) × 41/100 = 15,17%": the working sits between the two signs.
        const qsizetype first = line.indexOf(QStringLiteral(" = "));
        // In the first step's line both searches find the same sign, so there is no working
        // between them; the table leaves that cell empty.
        const qsizetype last = line.lastIndexOf(QStringLiteral(" = "));
        const QString working = line.mid(first + 3, last - first - 3);
        const QString result =
            ordinal == 1 ? shortest_text(step.injury) : two_decimal_text(step.after - step.before);
        const auto cited = citation_of(step, citations);
        html += QStringLiteral("<tr>") +
                cell(QStringLiteral("td"), QStringLiteral("T%1").arg(ordinal)) +
                cell(QStringLiteral("td"), shortest_text(step.injury)) +
                cell(QStringLiteral("td"), ordinal == 1 ? QString() : working) +
                cell(QStringLiteral("td"), result) +
                cell(QStringLiteral("td"), cited ? cited_text(*cited, step.injury) : QString()) +
                QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    paragraph(sum_line(combination));
    paragraph(rounding_line(combination));
    for (const QString& note : rule_notes(combination, tren_ho_so))
        paragraph(note);
    return html + QStringLiteral("</body></html>");
}

} // namespace report
