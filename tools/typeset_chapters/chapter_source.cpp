/*
 * Reads the text line by line and sorts each non-empty line by how it starts: a pipe opens a
 * table, which takes all the pipe lines that follow, and any other line becomes one block. Each
 * block keeps its 1-based source line, and so does each table row. Nothing is merged across lines
 * except the rows of a table.
 */
#include "chapter_source.h"

#include <stdexcept>

namespace typeset {

namespace {

// Drops only one pipe at each end, so empty outer cells survive: "| | note | |" gives "", "note",
// "".
QStringList split_row(const QString& line) {
    QString body = line.trimmed();
    if (body.startsWith(u'|'))
        body.remove(0, 1);
    if (body.endsWith(u'|'))
        body.chop(1);
    QStringList cells = body.split(u'|');
    for (QString& cell : cells) {
        cell = cell.trimmed();
        cell.replace(QStringLiteral("<br>"), QStringLiteral("\n"));
    }
    return cells;
}

// An empty cell rules a row out, so one with a blank first cell is never taken for the separator.
bool is_separator_row(const QStringList& cells) {
    for (const QString& c : cells) {
        if (c.isEmpty() || c.contains(QStringLiteral("\n")))
            return false;
        for (QChar ch : c) {
            if (ch != u'-' && ch != u':')
                return false;
        }
    }
    return !cells.isEmpty();
}

} // namespace

std::vector<Block> parse_markdown(const QString& markdown) {
    std::vector<Block> blocks;
    const QStringList lines = markdown.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(u'|')) {
            Block b{Block::Kind::Table, {}, {}, static_cast<int>(i) + 1};
            b.table.header = split_row(line);
            qsizetype j = i + 1;
            // The separator is optional and looked for only right below the header.
            if (j < lines.size() && is_separator_row(split_row(lines[j])))
                ++j;
            for (; j < lines.size() && lines[j].trimmed().startsWith(u'|'); ++j) {
                QStringList cells = split_row(lines[j]);
                // Later code can index every row by the header's columns because of this check.
                if (cells.size() != b.table.header.size())
                    throw std::runtime_error(QStringLiteral("line %1: %2 cells, header has %3")
                                                 .arg(j + 1)
                                                 .arg(cells.size())
                                                 .arg(b.table.header.size())
                                                 .toStdString());
                b.table.rows.push_back(std::move(cells));
                b.table.row_lines.push_back(static_cast<int>(j) + 1);
            }
            blocks.push_back(std::move(b));
            // j is the first line after the table. The loop's ++i moves on to it, so with j = 8, i
            // becomes 7 and then 8.
            i = j - 1;
        } else if (line.startsWith(QStringLiteral("#"))) {
            QString text = line;
            while (text.startsWith(u'#'))
                text.remove(0, 1);
            blocks.push_back({Block::Kind::Heading, text.trimmed(), {}, static_cast<int>(i) + 1});
        } else if (line.size() > 4 && line.startsWith(QStringLiteral("**")) &&
                   line.endsWith(QStringLiteral("**"))) {
            // The size test leaves "****" a paragraph. For "**Ab**", size 6, mid(2, 2) gives "Ab".
            blocks.push_back({Block::Kind::SubHeading,
                              line.mid(2, line.size() - 4).trimmed(),
                              {},
                              static_cast<int>(i) + 1});
        } else {
            blocks.push_back({Block::Kind::Paragraph, line, {}, static_cast<int>(i) + 1});
        }
    }
    return blocks;
}

} // namespace typeset
