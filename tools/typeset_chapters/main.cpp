// Typesets the twelve annex chapters of Circular 22/2019/TT-BYT from their Markdown
// sources into PDFs on US Letter pages, with Noto Sans embedded so that every word can
// be selected and searched with its diacritics. Each font's encoding is narrowed to its
// glyphs (narrow_encoding.h), which makes the chapters cheaper to open.
//
//   typeset_chapters <source folder> <output folder>
//
// Regenerate the committed PDFs with scripts/regenerate-chapters.sh.
//
// Pages are laid out by hand: each cell and paragraph is its own QTextDocument of its
// column's width (that gives its height), rows are painted with QPainter, and a row that
// does not fit moves whole to the next page under a repeated header row and light rows
// naming the sections it continues. A section row moves with its first sub-item, a small
// table (the eyesight grid) stays whole, and an item code never wraps. Qt's own table
// layout splits rows across pages, and its Markdown reader drops text after "<br>".
//
// Beside the PDFs it writes row-pages.tsv, the page on which each source row starts, from
// which the build's annex data takes its pages.

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "chapter_source.h"
#include "narrow_encoding.h"

namespace typeset {
namespace {

// The chapters in order, named as the program lists them.
const char* const CHAPTER_NAMES[12] = {
    "CHƯƠNG 01 XƯƠNG SỌ VÀ HỆ THẦN KINH",
    "CHƯƠNG 02 HỆ TIM MẠCH",
    "CHƯƠNG 03 HỆ HÔ HẤP",
    "CHƯƠNG 04 HỆ TIÊU HOÁ",
    "CHƯƠNG 05 TIẾT NIỆU SINH DỤC SẢN KHOA",
    "CHƯƠNG 06 HỆ NỘI TIẾT",
    "CHƯƠNG 07 HỆ CƠ XƯƠNG KHỚP",
    "CHƯƠNG 08 TỔN THƯƠNG PHẦN MỀM",
    "CHƯƠNG 09 TỔN THƯƠNG BỎNG",
    "CHƯƠNG 10 CƠ QUAN THỊ GIÁC",
    "CHƯƠNG 11 RĂNG HÀM MẶT",
    "CHƯƠNG 12 TAI MŨI HỌNG",
};

const char* const FONT_DIR = "/usr/share/fonts/truetype/noto/";
const char* const FONT_FILES[] = {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf",
                                  "NotoSans-Italic.ttf", "NotoSans-BoldItalic.ttf"};

// Geometry in points (the writer runs at 72 dpi).
constexpr double PAGE_W = 612;
constexpr double PAGE_H = 792;
constexpr double MARGIN_X = 50;
constexpr double MARGIN_TOP = 48;
constexpr double CONTENT_BOTTOM = PAGE_H - 60;
constexpr double FOOTER_Y = PAGE_H - 42;
constexpr double CONTENT_W = PAGE_W - 2 * MARGIN_X;
constexpr double PAD_X = 5;
constexpr double PAD_Y = 3.5;
constexpr double RULE = 0.75;

const QColor INK("#0f172a");
const QColor RULE_COLOR("#94a3b8");
const QColor HEADER_FILL("#e0f2fe");
const QColor SECTION_FILL("#f1f7fd");
const QColor NOTE_FILL("#fbfdff");
const QColor CONTINUED_FILL("#f8fafc");
const QColor MUTED("#475569");

QFont make_font(double pt, bool bold = false, bool italic = false) {
    QFont f(QStringLiteral("Noto Sans"));
    f.setPointSizeF(pt);
    f.setBold(bold);
    f.setItalic(italic);
    // Shaping would turn "ff" into a ligature that text extraction returns as U+FB00.
    f.setStyleStrategy(QFont::PreferNoShaping);
    f.setKerning(false);
    return f;
}

using DocPtr = std::shared_ptr<QTextDocument>;

// Qt may break a line after the point of "IV.3.2." (a letter, then a point, then digits),
// which splits the code that search and readers look for. Such a code moves whole to the
// next line instead.
void keep_codes_whole(QTextDocument& doc) {
    static const QRegularExpression code(
        QStringLiteral("[IVXLC]+\\.(?:\\d+\\.)*\\d+\\.?|\\d+(?:\\.\\d+)+\\.?"));
    for (int pass = 0; pass < 16; ++pass) {
        int break_at = -1;
        for (QTextBlock b = doc.begin(); b.isValid() && break_at < 0; b = b.next()) {
            const QTextLayout* layout = b.layout();
            const QString text = b.text();
            for (int l = 0; l + 1 < layout->lineCount() && break_at < 0; ++l) {
                const QTextLine line = layout->lineAt(l);
                const int end = line.textStart() + line.textLength();
                for (auto it = code.globalMatch(text); it.hasNext();) {
                    const QRegularExpressionMatch m = it.next();
                    if (m.capturedStart() > line.textStart() && m.capturedStart() < end &&
                        end < m.capturedEnd()) {
                        break_at = b.position() + static_cast<int>(m.capturedStart());
                        break;
                    }
                }
            }
        }
        if (break_at < 0)
            return;
        QTextCursor cursor(&doc);
        cursor.setPosition(break_at);
        cursor.insertText(QString(QChar::LineSeparator));
    }
}

DocPtr make_doc(const QString& text, const QFont& font, double width, Qt::Alignment align,
                QPaintDevice* device) {
    auto doc = std::make_shared<QTextDocument>();
    // Content first, layout after: editing a laid-out document is very slow.
    doc->setDocumentMargin(0);
    doc->setDefaultFont(font);
    QTextOption option;
    option.setAlignment(align);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc->setDefaultTextOption(option);
    doc->setPlainText(text);
    doc->documentLayout()->setPaintDevice(device);
    doc->setTextWidth(width);
    keep_codes_whole(*doc);
    return doc;
}

void draw_doc(QPainter& p, const QTextDocument& doc, double x, double y, const QColor& ink = INK) {
    p.save();
    p.translate(x, y);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.palette.setColor(QPalette::Text, ink);
    doc.documentLayout()->draw(&p, ctx);
    p.restore();
}

// One cell of a laid-out row: its column span and its text.
struct Cell {
    double x;
    double width;
    DocPtr doc;
    QColor ink = INK;
};

// A thing placed whole on a page.
struct Item {
    double height = 0;
    double space_before = 0;
    bool keep_with_next = false;
    int table = -1;      // index of the table whose header repeats above this row
    int source_line = 0; // line of the Markdown row or heading it shows, 0 for none
    // The light rows that name the sections a row belongs to, drawn above it when it
    // opens a page inside its table (indices into continuations_).
    std::vector<std::size_t> continued_by;
    std::function<void(QPainter&, double y)> paint;
};

struct TableStyle {
    std::vector<double> columns; // widths
    Item header;
};

Item row_item(std::vector<Cell> cells, QColor fill, int table) {
    double inner = 0;
    for (const Cell& c : cells)
        inner = std::max(inner, c.doc->size().height());
    Item item;
    item.height = inner + 2 * PAD_Y;
    item.table = table;
    const double h = item.height;
    item.paint = [cells = std::move(cells), fill, h](QPainter& p, double y) {
        for (const Cell& c : cells) {
            const QRectF box(MARGIN_X + c.x, y, c.width, h);
            if (fill.isValid())
                p.fillRect(box, fill);
            draw_doc(p, *c.doc, box.x() + PAD_X, y + PAD_Y, c.ink);
            p.setPen(QPen(RULE_COLOR, RULE));
            p.setBrush(Qt::NoBrush);
            p.drawRect(box);
        }
    };
    return item;
}

bool is_section_number(const QString& item) {
    static const QRegularExpression roman(QStringLiteral("^[IVXLC]+\\.?$"));
    return roman.match(item).hasMatch();
}

// A section row 0, "1." 1, "1.1." 2: how deep a row sits in its table.
int depth_of(const QString& item) {
    if (is_section_number(item))
        return 0;
    return static_cast<int>(QString(item).remove(u' ').split(u'.', Qt::SkipEmptyParts).size());
}

class ChapterTypesetter {
public:
    explicit ChapterTypesetter(QPdfWriter& writer)
        : device_(&writer) {}

