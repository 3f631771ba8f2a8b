/*
 * Has Qt write a small document as OpenDocument text, passes the bytes through report::finish_odt
 * and reads the finished package back. entries_of unpacks a package with libzip; read_content then
 * walks content.xml once and gathers styles, paragraphs and table rows, which style_of and
 * property look up. One test compares the package before and after finishing and checks the keep
 * rules, another checks the page layout and footer in styles.xml, and the last checks the reason
 * given for each package that is refused.
 */
#include "report/odt_finish.h"

#include <QBuffer>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextTable>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <zip.h>

#include "support/must_hold.h"
#include "support/zip_fixture.h"

namespace {

using test_support::must_hold;

// Numbers from UserProperty upwards are left by Qt to applications, so these marks cannot clash
// with its own properties. marked_keeps is told both, so the test is free to choose them as long
// as they differ.
constexpr int WITH_NEXT = QTextFormat::UserProperty + 11;
constexpr int TOGETHER = QTextFormat::UserProperty + 12;

// Elements and attributes are mostly matched by namespace and local name, so the lookups work
// whatever prefix a writer binds. The fo namespace is OpenDocument's own "compatible" one, not
// that of XSL itself.
const QString STYLE_NS = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
const QString TEXT_NS = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString TABLE_NS = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString FO_NS = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");

// A heading marked to stay with its paragraph, body text, a table marked never to split and
// one that may: what the conclusion has, small.
std::unique_ptr<QTextDocument> small_document() {
    auto doc = std::make_unique<QTextDocument>();
    QTextCursor cursor(doc.get());
    QTextBlockFormat heading;
    heading.setTopMargin(10);
    heading.setProperty(WITH_NEXT, true);
    cursor.setBlockFormat(heading);
    cursor.insertText(QStringLiteral("I. TIÊU ĐỀ"));
    QTextBlockFormat body;
    body.setTopMargin(10); // alike but for the mark: it must not be kept
    cursor.insertBlock(body);
    // The angle brackets and the ampersand have to be escaped in XML, and the tab becomes an
    // element, so this line shows whether such text survives the rewriting.
    cursor.insertText(QStringLiteral("Nội dung <đoạn> & \"trích\"\tcột"));
    QTextTableFormat kept;
    kept.setProperty(TOGETHER, true);
    QTextTable* signatures = cursor.insertTable(2, 2, kept);
    // A cell's lines are one paragraph broken into lines, as the conclusion writes them.
    signatures->cellAt(0, 0).firstCursorPosition().insertText(
        QStringLiteral("GIÁM ĐỊNH VIÊN\u2028(Ký, ghi rõ họ tên)"));
    signatures->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("Hoàng Văn Em"));
    // lastCursorPosition is still inside the last cell. Moving on one block leaves the table;
    // without that step the next table would be nested in this one.
    cursor = signatures->lastCursorPosition();
    cursor.movePosition(QTextCursor::NextBlock);
    QTextTable* free_table = cursor.insertTable(1, 1, QTextTableFormat());
    free_table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("ô tự do"));
    return doc;
}

QByteArray written_by_qt(const QTextDocument& doc) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file name whose suffix could tell it.
    QTextDocumentWriter writer(&buffer, QByteArrayLiteral("odf"));
    EXPECT_TRUE(writer.write(&doc));
    return buffer.data();
}

// One entry of a package, unpacked. The compression method is kept because the mimetype entry has
// to be stored as it is.
struct Stored {
    QString name;
    QByteArray bytes;
    zip_uint16_t method = 0;
};

