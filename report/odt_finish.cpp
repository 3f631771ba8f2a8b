/*
 * Takes a finished OpenDocument package held in memory and returns a new one with a page layout, a
 * numbered footer and rules that hold marked paragraphs and tables together. marked_keeps runs on
 * the QTextDocument and turns its marks into style names; finish_odt then unpacks the package,
 * rewrites content.xml and the manifest, adds styles.xml and zips the result. Those names are the
 * link between the two steps: they must equal the ones Qt's writer puts in content.xml. The XML is
 * copied token by token from a reader to a writer, with changes made on the way. A failure at any
 * stage comes back as a files::Failure with a reason, and no partial package is returned.
 */
#include "report/odt_finish.h"

#include <QBuffer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <memory>
#include <vector>

#include <zip.h>

namespace report {

namespace {

// Elements and attributes are matched by these URIs and a local name, so the prefixes that the
// incoming XML happens to use do not matter.
const QString OFFICE_NS = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString STYLE_NS = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
const QString TEXT_NS = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString TABLE_NS = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString FO_NS = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
const QString MANIFEST_NS = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");

const QString MIMETYPE = QStringLiteral("mimetype");
const QString CONTENT = QStringLiteral("content.xml");
const QString STYLES = QStringLiteral("styles.xml");
const QString MANIFEST = QStringLiteral("META-INF/manifest.xml");
// Far above any conclusion; a larger entry means the package is not what the writer made.
constexpr zip_uint64_t MAX_ENTRY_SIZE = zip_uint64_t{64} * 1024 * 1024;

// `what` completes the Vietnamese sentence, so callers pass a clause without a capital or a full
// stop.
files::Failure broken(const QString& what) {
    return files::fail(QStringLiteral("Văn bản ODT vừa tạo không hoàn thiện được: %1.").arg(what));
}

// One file of the package, fully unpacked in memory; `name` is its path inside the ZIP.
struct Entry {
    QString name;
    QByteArray bytes;
};

// Discarding closes the archive without writing anything, which suits one opened for reading, and
// it also frees the source the archive took over.
struct ArchiveCloser {
    void operator()(zip_t* za) const { zip_discard(za); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
// The file handle is declared after the archive in read_entries, so it is closed first, while the
// archive it belongs to is still open.
struct FileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// Every entry in order, each read to its end so that libzip checks its CRC.
files::Result<std::vector<Entry>> read_entries(const QByteArray& package) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 means that libzip borrows the bytes instead of freeing them, so `package` has to
    // outlive the archive.
    zip_source_t* source = zip_source_buffer_create(
        package.constData(), static_cast<zip_uint64_t>(package.size()), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        return broken(QStringLiteral("không mở được gói ZIP"));
    }
    // ZIP_CHECKCONS asks for stricter consistency checks, so a damaged directory fails here and
    // not halfway through the entries. A successful open hands `source` to the archive; after a
    // failed one it is still ours, which is why only that branch frees it.
    Archive za(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    zip_error_fini(&error);
    if (!za) {
        zip_source_free(source);
        return broken(QStringLiteral("gói ZIP bị hỏng"));
    }
    std::vector<Entry> entries;
    const zip_int64_t count = zip_get_num_entries(za.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t st;
        zip_stat_init(&st);
        const char* name = zip_get_name(za.get(), index, 0);
        // libzip fills in just the fields it knows and flags them in `valid`; without the size
        // flag, `st.size` could not be compared with anything below.
        if (!name || zip_stat_index(za.get(), index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            return broken(QStringLiteral("không đọc được mục %1 của gói").arg(i + 1));
        Entry entry{QString::fromUtf8(name), {}};
        if (st.size > MAX_ENTRY_SIZE)
            return broken(QStringLiteral("mục \"%1\" quá lớn").arg(entry.name));
        const std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(za.get(), index, 0));
        if (!file)
            return broken(QStringLiteral("không mở được mục \"%1\"").arg(entry.name));
        char chunk[65536];
        for (;;) {
            const zip_int64_t n = zip_fread(file.get(), chunk, sizeof chunk);
            if (n < 0)
                return broken(QStringLiteral("mục \"%1\" bị hỏng").arg(entry.name));
            if (n == 0)
                break;
            // Checked before the append, so an entry that unpacks to more than it declares stops
            // here and memory stays bounded by `st.size`, itself at most 64 MiB. With 100 bytes
            // declared and 90 already read, a chunk of 11 is refused.
            if (static_cast<zip_uint64_t>(entry.bytes.size()) + static_cast<zip_uint64_t>(n) >
                st.size)
                return broken(
                    QStringLiteral("mục \"%1\" dài hơn kích thước khai báo").arg(entry.name));
            entry.bytes.append(chunk, static_cast<qsizetype>(n));
        }
        // The loop ends at the first read of 0 bytes, which can also come early; fewer bytes than
        // declared count as a failure.
        if (static_cast<zip_uint64_t>(entry.bytes.size()) != st.size)
            return broken(QStringLiteral("mục \"%1\" bị cắt ngắn").arg(entry.name));
        entries.push_back(std::move(entry));
    }
    return entries;
}

// "mimetype" first and stored, as a reader of OpenDocument looks for it; the rest deflated.
files::Result<QByteArray> write_entries(const std::vector<Entry>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    // A null buffer of length 0 gives a source in memory that grows as the archive is written to
    // it.
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!out) {
        zip_error_fini(&error);
        return broken(QStringLiteral("không tạo được gói ZIP"));
    }
    zip_t* za = zip_open_from_source(out, ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    if (!za) {
        zip_source_free(out);
        return broken(QStringLiteral("không tạo được gói ZIP"));
    }
    // The archive owns the source; this reference reads it back after the archive closes.
    zip_source_keep(out);
    // Two references to `out` exist from here on: the archive's, dropped by zip_close or
    // zip_discard, and the kept one, dropped by this. Each return below therefore needs both the
    // archive ended and `release` called.
    const auto release = [out] {
        zip_source_free(out);
    };
    // Two passes put the mimetype first and leave the other entries in their given order. The
    // pointers stay valid because `entries` is not changed here.
    std::vector<const Entry*> order;
    for (const Entry& entry : entries)
        if (entry.name == MIMETYPE)
            order.push_back(&entry);
    for (const Entry& entry : entries)
        if (entry.name != MIMETYPE)
            order.push_back(&entry);
    for (const Entry* entry : order) {
        // Nothing is copied: libzip reads these bytes when the archive is closed, so the entries
        // have to stay alive and unchanged until zip_close returns.
        zip_source_t* data = zip_source_buffer(za, entry->bytes.constData(),
                                               static_cast<zip_uint64_t>(entry->bytes.size()), 0);
        const QByteArray name = entry->name.toUtf8();
        const zip_int64_t index =
            data ? zip_file_add(za, name.constData(), data, ZIP_FL_ENC_UTF_8) : -1;
        // The archive takes over `data` only when the add succeeds, so a source that was created
        // but not added is freed here.
        if (index < 0) {
            if (data)
                zip_source_free(data);
            zip_discard(za);
            release();
            return broken(QStringLiteral("không ghi được mục \"%1\"").arg(entry->name));
        }
        // The last argument of the call below, 0, is the default compression level; it has no
        // effect on the stored mimetype.
        const zip_int32_t method = entry->name == MIMETYPE ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
        if (zip_set_file_compression(za, static_cast<zip_uint64_t>(index), method, 0) != 0) {
            zip_discard(za);
            release();
            return broken(QStringLiteral("không nén được mục \"%1\"").arg(entry->name));
        }
    }
    // The compressing and writing happen in this call, so most failures of either show up here. A
    // failed close leaves the archive allocated, hence the discard.
    if (zip_close(za) != 0) {
        zip_discard(za);
        release();
        return broken(QStringLiteral("không ghi xong gói ZIP"));
    }
    QByteArray bytes;
    zip_stat_t st;
    zip_stat_init(&st);
    // The kept source now holds the finished ZIP. Its size must be known before the buffer can be
    // sized, and the single read has to return exactly that many bytes; a short read counts as a
    // failure.
    bool read =
        zip_source_stat(out, &st) == 0 && (st.valid & ZIP_STAT_SIZE) && zip_source_open(out) == 0;
    if (read) {
        bytes.resize(static_cast<qsizetype>(st.size));
        read = zip_source_read(out, bytes.data(), st.size) == static_cast<zip_int64_t>(st.size);
        zip_source_close(out);
    }
    release();
    if (!read)
        return broken(QStringLiteral("không đọc lại được gói ZIP vừa ghi"));
    return bytes;
}

QXmlStreamAttribute attribute(const QString& ns, const QString& name, const QString& value) {
    return QXmlStreamAttribute(ns, name, value);
}

// The reader's start element, its attributes named in `set` replaced by those values.
void copy_start(const QXmlStreamReader& reader, QXmlStreamWriter& writer,
                const QList<QXmlStreamAttribute>& set = {}) {
    // Declared first, so that the element keeps its own prefix.
    for (const QXmlStreamNamespaceDeclaration& ns : reader.namespaceDeclarations())
        writer.writeNamespace(ns.namespaceUri().toString(), ns.prefix().toString());
    // Written by namespace URI; the writer picks the prefix from the declarations just made or
    // from an enclosing element.
    writer.writeStartElement(reader.namespaceUri().toString(), reader.name().toString());
    for (const QXmlStreamAttribute& a : reader.attributes()) {
        // Replaced attributes are skipped here and written after the others, because writing both
        // would give the element the same attribute twice, which is not well-formed XML. An
        // attribute in `set` that the element lacked is simply added.
        const bool replaced =
            std::any_of(set.begin(), set.end(), [&a](const QXmlStreamAttribute& s) {
                return s.namespaceUri() == a.namespaceUri() && s.name() == a.name();
            });
        if (!replaced)
            writer.writeAttribute(a);
    }
    for (const QXmlStreamAttribute& a : set)
        writer.writeAttribute(a);
}

// Compares the local name and the URI. It does not tell a start from an end, so callers test the
// token type themselves where it matters.
bool is(const QXmlStreamReader& reader, const QString& ns, const QString& name) {
    return reader.namespaceUri() == ns && reader.name() == name;
}

// Used both where the style is defined and where the last paragraph names it; the two must agree
// or the paragraph falls back to its full height.
const QString LAST_PARAGRAPH = QStringLiteral("Cuoi");

// "Table3" gives "Table3.giu". The definition in write_added_styles and the rows in
// keep_in_content both get the name from here.
QString row_style(const QString& table_style) {
    return table_style + QStringLiteral(".giu");
}

// Where the empty paragraph starts that Qt's writer ends the text with when it ends with a
// table (a QTextDocument always has a block after a table), or -1. At its full height it
// would go to a page of its own whenever the table fills its page; a word processor keeps
// a paragraph after a last table, so it stays, small and hidden: a line of 1 pt still took a
// page of its own when the table ended at the foot of one.
qint64 empty_after_last_table(const QByteArray& content) {
    // `depth` counts the open elements, the current one included. If office:text opens at depth 3,
    // its direct children open at 4 and anything at 5 or more is content of the latest child.
    QXmlStreamReader reader(content);
    int depth = 0;
    int text_depth = -1;
    // `offset` is the reader's position just after the child's start tag was read. A second reader
    // over the same bytes reports the same number at that tag, which is how keep_in_content finds
    // the paragraph again.
    struct Child {
        bool table = false;
        bool empty_paragraph = false;
        qint64 offset = 0;
    };
    std::vector<Child> children; // of office:text
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++depth;
            if (text_depth < 0 && is(reader, OFFICE_NS, QStringLiteral("text"))) {
                text_depth = depth;
            } else if (text_depth > 0 && depth == text_depth + 1) {
                children.push_back({is(reader, TABLE_NS, QStringLiteral("table")),
                                    is(reader, TEXT_NS, QStringLiteral("p")),
                                    reader.characterOffset()});
            } else if (text_depth > 0 && depth > text_depth + 1 && !children.empty()) {
                // An element of any kind inside the paragraph, such as a span or a line break,
                // means it is not empty, even when it holds no text.
                children.back().empty_paragraph = false;
            }
        } else if (reader.isCharacters() && !reader.isWhitespace() && text_depth > 0 &&
                   depth > text_depth && !children.empty()) {
            children.back().empty_paragraph = false;
        } else if (reader.isEndElement()) {
            // Decided when office:text closes, since only then is the last child known. A table
            // followed by an empty paragraph gives that paragraph's offset; a table followed by a
            // paragraph with text, or an empty paragraph with no table before it, gives -1.
            if (depth == text_depth) {
                const std::size_t n = children.size();
                if (n >= 2 && children[n - 2].table && children[n - 1].empty_paragraph)
                    return children[n - 1].offset;
                return -1;
            }
            --depth;
        }
    }
    // Reached when there is no office:text or the XML is broken. The error is not reported here
    // because keep_in_content reads the same bytes and reports it.
    return -1;
}

// The styles the kept paragraphs and rows name, written at the end of the automatic styles:
// the tiny last paragraph, and a row style that keeps each row of a kept table together.
void write_added_styles(QXmlStreamWriter& w, const OdtKeeps& keeps, bool last_paragraph) {
    if (last_paragraph) {
        w.writeStartElement(STYLE_NS, QStringLiteral("style"));
        w.writeAttribute(STYLE_NS, QStringLiteral("name"), LAST_PARAGRAPH);
        w.writeAttribute(STYLE_NS, QStringLiteral("family"), QStringLiteral("paragraph"));
        // An empty element stays open for attributes until the next element is written, so the
        // writeAttribute calls after it belong to it and no end call is needed.
        w.writeEmptyElement(STYLE_NS, QStringLiteral("paragraph-properties"));
        w.writeAttribute(FO_NS, QStringLiteral("margin-top"), QStringLiteral("0pt"));
        w.writeAttribute(FO_NS, QStringLiteral("margin-bottom"), QStringLiteral("0pt"));
        w.writeAttribute(FO_NS, QStringLiteral("line-height"), QStringLiteral("1pt"));
        w.writeEmptyElement(STYLE_NS, QStringLiteral("text-properties"));
        w.writeAttribute(FO_NS, QStringLiteral("font-size"), QStringLiteral("1pt"));
        w.writeAttribute(TEXT_NS, QStringLiteral("display"), QStringLiteral("none"));
        w.writeEndElement();
    }
    // Rows need a style of their own because the table's property governs breaks between rows,
    // while this one stops a single row from being split across pages.
    for (const QString& table : keeps.together) {
        w.writeStartElement(STYLE_NS, QStringLiteral("style"));
        w.writeAttribute(STYLE_NS, QStringLiteral("name"), row_style(table));
        w.writeAttribute(STYLE_NS, QStringLiteral("family"), QStringLiteral("table-row"));
        w.writeEmptyElement(STYLE_NS, QStringLiteral("table-row-properties"));
        w.writeAttribute(FO_NS, QStringLiteral("keep-together"), QStringLiteral("always"));
        w.writeEndElement();
    }
}

// Copies content.xml, the kept paragraph and table styles given their properties and the
// rows of a kept table a style that keeps each row whole.
files::Result<QByteArray> keep_in_content(const QByteArray& content, const OdtKeeps& keeps) {
    // A first pass over the whole text, because whether a paragraph is the last one cannot be
    // known while it is being copied.
    const qint64 last_paragraph = empty_after_last_table(content);
    QXmlStreamReader reader(content);
    QByteArray out;
    QXmlStreamWriter writer(&out);
    // The style being copied, when it is one to change, and whether its properties came.
    enum class Kept { None, Paragraph, Table };
    // Set at the start of a style element and cleared at its end, so a properties element is
    // changed only inside a style that was asked for.
    Kept style = Kept::None;
    bool properties = false;
    // For each open table, its style when its rows are kept whole, else nothing.
    std::vector<QString> tables;
    const QList<QXmlStreamAttribute> keep_with_next{
        attribute(FO_NS, QStringLiteral("keep-with-next"), QStringLiteral("always"))};
    // The first attribute keeps the table on one page where it fits; "auto" leaves it free to part
    // from whatever follows it.
    const QList<QXmlStreamAttribute> no_split{
        attribute(STYLE_NS, QStringLiteral("may-break-between-rows"), QStringLiteral("false")),
        attribute(FO_NS, QStringLiteral("keep-with-next"), QStringLiteral("auto"))};
    // Qt's writer sets a tab before each line break it writes (a line separator of the
    // document) and indents its markup inside paragraphs, where a word processor takes
    // the new line and indent as a space: the tab is held until it is seen what follows.
    int paragraphs = 0; // open text:p and text:h
    bool tab_held = false;
    // Whitespace counts as markup only when it contains a newline, so a plain space between two
    // spans is kept as text.
    const auto formatting = [&reader, &paragraphs] {
        return paragraphs > 0 && reader.isWhitespace() && reader.text().contains(QLatin1Char('\n'));
    };
    const auto is_tab = [&reader] {
        return is(reader, TEXT_NS, QStringLiteral("tab")) && reader.attributes().isEmpty();
    };
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.hasError())
            break;
        // A held tab swallows its own end tag and any indentation after it. If a line break comes
        // next, the tab was the writer's and is dropped; otherwise it is written now, ahead of the
        // current token. For tab, tab, line break, the first tab is written when the second
        // arrives, the second is held in turn and then dropped.
        if (tab_held) {
            if ((reader.isEndElement() && is_tab()) || formatting())
                continue;
            tab_held = false;
            if (!(reader.isStartElement() && is(reader, TEXT_NS, QStringLiteral("line-break"))))
                writer.writeEmptyElement(TEXT_NS, QStringLiteral("tab"));
        }
        if (formatting())
            continue;
        // A counter and not a flag, because a paragraph can hold a frame or note with paragraphs
        // of its own, and the outer one is still open when an inner one ends.
        const bool paragraph =
            is(reader, TEXT_NS, QStringLiteral("p")) || is(reader, TEXT_NS, QStringLiteral("h"));
        if (paragraph && reader.isStartElement())
            ++paragraphs;
        else if (paragraph && reader.isEndElement())
            --paragraphs;
        if (reader.isStartElement() && paragraphs > 0 && is_tab()) {
            tab_held = true;
            continue;
        }
        if (reader.isStartElement()) {
            // With no such paragraph the value is -1, which no start tag's offset equals. The
            // paragraph was already counted above, so its end tag still balances the count.
            if (reader.characterOffset() == last_paragraph) {
                copy_start(reader, writer,
                           {attribute(TEXT_NS, QStringLiteral("style-name"), LAST_PARAGRAPH)});
                continue;
            }
            const QXmlStreamAttributes attrs = reader.attributes();
            if (is(reader, STYLE_NS, QStringLiteral("style"))) {
                const QString name = attrs.value(STYLE_NS, QStringLiteral("name")).toString();
                const QString family = attrs.value(STYLE_NS, QStringLiteral("family")).toString();
                // The family is checked along with the name because paragraph and table styles are
                // named separately and one name may occur in both.
                style = family == QLatin1String("paragraph") && keeps.with_next.contains(name)
                            ? Kept::Paragraph
                        : family == QLatin1String("table") && keeps.together.contains(name)
                            ? Kept::Table
                            : Kept::None;
                properties = false;
                copy_start(reader, writer);
            } else if (style == Kept::Paragraph &&
                       is(reader, STYLE_NS, QStringLiteral("paragraph-properties"))) {
                properties = true;
                copy_start(reader, writer, keep_with_next);
            } else if (style == Kept::Table &&
                       is(reader, STYLE_NS, QStringLiteral("table-properties"))) {
                properties = true;
                copy_start(reader, writer, no_split);
            } else if (is(reader, TABLE_NS, QStringLiteral("table"))) {
                const QString name = attrs.value(TABLE_NS, QStringLiteral("style-name")).toString();
                // A table that is not kept pushes an empty name instead of nothing. That keeps
                // each pop matched to its push, and lets the rows of an ordinary table nested in a
                // kept one retain their own style.
                tables.push_back(keeps.together.contains(name) ? name : QString());
                copy_start(reader, writer);
            } else if (is(reader, TABLE_NS, QStringLiteral("table-row")) && !tables.empty() &&
                       !tables.back().isEmpty()) {
                // A row belongs to the innermost open table.
                copy_start(
                    reader, writer,
                    {attribute(TABLE_NS, QStringLiteral("style-name"), row_style(tables.back()))});
            } else {
                copy_start(reader, writer);
            }
            continue;
        }
        if (reader.isEndElement()) {
            // A style that came without a properties element gets one here, just before its end
            // tag is copied; otherwise the keep would be lost for exactly the styles that set
            // nothing else.
            if (is(reader, STYLE_NS, QStringLiteral("style")) && style != Kept::None) {
                if (!properties) {
                    if (style == Kept::Paragraph) {
                        writer.writeEmptyElement(STYLE_NS, QStringLiteral("paragraph-properties"));
                        writer.writeAttribute(keep_with_next.front());
                    } else {
                        writer.writeEmptyElement(STYLE_NS, QStringLiteral("table-properties"));
                        for (const QXmlStreamAttribute& a : no_split)
                            writer.writeAttribute(a);
                    }
                }
                style = Kept::None;
            } else if (is(reader, OFFICE_NS, QStringLiteral("automatic-styles"))) {
                // The new styles go in before the closing tag is copied, so they end up inside the
                // automatic styles, after the existing ones.
                write_added_styles(writer, keeps, last_paragraph >= 0);
            } else if (is(reader, TABLE_NS, QStringLiteral("table")) && !tables.empty()) {
                tables.pop_back();
            }
        }
        // Copies end tags, text and the document's start and end unchanged. Start tags have all
        // been handled above and do not get here.
        writer.writeCurrentToken(reader);
    }
    // A syntax error ends the loop with `out` partly written; it is dropped here.
    if (reader.hasError())
        return broken(QStringLiteral("content.xml không đúng dạng XML"));
    return out;
}

// QString::number writes a decimal point whatever the locale, as XML lengths need: 210 becomes
// "210.00mm".
QString mm(double value) {
    return QString::number(value, 'f', 2) + QStringLiteral("mm");
}

// The page, its margins and a footer numbered by the word processor: "Trang 2/3".
QByteArray styles_xml(const OdtPage& page) {
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    // Declared before the first element is started, so all four land on the root and hold for the
    // whole document.
    w.writeNamespace(OFFICE_NS, QStringLiteral("office"));
    w.writeNamespace(STYLE_NS, QStringLiteral("style"));
    w.writeNamespace(TEXT_NS, QStringLiteral("text"));
    w.writeNamespace(FO_NS, QStringLiteral("fo"));
    w.writeStartElement(OFFICE_NS, QStringLiteral("document-styles"));
    w.writeAttribute(OFFICE_NS, QStringLiteral("version"), QStringLiteral("1.2"));

    w.writeStartElement(OFFICE_NS, QStringLiteral("styles"));
    w.writeStartElement(STYLE_NS, QStringLiteral("style"));
    // The footer paragraph below names this style; the two strings have to match.
    w.writeAttribute(STYLE_NS, QStringLiteral("name"), QStringLiteral("Footer"));
    w.writeAttribute(STYLE_NS, QStringLiteral("family"), QStringLiteral("paragraph"));
    w.writeAttribute(STYLE_NS, QStringLiteral("class"), QStringLiteral("extra"));
    w.writeEmptyElement(STYLE_NS, QStringLiteral("paragraph-properties"));
    w.writeAttribute(FO_NS, QStringLiteral("text-align"), QStringLiteral("center"));
    w.writeEmptyElement(STYLE_NS, QStringLiteral("text-properties"));
    w.writeAttribute(FO_NS, QStringLiteral("font-family"), page.footer_font);
    w.writeAttribute(FO_NS, QStringLiteral("font-size"),
                     QString::number(page.footer_points) + QStringLiteral("pt"));
    w.writeEndElement(); // style
    w.writeEndElement(); // styles

    w.writeStartElement(OFFICE_NS, QStringLiteral("automatic-styles"));
    w.writeStartElement(STYLE_NS, QStringLiteral("page-layout"));
    // The master page refers to this layout by name, and that is what gives the pages their size
    // and margins.
    w.writeAttribute(STYLE_NS, QStringLiteral("name"), QStringLiteral("Trang"));
    w.writeEmptyElement(STYLE_NS, QStringLiteral("page-layout-properties"));
    w.writeAttribute(FO_NS, QStringLiteral("page-width"), mm(page.size_mm.width()));
    w.writeAttribute(FO_NS, QStringLiteral("page-height"), mm(page.size_mm.height()));
    // A page of 210 by 297 mm is portrait; a square one is too, since only a greater width gives
    // landscape.
    w.writeAttribute(STYLE_NS, QStringLiteral("print-orientation"),
                     page.size_mm.width() > page.size_mm.height() ? QStringLiteral("landscape")
                                                                  : QStringLiteral("portrait"));
    w.writeAttribute(FO_NS, QStringLiteral("margin-left"), mm(page.margins_mm.left()));
    w.writeAttribute(FO_NS, QStringLiteral("margin-top"), mm(page.margins_mm.top()));
    w.writeAttribute(FO_NS, QStringLiteral("margin-right"), mm(page.margins_mm.right()));
    w.writeAttribute(FO_NS, QStringLiteral("margin-bottom"), mm(page.margins_mm.bottom()));
    // The footer sits inside the bottom margin's line, as on the printed sheet.
    w.writeStartElement(STYLE_NS, QStringLiteral("footer-style"));
    w.writeEmptyElement(STYLE_NS, QStringLiteral("header-footer-properties"));
    // With no minimum height the footer is as tall as its line of text; the 4 mm separate it from
    // the body above.
    w.writeAttribute(FO_NS, QStringLiteral("min-height"), mm(0));
    w.writeAttribute(FO_NS, QStringLiteral("margin-top"), mm(4));
    w.writeEndElement(); // footer-style
    w.writeEndElement(); // page-layout
    w.writeEndElement(); // automatic-styles

    w.writeStartElement(OFFICE_NS, QStringLiteral("master-styles"));
    w.writeStartElement(STYLE_NS, QStringLiteral("master-page"));
    // "Standard" is the page a word processor gives the paragraphs that name none.
    w.writeAttribute(STYLE_NS, QStringLiteral("name"), QStringLiteral("Standard"));
    w.writeAttribute(STYLE_NS, QStringLiteral("page-layout-name"), QStringLiteral("Trang"));
    w.writeStartElement(STYLE_NS, QStringLiteral("footer"));
    w.writeStartElement(TEXT_NS, QStringLiteral("p"));
    w.writeAttribute(TEXT_NS, QStringLiteral("style-name"), QStringLiteral("Footer"));
    w.writeCharacters(QStringLiteral("Trang "));
    w.writeStartElement(TEXT_NS, QStringLiteral("page-number"));
    w.writeAttribute(TEXT_NS, QStringLiteral("select-page"), QStringLiteral("current"));
    // A field needs some text of its own; the word processor replaces this 1, and the one in the
    // page count, with the real numbers when it lays out the pages.
    w.writeCharacters(QStringLiteral("1"));
    w.writeEndElement();
    w.writeCharacters(QStringLiteral("/"));
    w.writeTextElement(TEXT_NS, QStringLiteral("page-count"), QStringLiteral("1"));
    w.writeEndElement(); // p
    w.writeEndElement(); // footer
    w.writeEndElement(); // master-page
    w.writeEndElement(); // master-styles
    w.writeEndElement(); // document-styles
    w.writeEndDocument();
    return out;
}

// The manifest with styles.xml listed.
files::Result<QByteArray> list_styles(const QByteArray& manifest) {
    QXmlStreamReader reader(manifest);
    QByteArray out;
    QXmlStreamWriter writer(&out);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.hasError())
            break;
        // The root's end tag is the last place where an entry can still be added inside it. A
        // package's manifest lists the files it holds, so the added styles.xml has to appear
        // there.
        if (reader.isEndElement() && is(reader, MANIFEST_NS, QStringLiteral("manifest"))) {
            writer.writeEmptyElement(MANIFEST_NS, QStringLiteral("file-entry"));
            writer.writeAttribute(MANIFEST_NS, QStringLiteral("full-path"), STYLES);
            writer.writeAttribute(MANIFEST_NS, QStringLiteral("media-type"),
                                  QStringLiteral("text/xml"));
        }
        if (reader.isStartElement())
            copy_start(reader, writer);
        else
            writer.writeCurrentToken(reader);
    }
    if (reader.hasError())
        return broken(QStringLiteral("manifest.xml không đúng dạng XML"));
    return out;
}

} // namespace