    void add_header(const std::vector<Block>& blocks) {
        for (const Block& b : blocks) {
            if (b.kind == Block::Kind::Heading)
                add_text(b.text, make_font(12, true), Qt::AlignHCenter, 0, false);
            else
                add_text(b.text, make_font(10, false, true), Qt::AlignHCenter, 4, false);
        }
    }

    void add_chapter(const std::vector<Block>& blocks) {
        bool after_table = false;
        for (const Block& b : blocks) {
            switch (b.kind) {
            case Block::Kind::Heading:
                add_text(b.text, make_font(12.5, true), Qt::AlignHCenter, 16, true);
                break;
            case Block::Kind::SubHeading:
                add_text(b.text, make_font(10.5, true), Qt::AlignLeft, 12, true, b.line);
                break;
            case Block::Kind::Paragraph:
                add_text(b.text, make_font(10), Qt::AlignLeft, after_table ? 10 : 3, false);
                break;
            case Block::Kind::Table:
                add_table(b.table);
                break;
            }
            after_table = b.kind == Block::Kind::Table;
        }
    }

    // Places the items on pages; returns the page count.
    int paginate() {
        pages_.clear();
        pages_.emplace_back();
        double y = MARGIN_TOP;
        int header_on_page = -1;
        const auto fresh = [&] {
            return pages_.back().empty();
        };
        const auto new_page = [&] {
            pages_.emplace_back();
            y = MARGIN_TOP;
            header_on_page = -1;
        };
        // Height needed to place item i now, the repeated header included.
        const auto need = [&](std::size_t i, int header) {
            const Item& it = items_[i];
            double h = fresh() ? it.height : it.space_before + it.height;
            if (it.table >= 0 && header != it.table)
                h += tables_[static_cast<std::size_t>(it.table)].header.height;
            return h;
        };
        // Items kept together with what follows are placed as one block when it fits on a
        // page; a block taller than a page flows.
        std::size_t flow_until = 0;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            const Item& it = items_[i];
            const double h = need(i, header_on_page);
            double block = h;
            std::size_t last = i;
            if (i >= flow_until) {
                for (; items_[last].keep_with_next && last + 1 < items_.size(); ++last) {
                    const Item& next = items_[last + 1];
                    block += next.space_before + next.height;
                    if (next.table >= 0 && next.table != items_[last].table)
                        block += tables_[static_cast<std::size_t>(next.table)].header.height;
                }
                if (block > CONTENT_BOTTOM - MARGIN_TOP)
                    flow_until = last + 1;
            }
            if (y + (i >= flow_until ? block : h) > CONTENT_BOTTOM && !fresh())
                new_page();
            if (!fresh())
                y += it.space_before;
            if (it.table >= 0 && header_on_page != it.table) {
                const Item& header = tables_[static_cast<std::size_t>(it.table)].header;
                pages_.back().push_back({&header, y});
                y += header.height;
                header_on_page = it.table;
                // A page break inside the table: say which sections go on.
                if (i > 0 && items_[i - 1].table == it.table) {
                    for (std::size_t c : it.continued_by) {
                        const Item& row = continuations_[c];
                        pages_.back().push_back({&row, y});
                        y += row.height;
                    }
                }
            } else if (it.table < 0) {
                header_on_page = -1;
            }
            if (y + it.height > CONTENT_BOTTOM)
                throw std::runtime_error("a block is taller than a page");
            pages_.back().push_back({&it, y});
            y += it.height;
        }
        return static_cast<int>(pages_.size());
    }