// Every entry read to its end (the CRC is checked only there); empty when any fails.
std::vector<Stored> entries_of(const QByteArray& package) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the bytes. It only borrows them, so package has to outlive
    // the archive, which is discarded before this function returns.
    zip_source_t* source = zip_source_buffer_create(
        package.constData(), static_cast<zip_uint64_t>(package.size()), 0, &error);
    // ZIP_CHECKCONS adds libzip's stricter consistency checks on opening, so a package with a
    // faulty structure yields no entries at all.
    zip_t* za = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    zip_error_fini(&error);
    if (!za) {
        // A successful open hands the source over to the archive, which frees it; after a failed
        // one it still belongs to the caller.
        if (source)
            zip_source_free(source);
        return {};
    }
    std::vector<Stored> out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st);
        Stored entry{QString::fromUtf8(st.name), {}, st.comp_method};
        zip_file_t* file = zip_fopen_index(za, static_cast<zip_uint64_t>(i), 0);
        char chunk[4096];
        zip_int64_t n = 0;
        // zip_fread gives 0 at the end of an entry and -1 on an error, so the loop stops on both
        // and n tells them apart below.
        while (file && (n = zip_fread(file, chunk, sizeof chunk)) > 0)
            entry.bytes.append(chunk, static_cast<qsizetype>(n));
        if (file)
            zip_fclose(file);
        // One unreadable entry empties the whole result, so a test never goes on with part of a
        // package.
        if (!file || n < 0) {
            zip_discard(za);
            return {};
        }
        out.push_back(std::move(entry));
    }
    // Discarding closes the archive without writing; it was opened only to be read.
    zip_discard(za);
    return out;
}

// A missing entry comes back empty, like one without content. Parsed as XML, empty bytes are an
// error, so read_content reports them as not well formed.
QByteArray entry(const std::vector<Stored>& entries, const QString& name) {
    for (const Stored& e : entries)
        if (e.name == name)
            return e.bytes;
    return {};
}

// What a word processor reads of content.xml: each style's properties, and for each
// paragraph its style and text, each table row's style.
struct Content {
    QHash<QString, QXmlStreamAttributes> properties; // style name -> its *-properties
    QHash<QString, QString> family;
    std::vector<std::pair<QString, QString>> paragraphs; // style, text
    std::vector<std::pair<QString, QString>> rows;       // table style, row style
    QString text;
    int indents = 0;        // new lines of markup inside paragraphs, which read as spaces
    QString root;           // as written, prefix and all
    QString last_top_level; // the style of the text's last paragraph, "table" if a table
    bool well_formed = false;
};

