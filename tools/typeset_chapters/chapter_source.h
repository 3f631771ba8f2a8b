#pragma once
// The Markdown of one annex chapter, read into blocks in reading order. Only the few
// forms the sources use are understood: "##"/"###" headings, a line in "**...**",
// paragraphs (one per line, their "-"/"+"/"1." markers kept as text), and pipe tables
// whose cells hold "<br>" between paragraphs.

#include <QString>
#include <QStringList>

#include <vector>

namespace typeset {

struct Table {
    QStringList header;            // cells of the first row
    std::vector<QStringList> rows; // cells of the body rows, "<br>" turned into "\n"
    std::vector<int> row_lines;    // source line of each body row (1-based)
};

struct Block {
    enum class Kind { Heading, SubHeading, Paragraph, Table };
    Kind kind;
    QString text; // Heading, SubHeading, Paragraph
    Table table;  // Table
    int line = 0; // source line where the block starts (1-based)
};

// Throws std::runtime_error on a table row whose cell count differs from its header's.
std::vector<Block> parse_markdown(const QString& markdown);

} // namespace typeset