    // Source line -> page (1-based) of every table row and heading, for the annex data.
    std::vector<std::pair<int, int>> row_pages() const {
        std::vector<std::pair<int, int>> out;
        for (std::size_t n = 0; n < pages_.size(); ++n) {
            for (const Placed& placed : pages_[n]) {
                if (placed.item->source_line > 0)
                    out.emplace_back(placed.item->source_line, static_cast<int>(n) + 1);
            }
        }
        return out;
    }

    void paint(QPdfWriter& writer) {
        QPainter p(&writer);
        p.setRenderHint(QPainter::Antialiasing);
        const int total = static_cast<int>(pages_.size());
        const QFont footer_font = make_font(8.5);
        for (int n = 0; n < total; ++n) {
            if (n > 0)
                writer.newPage();
            for (const Placed& placed : pages_[static_cast<std::size_t>(n)])
                placed.item->paint(p, placed.y);
            p.setFont(footer_font);
            p.setPen(MUTED);
            p.drawText(QRectF(MARGIN_X, FOOTER_Y, CONTENT_W, 14), Qt::AlignHCenter | Qt::AlignTop,
                       QStringLiteral("Trang %1/%2").arg(n + 1).arg(total));
        }
        p.end();
    }

private:
    struct Placed {
        const Item* item;
        double y;
    };

    void add_text(const QString& text, const QFont& font, Qt::Alignment align, double space_before,
                  bool keep, int source_line = 0) {
        DocPtr doc = make_doc(text, font, CONTENT_W, align, device_);
        Item item;
        item.height = doc->size().height();
        item.space_before = space_before;
        item.keep_with_next = keep;
        item.source_line = source_line;
        item.paint = [doc](QPainter& p, double y) {
            draw_doc(p, *doc, MARGIN_X, y);
        };
        items_.push_back(std::move(item));
    }