// Goes through the XML once, with stacks for what is open: tables holds style names, since tables
// may nest, and open_paragraphs holds indexes into c.paragraphs. Indexes stay valid when that
// vector grows, where pointers would not.
Content read_content(const QByteArray& xml) {
    Content c;
    QXmlStreamReader r(xml);
    QString style;
    std::vector<QString> tables;
    std::vector<int> open_paragraphs;
    int depth = 0;
    // Stays -1 until the first element named "text" is met. Until then text_depth + 1 is 0, a
    // depth no open element has, so nothing is taken for a top-level part of the text.
    int text_depth = -1;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++depth;
            const QXmlStreamAttributes a = r.attributes();
            if (c.root.isEmpty())
                c.root = r.qualifiedName().toString();
            // Only the first such element sets the depth. With the text at depth 3, its direct
            // children are at 4; each overwrites last_top_level, so the last one remains.
            if (r.name() == QLatin1String("text") && text_depth < 0)
                text_depth = depth;
            else if (depth == text_depth + 1)
                c.last_top_level = r.name() == QLatin1String("table")
                                       ? QStringLiteral("table")
                                       : a.value(TEXT_NS, QStringLiteral("style-name")).toString();
            if (r.namespaceUri() == STYLE_NS && r.name() == QLatin1String("style")) {
                // Remembered because the *-properties elements that follow are children of this
                // style and do not name it themselves.
                style = a.value(STYLE_NS, QStringLiteral("name")).toString();
                c.family[style] = a.value(STYLE_NS, QStringLiteral("family")).toString();
            } else if (r.namespaceUri() == STYLE_NS &&
                       r.name().endsWith(QLatin1String("-properties"))) {
                // Appended, not assigned: a style may have paragraph and text properties in
                // separate elements, and property() looks through them together.
                c.properties[style] += a;
            } else if (r.namespaceUri() == TABLE_NS && r.name() == QLatin1String("table")) {
                tables.push_back(a.value(TABLE_NS, QStringLiteral("style-name")).toString());
            } else if (r.namespaceUri() == TABLE_NS && r.name() == QLatin1String("table-row")) {
                // A row belongs to the innermost open table. When a row names no style the second
                // part is empty, which the test of the unmarked table relies on.
                c.rows.emplace_back(tables.back(),
                                    a.value(TABLE_NS, QStringLiteral("style-name")).toString());
            } else if (r.namespaceUri() == TEXT_NS && (r.name() == QLatin1String("tab") ||
                                                       r.name() == QLatin1String("line-break"))) {
                // Tabs and line breaks are empty elements in OpenDocument, not characters. Turned
                // back into characters they can be compared with the text that was put in. They
                // are expected inside a paragraph, since the last open one receives them.
                const QChar mark =
                    r.name() == QLatin1String("tab") ? QLatin1Char('\t') : QLatin1Char('\n');
                c.paragraphs[static_cast<std::size_t>(open_paragraphs.back())].second += mark;
                c.text += mark;
            } else if (r.namespaceUri() == TEXT_NS && r.name() == QLatin1String("p")) {
                c.paragraphs.emplace_back(a.value(TEXT_NS, QStringLiteral("style-name")).toString(),
                                          QString());
                open_paragraphs.push_back(static_cast<int>(c.paragraphs.size()) - 1);
            }
        } else if (r.isEndElement()) {
            --depth;
            if (r.namespaceUri() == TABLE_NS && r.name() == QLatin1String("table"))
                tables.pop_back();
            else if (r.namespaceUri() == TEXT_NS && r.name() == QLatin1String("p"))
                open_paragraphs.pop_back();
        } else if (r.isCharacters() && !open_paragraphs.empty() && r.isWhitespace() &&
                   r.text().contains(QLatin1Char('\n'))) {
            // White space with a new line in it counts as indentation and stays out of the text. A
            // run of plain spaces has no new line, so it goes to the next branch and is kept.
            ++c.indents;
        } else if (r.isCharacters() && !open_paragraphs.empty() &&
                   !(r.isWhitespace() && r.text().contains(QLatin1Char('\n')))) {
            c.paragraphs[static_cast<std::size_t>(open_paragraphs.back())].second += r.text();
            c.text += r.text();
        }
    }
    // The reader is also at its end after an error, so leaving the loop does not show that the XML
    // was read in full.
    c.well_formed = !r.hasError();
    return c;
}

// An unknown style and a property that is not set both give an empty string, which the tests
// compare with QString() to say "not set".
QString property(const Content& c, const QString& style, const QString& ns, const QString& name) {
    return c.properties.value(style).value(ns, name).toString();
}

// Takes the first match in document order, so the text looked for should stand in one paragraph
// only. The words returned for no match are not a style name, and a failed comparison prints with
// no properties found.
QString style_of(const Content& c, const QString& text) {
    for (const auto& [style, paragraph] : c.paragraphs)
        if (paragraph.contains(text))
            return style;
    return QStringLiteral("(no paragraph holds it)");
}

