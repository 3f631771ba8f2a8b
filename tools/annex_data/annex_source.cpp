/*
 * Turns one annex chapter, written in Markdown, into a JSON array of injury rows, each with its
 * code, percentage range, enclosing groups, notes and page. read_chapter walks the parsed blocks
 * once, gathering rows, introductory text and notes, and only then attaches the notes, because a
 * note can reach rows that come after it. The eyesight grid is expanded into one row per cell
 * after that, and the JSON is built last. Rows refer to one another by index into a single growing
 * vector. Input that cannot be placed or read ends the run with a SourceError carrying a line
 * number.
 */
#include "annex_source.h"

#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <vector>

#include "../typeset_chapters/chapter_source.h"

namespace annex_data {

// The reason is substituted last, so a percent sign followed by a digit inside it is not taken for
// a placeholder. The number is also kept on its own, so a caller need not parse it back out of the
// message.
SourceError::SourceError(int line, const QString& why)
    : std::runtime_error(QStringLiteral("line %1: %2").arg(line).arg(why).toStdString())
    , line_(line) {}

namespace {

double number(const QString& text) {
    QString t = text;
    t.replace(u',', u'.');
    return t.toDouble();
}

// Tests the letters only, not whether they form a proper numeral. The final dot is optional, so
// "IV" and "IV." both open a section.
bool is_roman(const QString& code) {
    static const QRegularExpression roman(QStringLiteral("^[IVXLC]+\\.?$"));
    return roman.match(code).hasMatch();
}

// Accepts stray spaces around the dots, as in "1. 2 .", since full_code and depth_of remove them
// later.
bool is_item_number(const QString& code) {
    static const QRegularExpression item(QStringLiteral("^\\d+(?:\\s*\\.\\s*\\d+)*\\s*\\.?$"));
    return item.match(code).hasMatch();
}

// "1.", "1.1." -> 1, 2: how deep the row sits below its section.
int depth_of(const QString& number) {
    // Skipping empty parts keeps the closing dot from counting as a level: "1.1." splits into "1",
    // "1" and nothing, and gives 2.
    return static_cast<int>(QString(number).remove(u' ').split(u'.', Qt::SkipEmptyParts).size());
}

// One output entry in the making: a section, an item of the annex table, or a single cell of the
// eyesight grid.
struct Row {
    // Line in the Markdown source, which is also the key into the page map.
    int line = 0;
    QString code;  // full code
    int depth = 0; // 0 for a section row
    QString text;
    QString rate_text;
    // NaN in both bounds means the row has no rate of its own; it is written as null.
    double min = std::numeric_limits<double>::quiet_NaN();
    double max = std::numeric_limits<double>::quiet_NaN();
    // Indices rather than pointers, because the vector of rows reallocates as it grows.
    std::vector<int> path;      // indices of the enclosing rows, outermost first
    std::vector<QString> notes; // its own notes, innermost group first
    // True for the grid's section and for a table row once another row has been placed beneath it.
    bool heading = false;
    // Set for grid cells alone, which share their section's code and would otherwise share its id.
    QString id_suffix;
};

// A note applies to the rows it names at its start ("Mục I.5: …", "Tất cả các tổn thương
// ở mục VI", "Từ mục V.2.9 đến V.2.15: …"), otherwise to the group of the row before it.
struct NoteTarget {
    QString from, to; // codes; to empty for one group
};

// Gives nothing when the note does not open by naming a code, which sends place_notes to the
// neighbouring group. "Từ mục V.2.9 đến V.2.15" gives from "V.2.9" and to "V.2.15"; "Mục I.5: …"
// gives "I.5" and an empty to.
std::optional<NoteTarget> named_target(const QString& note) {
    static const QRegularExpression named(QStringLiteral(
        "^(?:\\* *Ghi chú: *(?:\\n- *)?)?(?:Tất cả các tổn thương ở |Các tổn thương ở |Từ |Tỷ lệ % "
        "TTCT từ )?[Mm]ục ([IVXLC]+(?:\\. ?\\d+)*)(?: *đến *(?:mục )?([IVXLC]+(?:\\. ?\\d+)*))?"));
    const QRegularExpressionMatch m = named.match(note);
    if (!m.hasMatch())
        return std::nullopt;
    // Codes built by full_code hold no spaces, so "V.2. 9" must become "V.2.9" before the two can
    // be compared.
    return NoteTarget{m.captured(1).remove(u' '), m.captured(2).remove(u' ')};
}

// The added dot makes the match stop at whole components: "I.1" contains "I.1.3" but not "I.10",
// and "V" does not contain "VI".
bool within(const QString& code, const QString& group) {
    return code == group || code.startsWith(group + QLatin1Char('.'));
}

// "10/10\n8/10" -> "10/10 - 8/10"; "dưới\n1/20" -> "dưới 1/20"; "ST\n(-)" -> "ST (-)".
QString vision(const QString& cell) {
    const QStringList parts = cell.split(u'\n', Qt::SkipEmptyParts);
    static const QRegularExpression fraction(QStringLiteral("^\\d+/\\d+$"));
    if (parts.size() == 2 && fraction.match(parts[0].trimmed()).hasMatch() &&
        fraction.match(parts[1].trimmed()).hasMatch())
        return parts[0].trimmed() + QStringLiteral(" - ") + parts[1].trimmed();
    // Anything other than a pair of fractions is one label broken over lines, so its parts are
    // joined with a space.
    QStringList trimmed;
    for (const QString& p : parts)
        trimmed.push_back(p.trimmed());
    return trimmed.join(u' ');
}

QJsonValue rate_value(double v) {
    // JSON has no NaN, so a missing rate becomes an explicit null.
    return std::isnan(v) ? QJsonValue(QJsonValue::Null) : QJsonValue(v);
}

int page_of(const PageMap& pages, int line) {
    const auto it = pages.constFind(line);
    if (it == pages.constEnd())
        throw SourceError(line,
                          QStringLiteral("the typesetter's row-page map has no page for this row"));
    return it.value();
}

} // namespace

// Reads "15", "10,5" or "11-15", with a hyphen or an en dash, into an inclusive range; a single
// figure fills both bounds. Returns false when the text has another shape or the figures break the
// limits. In the latter case min and max have already been written, so use them only after true.
bool parse_rate(const QString& cell, double* min, double* max) {
    static const QRegularExpression range(
        QStringLiteral("^(\\d+(?:,\\d+)?)\\s*[-–]\\s*(\\d+(?:,\\d+)?)$"));
    static const QRegularExpression single(QStringLiteral("^\\d+(?:,\\d+)?$"));
    const QString t = cell.trimmed();
    // A blank cell is valid here, since headings often carry no rate. The grid, where each cell
    // needs one, tests for NaN itself.
    if (t.isEmpty()) {
        *min = *max = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    // A rate is a percentage of the body: "61 -165" is a misprint, not a range.
    if (single.match(t).hasMatch()) {
        *min = *max = number(t);
        return *max <= 100;
    }
    const QRegularExpressionMatch m = range.match(t);
    if (!m.hasMatch())
        return false;
    *min = number(m.captured(1));
    *max = number(m.captured(2));
    // Refuses a reversed range such as "30-20" as well as one that ends above 100.
    return *min <= *max && *max <= 100;
}

// Section "IV." with number "1. 2." gives "IV.1.2"; an empty number gives the bare section "IV".
// Codes are compared as plain strings elsewhere, so this one spelling without spaces or a closing
// dot matters.
QString full_code(const QString& section, const QString& number) {
    QString n = number;
    n.remove(u' ');
    while (n.endsWith(u'.'))
        n.chop(1);
    QString s = section;
    while (s.endsWith(u'.'))
        s.chop(1);
    return n.isEmpty() ? s : s + QLatin1Char('.') + n;
}

QJsonArray read_chapter(int chapter, const QString& markdown, const PageMap& pages) {
    std::vector<typeset::Block> blocks;
    try {
        blocks = typeset::parse_markdown(markdown);
    } catch (const std::runtime_error& e) {
        // The reader names the line already ("line N: …").
        static const QRegularExpression at(QStringLiteral("^line (\\d+): (.*)$"));
        const QRegularExpressionMatch m = at.match(QString::fromUtf8(e.what()));
        if (m.hasMatch())
            throw SourceError(m.captured(1).toInt(), m.captured(2));
        throw SourceError(0, QString::fromUtf8(e.what()));
    }

    std::vector<Row> rows;
    QStringList principles;
    QStringList grid_notes;
    bool seen_table = false;
    bool after_grid = false;
    int grid_section = -1; // index of the row that heads the grid
    const typeset::Table* grid = nullptr;

    struct PendingNote {
        QString text;
        std::size_t before; // the row it follows
    };
    // Notes wait here with the index of the row they follow, as their targets may not have been
    // read yet.
    std::vector<PendingNote> pending;
    const auto add_note = [&](const QString& note, int line) {
        if (rows.empty())
            throw SourceError(line, QStringLiteral("a note before any row"));
        pending.push_back({note, rows.size() - 1});
    };
    // Done once the whole table is read, since a group goes on after a note inside it.
    const auto place_notes = [&] {
        for (const PendingNote& note : pending) {
            std::vector<std::size_t> members;
            if (const std::optional<NoteTarget> target = named_target(note.text)) {
                bool in_range = false;
                for (std::size_t i = 0; i < rows.size(); ++i) {
                    const QString& code = rows[i].code;
                    // Without an end code, the note covers the named row and everything beneath
                    // it.
                    if (target->to.isEmpty()) {
                        if (within(code, target->from))
                            members.push_back(i);
                        continue;
                    }
                    if (code == target->from)
                        in_range = true;
                    if (in_range)
                        members.push_back(i);
                    // The range closes on the last row of the end code's group, not on its first.
                    // With "V.2.15" as the end and "V.2.15.1" following it, the check on the next
                    // row keeps the range open so that the child is included.
                    if (in_range && within(code, target->to) &&
                        (i + 1 == rows.size() || !within(rows[i + 1].code, target->to)))
                        in_range = false;
                }
            }
            // Reached when the note names no code, and also when it names one that matches no row.
            if (members.empty()) {
                const Row& before = rows[note.before];
                if (before.path.empty()) {
                    // After a section row of its own: the note speaks of the whole chapter.
                    for (std::size_t i = 0; i < rows.size(); ++i)
                        members.push_back(i);
                } else {
                    // The group is the parent of the preceding row. A note after "I.1.2" goes to
                    // "I.1.1", "I.1.2" and whatever lies beneath them, but not to "I.1" itself.
                    const QString group = rows[static_cast<std::size_t>(before.path.back())].code;
                    for (std::size_t i = 0; i < rows.size(); ++i) {
                        if (within(rows[i].code, group) && rows[i].code != group)
                            members.push_back(i);
                    }
                }
            }
            for (std::size_t i : members)
                rows[i].notes.push_back(note.text);
        }
    };

    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const typeset::Block& block = blocks[b];
        switch (block.kind) {
        case typeset::Block::Kind::Heading:
            break;
        case typeset::Block::Kind::Paragraph:
            // Position decides a paragraph's role: before the annex table it is a principle for
            // the whole chapter, after the grid it is a note on the grid, and in between it is an
            // error.
            if (after_grid)
                grid_notes.push_back(block.text);
            else if (!seen_table)
                principles.push_back(block.text);
            else
                throw SourceError(block.line, QStringLiteral("a paragraph after the table"));
            break;
        case typeset::Block::Kind::SubHeading: {
            if (!seen_table) {
                principles.push_back(block.text);
                break;
            }
            // "XV. TỶ LỆ % …": the section that the eyesight grid makes up.
            static const QRegularExpression section(QStringLiteral("^([IVXLC]+)\\. *(.+)$"));
            const QRegularExpressionMatch m = section.match(block.text);
            if (!m.hasMatch())
                throw SourceError(block.line, QStringLiteral("a heading after the table that is "
                                                             "not a section"));
            Row r;
            r.line = block.line;
            r.code = m.captured(1);
            r.text = m.captured(2).trimmed();
            r.heading = true;
            // Taken before the push, so it is the index this row is about to get.
            grid_section = static_cast<int>(rows.size());
            rows.push_back(std::move(r));
            break;
        }
        case typeset::Block::Kind::Table: {
            const typeset::Table& table = block.table;
            // Three columns mark the annex table: number, text and rate. A grid is recognised
            // further down by its first header cell, and only once a section heading has come
            // after the annex table.
            if (table.header.size() == 3) {
                if (seen_table)
                    throw SourceError(block.line, QStringLiteral("a second annex table"));
                if (table.rows.empty())
                    throw SourceError(block.line, QStringLiteral("an annex table without rows"));
                seen_table = true;
                QString section;
                std::vector<int> stack; // indices of the open rows, outermost first
                for (std::size_t k = 0; k < table.rows.size(); ++k) {
                    const QStringList& cells = table.rows[k];
                    const int line = table.row_lines[k];
                    const QString number = cells[0].trimmed();
                    // A row without a number is a note, whose text may be spread over the other
                    // two cells.
                    if (number.isEmpty()) {
                        QString note = cells[1];
                        if (!cells[2].isEmpty())
                            note += QLatin1Char('\n') + cells[2];
                        if (note.trimmed().isEmpty())
                            throw SourceError(line, QStringLiteral("an empty row"));
                        add_note(note, line);
                        continue;
                    }
                    Row r;
                    r.line = line;
                    r.text = cells[1];
                    r.rate_text = cells[2];
                    if (r.text.trimmed().isEmpty())
                        throw SourceError(line, QStringLiteral("a row without text"));
                    if (!parse_rate(r.rate_text, &r.min, &r.max))
                        throw SourceError(
                            line, QStringLiteral("cannot read the rate \"%1\"").arg(r.rate_text));
                    if (is_roman(number)) {
                        section = number;
                        r.code = full_code(number, QString());
                        r.depth = 0;
                        // A new section closes all open groups; its own row is pushed below and
                        // becomes the outermost.
                        stack.clear();
                    } else if (is_item_number(number)) {
                        if (section.isEmpty())
                            throw SourceError(line, QStringLiteral("an item before any section"));
                        r.code = full_code(section, number);
                        r.depth = depth_of(number);
                        while (!stack.empty() &&
                               rows[static_cast<std::size_t>(stack.back())].depth >= r.depth)
                            stack.pop_back();
                        if (stack.empty())
                            throw SourceError(line, QStringLiteral("an item outside a section"));
                        // "3." then "1.1.": a number that does not go on from its group's
                        // would be cited under a group it does not belong to.
                        const QString& group = rows[static_cast<std::size_t>(stack.back())].code;
                        if (!within(r.code, group) || r.code == group)
                            throw SourceError(line,
                                              QStringLiteral("the item number \"%1\" is not in "
                                                             "its group %2")
                                                  .arg(number, group));
                        // Copied before the row itself is pushed, so a path holds only its
                        // ancestors.
                        r.path = stack;
                        rows[static_cast<std::size_t>(stack.back())].heading = true;
                    } else {
                        throw SourceError(
                            line, QStringLiteral("cannot read the item number \"%1\"").arg(number));
                    }
                    stack.push_back(static_cast<int>(rows.size()));
                    rows.push_back(std::move(r));
                }
            } else if (grid_section >= 0 && !grid &&
                       table.header.value(0) == QStringLiteral("Thị lực")) {
                // Points into blocks, which must not change from here on. Expansion waits until
                // the loop ends because each cell also carries the paragraphs that follow the
                // grid.
                grid = &table;
                after_grid = true;
            } else {
                throw SourceError(block.line, QStringLiteral("a table that is neither the annex "
                                                             "table nor the eyesight grid"));
            }
            break;
        }
        }
    }
    if (!seen_table)
        throw SourceError(1, QStringLiteral("no annex table"));
    // Has to run before the grid's cells are added: they receive the grid's own notes instead, and
    // they share the section's code, which a note's target could match.
    place_notes();

    // The eyesight grid: the cell at row r, column c is the rate of one eye at r's
    // vision with the other at c's.
    if (grid) {
        // rows grows below: keep the section's code, not a reference into it.
        const QString section_code = rows[static_cast<std::size_t>(grid_section)].code;
        for (const QString& n : grid_notes)
            rows[static_cast<std::size_t>(grid_section)].notes.push_back(n);
        const int columns = static_cast<int>(grid->header.size());
        // A column is named as the row of the same vision is ("ST\n(-)" as "ST(-)").
        QStringList column_names;
        // Starts at 0, though that column holds the row labels, so that column_names and the cells
        // share the same index.
        for (int c = 0; c < columns; ++c) {
            QString name = vision(grid->header[c]);
            for (const QStringList& row : grid->rows) {
                // Compared without spaces: the header "ST\n(-)" becomes "ST (-)", matches the row
                // "ST(-)" and takes over that spelling, so both eyes read alike in the text.
                if (QString(vision(row[0])).remove(u' ') == QString(name).remove(u' '))
                    name = vision(row[0]);
            }
            column_names.push_back(name);
        }
        for (std::size_t k = 0; k < grid->rows.size(); ++k) {
            const QStringList& cells = grid->rows[k];
            const int line = grid->row_lines[k];
            // Column 0 is the row's vision label, so the rates begin at 1.
            for (int c = 1; c < columns; ++c) {
                Row r;
                r.line = line;
                r.code = section_code;
                r.depth = 1;
                r.text = QStringLiteral("Thị lực một mắt %1, mắt kia %2")
                             .arg(vision(cells[0]), column_names[c]);
                r.rate_text = cells[c];
                if (!parse_rate(r.rate_text, &r.min, &r.max) || std::isnan(r.min))
                    throw SourceError(
                        line,
                        QStringLiteral("cannot read the grid's rate \"%1\"").arg(r.rate_text));
                r.path = {grid_section};
                r.notes = {grid_notes.begin(), grid_notes.end()};
                // Row and column both count from 1 here, so the first rate in the grid ends its id
                // with ":1-1".
                r.id_suffix = QStringLiteral(":%1-%2").arg(k + 1).arg(c);
                rows.push_back(std::move(r));
            }
        }
    }

    QJsonArray out;
    QHash<QString, int> seen;
    const QString chapter_notes = principles.join(QLatin1Char('\n'));
    for (const Row& r : rows) {
        QString id = QStringLiteral("%1.%2").arg(chapter).arg(r.code) + r.id_suffix;
        // Repeated ids are told apart by order of appearance: in chapter 2, the first I.1 is
        // "2.I.1" and the next "2.I.1~2". Changing the order of rows therefore moves these ids
        // between entries.
        const int n = ++seen[id];
        if (n > 1)
            id += QStringLiteral("~%1").arg(n);
        QJsonArray path;
        for (int p : r.path) {
            const Row& up = rows[static_cast<std::size_t>(p)];
            path.push_back(
                QJsonObject{{QStringLiteral("code"), up.code}, {QStringLiteral("text"), up.text}});
        }
        QJsonArray notes;
        for (const QString& note : r.notes)
            notes.push_back(note);
        // The chapter's principles go to each row as one last note, after the row's own.
        if (!chapter_notes.isEmpty())
            notes.push_back(chapter_notes);
        out.push_back(QJsonObject{
            {QStringLiteral("id"), id},
            {QStringLiteral("chapter"), chapter},
            {QStringLiteral("code"), r.code},
            {QStringLiteral("text"), r.text},
            {QStringLiteral("rate_min"), rate_value(r.min)},
            {QStringLiteral("rate_max"), rate_value(r.max)},
            {QStringLiteral("rate_text"), r.rate_text},
            {QStringLiteral("path"), path},
            {QStringLiteral("notes"), notes},
            {QStringLiteral("page"), page_of(pages, r.line)},
            {QStringLiteral("line"), r.line},
            {QStringLiteral("heading"), r.heading},
        });
    }
    return out;
}

} // namespace annex_data