    void add_table(const Table& table) {
        const int n = static_cast<int>(table.header.size());
        const bool annex = n == 3;
        TableStyle style;
        if (annex) {
            style.columns = {60, CONTENT_W - 60 - 66, 66};
        } else {
            const double first = 78;
            style.columns.push_back(first);
            for (int i = 1; i < n; ++i)
                style.columns.push_back((CONTENT_W - first) / (n - 1));
        }
        std::vector<double> xs{0.0};
        for (double w : style.columns)
            xs.push_back(xs.back() + w);
        const auto cell = [&](int col, int span, const QString& text, const QFont& font,
                              Qt::Alignment align) {
            const double width =
                xs[static_cast<std::size_t>(col) + static_cast<std::size_t>(span)] -
                xs[static_cast<std::size_t>(col)];
            return Cell{xs[static_cast<std::size_t>(col)], width,
                        make_doc(text, font, width - 2 * PAD_X, align, device_)};
        };
        const int index = static_cast<int>(tables_.size());

        std::vector<Cell> header_cells;
        header_cells.reserve(static_cast<std::size_t>(n));
        for (int c = 0; c < n; ++c)
            header_cells.push_back(
                cell(c, 1, table.header[c], make_font(10, true), Qt::AlignHCenter));
        style.header = row_item(std::move(header_cells), HEADER_FILL, -1);
        tables_.push_back(std::move(style));

        // The rows each row belongs to (by the depth of their numbers), and their light
        // repetitions for the top of a continued page, made once per section row.
        std::vector<std::size_t> open; // indices into table.rows, outermost first
        std::vector<int> continuation(table.rows.size(), -1);
        const auto continuation_of = [&](std::size_t r) {
            if (continuation[r] < 0) {
                const QStringList& row = table.rows[r];
                std::vector<Cell> cells;
                cells.push_back(cell(0, 1, row[0], make_font(9, false, true), Qt::AlignLeft));
                cells.push_back(cell(1, 2,
                                     row[1].section(u'\n', 0, 0) + QStringLiteral(" (tiếp theo)"),
                                     make_font(9, false, true), Qt::AlignLeft));
                for (Cell& c : cells)
                    c.ink = MUTED;
                continuations_.push_back(row_item(std::move(cells), CONTINUED_FILL, index));
                continuation[r] = static_cast<int>(continuations_.size() - 1);
            }
            return static_cast<std::size_t>(continuation[r]);
        };

        const std::size_t first_item = items_.size();
        bool first_row = true;
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            const QStringList& row = table.rows[r];
            std::vector<Cell> cells;
            QColor fill;
            std::vector<std::size_t> continued_by;
            if (!annex) {
                for (int c = 0; c < n; ++c)
                    cells.push_back(cell(c, 1, row[c], make_font(10, c == 0), Qt::AlignHCenter));
            } else if (row[0].isEmpty()) {
                // A note: set apart across the text and rate columns, in italics.
                cells.push_back(cell(0, 1, QString(), make_font(10), Qt::AlignLeft));
                QString note = row[1];
                if (!row[2].isEmpty())
                    note += QStringLiteral("\n") + row[2];
                cells.push_back(cell(1, 2, note, make_font(9.5, false, true), Qt::AlignLeft));
                fill = NOTE_FILL;
                for (std::size_t up : open)
                    continued_by.push_back(continuation_of(up));
            } else {
                const bool section = is_section_number(row[0]);
                cells.push_back(cell(0, 1, row[0], make_font(10, section), Qt::AlignLeft));
                cells.push_back(cell(1, 1, row[1], make_font(10, section), Qt::AlignLeft));
                cells.push_back(cell(2, 1, row[2], make_font(10, section), Qt::AlignHCenter));
                if (section)
                    fill = SECTION_FILL;
                const int depth = depth_of(row[0]);
                while (!open.empty() && depth_of(table.rows[open.back()][0]) >= depth)
                    open.pop_back();
                for (std::size_t up : open)
                    continued_by.push_back(continuation_of(up));
                open.push_back(r);
            }
            Item item = row_item(std::move(cells), fill, index);
            item.source_line = table.row_lines[r];
            item.space_before = first_row ? 8 : 0;
            item.continued_by = std::move(continued_by);
            first_row = false;
            items_.push_back(std::move(item));
        }