TEST(OdtFinish, MarkedParagraphsKeepWithNextAndMarkedTablesNeverSplit) {
    const auto doc = small_document();
    // The marks are collected from the document and handed to finish_odt beside the package, which
    // is bytes by then. The package as Qt wrote it is kept for the comparison below.
    const report::OdtKeeps keeps = report::marked_keeps(*doc, WITH_NEXT, TOGETHER);
    const QByteArray before = written_by_qt(*doc);
    const QByteArray after = must_hold(report::finish_odt(before, report::OdtPage{}, keeps));
    const Content old_content =
        read_content(entry(entries_of(before), QStringLiteral("content.xml")));
    const Content content = read_content(entry(entries_of(after), QStringLiteral("content.xml")));
    ASSERT_TRUE(content.well_formed);
    // The text is Qt's, character for character, but for the tab Qt's writer sets before
    // each line break; the document's own tab stays.
    EXPECT_EQ(content.text,
              QString(old_content.text).replace(QStringLiteral("\t\n"), QStringLiteral("\n")));
    EXPECT_TRUE(content.text.contains(QStringLiteral("Nội dung <đoạn> & \"trích\"\tcột")));
    EXPECT_TRUE(content.text.contains(QStringLiteral("GIÁM ĐỊNH VIÊN\n(Ký, ghi rõ họ tên)")));
    EXPECT_EQ(content.indents, 0);

    const QString keep_with_next = QStringLiteral("keep-with-next");
    EXPECT_EQ(
        property(content, style_of(content, QStringLiteral("I. TIÊU ĐỀ")), FO_NS, keep_with_next),
        QStringLiteral("always"));
    // The heading and this paragraph have the same margins, so if both were left on one shared
    // style the keep would reach this one too.
    EXPECT_EQ(
        property(content, style_of(content, QStringLiteral("Nội dung")), FO_NS, keep_with_next),
        QString());
    EXPECT_EQ(
        property(content, style_of(content, QStringLiteral("ô tự do")), FO_NS, keep_with_next),
        QString());

    // Two rows of the signature table and one of the free table, in document order. The indexes 0
    // to 2 below depend on this count.
    ASSERT_EQ(content.rows.size(), 3U);
    const QString kept_table = content.rows[0].first;
    EXPECT_EQ(property(content, kept_table, STYLE_NS, QStringLiteral("may-break-between-rows")),
              QStringLiteral("false"));
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(content.rows[static_cast<std::size_t>(row)].first, kept_table);
        const QString row_style = content.rows[static_cast<std::size_t>(row)].second;
        // OpenDocument looks styles up by family, so a row style filed under another family would
        // not apply to the row.
        EXPECT_EQ(content.family.value(row_style), QStringLiteral("table-row")) << row;
        EXPECT_EQ(property(content, row_style, FO_NS, QStringLiteral("keep-together")),
                  QStringLiteral("always"))
            << row;
    }
    const auto& [free_table, free_row] = content.rows[2];
    EXPECT_NE(free_table, kept_table);
    EXPECT_EQ(property(content, free_table, STYLE_NS, QStringLiteral("may-break-between-rows")),
              QString());
    EXPECT_TRUE(free_row.isEmpty());

    // The empty paragraph Qt ends a document with after its last table stays, small and
    // hidden, so that it never takes a page of its own.
    ASSERT_NE(content.last_top_level, QStringLiteral("table"));
    EXPECT_EQ(property(content, content.last_top_level, FO_NS, QStringLiteral("font-size")),
              QStringLiteral("1pt"));
    EXPECT_EQ(property(content, content.last_top_level, FO_NS, QStringLiteral("line-height")),
              QStringLiteral("1pt"));
    EXPECT_EQ(property(content, content.last_top_level, TEXT_NS, QStringLiteral("display")),
              QStringLiteral("none"));
    // The shrinking must be confined to the last paragraph: body text may not pick up a font size
    // from it.
    EXPECT_EQ(property(content, style_of(content, QStringLiteral("Nội dung")), FO_NS,
                       QStringLiteral("font-size")),
              QString());
    // The elements keep their prefixes: a reader that matches names as written reads them.
    EXPECT_EQ(content.root, QStringLiteral("office:document-content"));
    EXPECT_EQ(content.root, old_content.root);
    QXmlStreamReader manifest(entry(entries_of(after), QStringLiteral("META-INF/manifest.xml")));
    manifest.readNextStartElement();
    EXPECT_EQ(manifest.qualifiedName(), QStringLiteral("manifest:manifest"));
}

