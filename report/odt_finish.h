#pragma once
// What Qt's OpenDocument writer leaves out of a text package, added afterwards: the page
// (size, margins, a footer "Trang N/M" a word processor numbers itself) and the paragraphs
// and tables that must not be parted from what follows or split across pages. The writer
// stays Qt's own; this only rewrites its package.

#include <QByteArray>
#include <QMarginsF>
#include <QSet>
#include <QSizeF>
#include <QString>

#include "files/result.h"

class QTextBlock;
class QTextDocument;
class QTextTable;

namespace report {

struct OdtPage {
    QSizeF size_mm{210, 297};
    QMarginsF margins_mm{20, 20, 20, 20}; // left, top, right, bottom
    QString footer_font = QStringLiteral("Times New Roman");
    double footer_points = 10;
};

// Automatic styles of content.xml, by name.
struct OdtKeeps {
    QSet<QString> with_next; // paragraph styles kept on the page of the next paragraph
    QSet<QString> together;  // table styles whose table is never split across pages
};

// The style names Qt's writer gives a paragraph and a table: after their formats' indexes.
QString odt_paragraph_style(const QTextBlock& block);
QString odt_table_style(const QTextTable& table);

// The styles of the blocks whose format holds `with_next_property` set true, and of the
// tables (at any depth) whose format holds `together_property` set true.
OdtKeeps marked_keeps(const QTextDocument& doc, int with_next_property, int together_property);

// The package rewritten: styles.xml with the page and its footer (listed in the manifest),
// the kept styles in content.xml, "mimetype" first and stored. Fails, saying why in
// Vietnamese, when the package cannot be read or already has its own styles.xml.
files::Result<QByteArray> finish_odt(const QByteArray& package, const OdtPage& page,
                                     const OdtKeeps& keeps);

} // namespace report