        // What moves to the next page together: a row without a rate with the first of its
        // sub-items (and the notes between them); a small table such as the eyesight grid
        // whole.
        for (std::size_t r = 0; r + 1 < table.rows.size(); ++r) {
            Item& item = items_[first_item + r];
            if (!annex) {
                item.keep_with_next = true;
                continue;
            }
            const QStringList& row = table.rows[r];
            if (row[0].isEmpty() || !row[2].trimmed().isEmpty())
                continue;
            std::size_t next = r + 1;
            while (next < table.rows.size() && table.rows[next][0].isEmpty())
                ++next;
            if (next < table.rows.size() && depth_of(table.rows[next][0]) > depth_of(row[0])) {
                for (std::size_t k = r; k < next; ++k)
                    items_[first_item + k].keep_with_next = true;
            }
        }
    }

    QPaintDevice* device_;
    std::vector<Item> items_;
    std::deque<Item> continuations_; // stable addresses: pages point at them
    std::vector<TableStyle> tables_;
    std::vector<std::vector<Placed>> pages_;
};

QString read_text(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QString(QStringLiteral("cannot read ") + path).toStdString());
    return QString::fromUtf8(f.readAll());
}

void load_fonts() {
    for (const char* file : FONT_FILES) {
        const QString path = QString::fromUtf8(FONT_DIR) + QString::fromUtf8(file);
        if (QFontDatabase::addApplicationFont(path) < 0)
            throw std::runtime_error(QString(QStringLiteral("cannot load font ") + path +
                                             QStringLiteral(" (package fonts-noto-core)"))
                                         .toStdString());
    }
}

int typeset_chapter(const QString& source_dir, const QString& out_dir, int number,
                    const std::vector<Block>& header, QString& row_pages) {
    const QString source =
        QDir(source_dir)
            .filePath(QStringLiteral("chuong-%1.md").arg(number, 2, 10, QLatin1Char('0')));
    const QString name =
        QString::fromUtf8(CHAPTER_NAMES[number - 1]).normalized(QString::NormalizationForm_C);
    const std::vector<Block> blocks = parse_markdown(read_text(source));

    const QString out_path = QDir(out_dir).filePath(name + QStringLiteral(".pdf"));
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(name);
    writer.setCreator(QStringLiteral("typeset_chapters"));

    ChapterTypesetter typesetter(writer);
    typesetter.add_header(header);
    typesetter.add_chapter(blocks);
    const int pages = typesetter.paginate();
    for (const auto& [line, page] : typesetter.row_pages())
        row_pages += QStringLiteral("%1\t%2\t%3\n").arg(number).arg(line).arg(page);
    typesetter.paint(writer);

    QFile out(out_path);
    if (!out.open(QIODevice::WriteOnly) || out.write(narrow_identity_encodings(pdf.data())) < 0 ||
        !out.flush())
        throw std::runtime_error(QString(QStringLiteral("cannot write ") + out_path).toStdString());
    return pages;
}

} // namespace
} // namespace typeset

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: typeset_chapters <source folder> <output folder>\n");
        return 2;
    }
    try {
        typeset::load_fonts();
        QDir().mkpath(args[2]);
        const std::vector<typeset::Block> header = typeset::parse_markdown(
            typeset::read_text(QDir(args[1]).filePath(QStringLiteral("bang-1-header.md"))));
        QElapsedTimer total;
        total.start();
        QString row_pages = QStringLiteral(
            "# chapter, line of the row in chuong-NN.md, page of the PDF on which it starts\n"
            "# (written by typeset_chapters; read by annex_data)\n");
        for (int n = 1; n <= 12; ++n) {
            QElapsedTimer t;
            t.start();
            const int pages = typeset::typeset_chapter(args[1], args[2], n, header, row_pages);
            std::printf("chapter %2d: %2d pages, %lld ms\n", n, pages,
                        static_cast<long long>(t.elapsed()));
        }
        QFile map(QDir(args[2]).filePath(QStringLiteral("row-pages.tsv")));
        if (!map.open(QIODevice::WriteOnly) || map.write(row_pages.toUtf8()) < 0 || !map.flush())
            throw std::runtime_error("cannot write row-pages.tsv");
        std::printf("all chapters: %lld ms\n", static_cast<long long>(total.elapsed()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "typeset_chapters: %s\n", e.what());
        return 1;
    }
    return 0;
}