TEST(OdtFinish, PageIsA4WithAFooterNumberedByFields) {
    report::OdtPage page;
    // QMarginsF takes left, top, right, bottom. The left margin differs from the others, so a left
    // margin swapped with another would show below.
    page.margins_mm = QMarginsF(30, 20, 20, 20);
    page.footer_font = QStringLiteral("Liberation Serif");
    const auto doc = small_document();
    // The keeps are empty, so the page and its footer are finished without any mark in the
    // document.
    const std::vector<Stored> entries =
        entries_of(must_hold(report::finish_odt(written_by_qt(*doc), page, report::OdtKeeps{})));
    ASSERT_FALSE(entries.empty());
    // A reader of OpenDocument finds the type first, uncompressed.
    EXPECT_EQ(entries.front().name, QStringLiteral("mimetype"));
    EXPECT_EQ(entries.front().method, ZIP_CM_STORE);
    EXPECT_EQ(entries.front().bytes, QByteArrayLiteral("application/vnd.oasis.opendocument.text"));
    // Readers go by the manifest to know a package's parts, so the added styles.xml has to be
    // listed there.
    EXPECT_TRUE(entry(entries, QStringLiteral("META-INF/manifest.xml"))
                    .contains("manifest:full-path=\"styles.xml\""));

    QXmlStreamReader r(entry(entries, QStringLiteral("styles.xml")));
    QXmlStreamAttributes layout;
    QString footer; // the footer paragraph as text, each field as {name:select}
    QString footer_style, master_layout, layout_name;
    QXmlStreamAttributes footer_props;
    bool in_footer = false;
    QString style;
    // style holds the name of the last style opened, so properties are gathered for "Footer"
    // alone. The page layout's properties are matched before the general "-properties" test;
    // otherwise they could be added to the footer's whenever its style came first.
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const QXmlStreamAttributes a = r.attributes();
            if (r.name() == QLatin1String("page-layout"))
                layout_name = a.value(STYLE_NS, QStringLiteral("name")).toString();
            else if (r.name() == QLatin1String("page-layout-properties"))
                layout = a;
            else if (r.name() == QLatin1String("master-page"))
                master_layout = a.value(STYLE_NS, QStringLiteral("page-layout-name")).toString();
            else if (r.name() == QLatin1String("style"))
                style = a.value(STYLE_NS, QStringLiteral("name")).toString();
            else if (r.name().endsWith(QLatin1String("-properties")) &&
                     style == QLatin1String("Footer"))
                footer_props += a;
            else if (r.name() == QLatin1String("footer"))
                in_footer = true;
            else if (in_footer && r.name() == QLatin1String("p"))
                footer_style = a.value(TEXT_NS, QStringLiteral("style-name")).toString();
            else if (in_footer && r.namespaceUri() == TEXT_NS)
                footer += QStringLiteral("{%1:%2}").arg(
                    r.name().toString(),
                    a.value(TEXT_NS, QStringLiteral("select-page")).toString());
        } else if (r.isEndElement() && r.name() == QLatin1String("footer")) {
            in_footer = false;
        } else if (r.isCharacters() && in_footer && !r.isWhitespace()) {
            // Runs of white space alone are markup and are skipped, while "Trang " keeps its blank
            // because it holds letters too.
            footer += r.text();
        }
    }
    ASSERT_FALSE(r.hasError()) << r.errorString().toStdString();
    const std::vector<std::pair<QString, QString>> sizes{
        {QStringLiteral("page-width"), QStringLiteral("210.00mm")},
        {QStringLiteral("page-height"), QStringLiteral("297.00mm")},
        {QStringLiteral("margin-left"), QStringLiteral("30.00mm")},
        {QStringLiteral("margin-right"), QStringLiteral("20.00mm")},
        {QStringLiteral("margin-top"), QStringLiteral("20.00mm")},
        {QStringLiteral("margin-bottom"), QStringLiteral("20.00mm")},
    };
    for (const auto& [name, value] : sizes)
        EXPECT_EQ(layout.value(FO_NS, name).toString(), value) << name.toStdString();
    // The size and margins take effect only through the master page, which has to name the layout
    // that holds them.
    EXPECT_EQ(master_layout, layout_name);
    // The page numbers are the word processor's, not figures written once.
    EXPECT_EQ(footer, QStringLiteral("Trang {page-number:current}1/{page-count:}1"));
    EXPECT_EQ(footer_style, QStringLiteral("Footer"));
    EXPECT_EQ(footer_props.value(FO_NS, QStringLiteral("text-align")).toString(),
              QStringLiteral("center"));
    EXPECT_EQ(footer_props.value(FO_NS, QStringLiteral("font-family")).toString(),
              QStringLiteral("Liberation Serif"));
}