// Format index 7 gives "p7", the name Qt's writer uses for the block's style. Blocks with equal
// formats share an index and so a style, but the mark is part of the format, so a marked block
// does not share one with an unmarked block.
QString odt_paragraph_style(const QTextBlock& block) {
    return QStringLiteral("p%1").arg(block.blockFormatIndex());
}

// The same agreement with Qt's writer for tables: format index 4 gives "Table4".
QString odt_table_style(const QTextTable& table) {
    return QStringLiteral("Table%1").arg(table.formatIndex());
}

// Format indexes have meaning within one document only, so `doc` must be the document the package
// is written from, with its formats unchanged in between. A block or table without the property
// counts as unmarked.
OdtKeeps marked_keeps(const QTextDocument& doc, int with_next_property, int together_property) {
    OdtKeeps keeps;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        if (block.blockFormat().boolProperty(with_next_property))
            keeps.with_next.insert(odt_paragraph_style(block));
    // Walks the frame tree with a stack of its own. A table is itself a frame, so tables nested in
    // the cells of others are reached as well; the order of the visit does not affect the result.
    std::vector<const QTextFrame*> frames{doc.rootFrame()};
    while (!frames.empty()) {
        const QTextFrame* frame = frames.back();
        frames.pop_back();
        for (const QTextFrame* child : frame->childFrames()) {
            frames.push_back(child);
            const auto* table = qobject_cast<const QTextTable*>(child);
            if (table && table->format().boolProperty(together_property))
                keeps.together.insert(odt_table_style(*table));
        }
    }
    return keeps;
}