// A package in which one byte of content.xml, stored, was changed: only its CRC says so.
QByteArray with_bad_crc() {
    const QByteArray content =
        QByteArrayLiteral("<?xml version=\"1.0\"?><office:document-content "
                          "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\"/>");
    QByteArray zip =
        test_support::make_zip({{"mimetype", "application/vnd.oasis.opendocument.text", false},
                                {"content.xml", content, false},
                                {"META-INF/manifest.xml", "<manifest/>", false}});
    // The entry is stored, so its text can be found in the raw bytes. The d becomes D in an
    // element that closes itself: the length stays the same and the XML stays well formed, which
    // leaves the checksum as the only sign.
    const qsizetype at = zip.indexOf("document-content");
    zip[at] = 'D';
    return zip;
}

TEST(OdtFinish, RefusesAPackageItCannotFinish) {
    const QByteArray good = written_by_qt(*small_document());
    const std::vector<Stored> parts = entries_of(good);
    QByteArray with_styles;
    QByteArray broken_xml;
    {
        // Both variants start from the entries of a package Qt wrote and differ from it in one
        // respect, so each refusal has one cause. mimetype stays uncompressed in both.
        std::vector<test_support::ZipEntry> entries;
        for (const Stored& s : parts)
            entries.push_back({s.name.toStdString(), s.bytes, s.name != QLatin1String("mimetype")});
        // Copied before content.xml is cut short below, so this variant keeps its content whole.
        auto styles = entries;
        styles.push_back({"styles.xml", "<office:document-styles/>"});
        with_styles = test_support::make_zip(styles);
        for (auto& e : entries)
            if (e.name == "content.xml")
                e.data.chop(20);
        // The closing tag "</office:document-content>" has 26 characters, so losing 20 bytes
        // leaves it unfinished. The shortened text is packed anew, with a checksum that fits it,
        // so it is the XML that fails and not the entry.
        broken_xml = test_support::make_zip(entries);
    }
    const QString prefix = QStringLiteral("Văn bản ODT vừa tạo không hoàn thiện được: ");
    // One case for each reason: not a ZIP, a damaged entry, a styles.xml already there, broken
    // XML, and parts that are missing.
    const std::vector<std::pair<QByteArray, QString>> cases{
        {QByteArrayLiteral("không phải ZIP"), QStringLiteral("gói ZIP bị hỏng.")},
        {with_bad_crc(), QStringLiteral("mục \"content.xml\" bị hỏng.")},
        {with_styles, QStringLiteral("gói đã có styles.xml của riêng nó.")},
        {broken_xml, QStringLiteral("content.xml không đúng dạng XML.")},
        {test_support::make_zip({{"mimetype", "application/vnd.oasis.opendocument.text", false}}),
         QStringLiteral("gói thiếu mimetype, content.xml hoặc manifest.")},
    };
    // Printed with a failure to tell which case it was, as the packages themselves are binary.
    int i = 0;
    for (const auto& [package, reason] : cases) {
        const files::Result<QByteArray> finished =
            report::finish_odt(package, report::OdtPage{}, report::OdtKeeps{});
        EXPECT_FALSE(finished) << i;
        EXPECT_EQ(finished.reason(), prefix + reason) << i;
        ++i;
    }
}

} // namespace