files::Result<QByteArray> finish_odt(const QByteArray& package, const OdtPage& page,
                                     const OdtKeeps& keeps) {
    files::Result<std::vector<Entry>> read = read_entries(package);
    if (!read)
        return files::fail(read.reason());
    std::vector<Entry>& entries = read.value();
    Entry* content = nullptr;
    Entry* manifest = nullptr;
    bool mimetype = false;
    for (Entry& entry : entries) {
        // styles.xml is added below, and a second entry of that name would leave two competing
        // page layouts in the package.
        if (entry.name == STYLES)
            return broken(QStringLiteral("gói đã có styles.xml của riêng nó"));
        if (entry.name == CONTENT)
            content = &entry;
        else if (entry.name == MANIFEST)
            manifest = &entry;
        else if (entry.name == MIMETYPE)
            mimetype = true;
    }
    if (!content || !manifest || !mimetype)
        return broken(QStringLiteral("gói thiếu mimetype, content.xml hoặc manifest"));
    // Both rewrites go into separate results first, so the entries are changed only after both
    // have succeeded.
    files::Result<QByteArray> kept = keep_in_content(content->bytes, keeps);
    if (!kept)
        return kept;
    files::Result<QByteArray> listed = list_styles(manifest->bytes);
    if (!listed)
        return listed;
    // These assignments must come before the push_back: it may move the vector's storage, after
    // which `content` and `manifest` would point at freed memory.
    content->bytes = std::move(kept.value());
    manifest->bytes = std::move(listed.value());
    entries.push_back(Entry{STYLES, styles_xml(page)});
    return write_entries(entries);
}

} // namespace report
