// Fuzzes the build-time reader of a chapter's Markdown into annex items. A source it
// cannot read is refused naming a line of it and a reason; a source it reads gives items
// that the data tool can write (the JSON reader takes them back and they keep the table's
// promises), each at a line of the source, on that line's page, nested in groups of its
// own code.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <cstddef>
#include <cstdint>

#include "annex_checks.h"
#include "tools/annex_data/annex_source.h"

namespace {

constexpr int CHAPTER = 7;

int page_of_line(int line) {
    return (line - 1) / 40 + 1;
}

bool within(const QString& code, const QString& group) {
    return code == group || code.startsWith(group + QLatin1Char('.'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString markdown =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const int lines = static_cast<int>(markdown.count(u'\n')) + 1;
    annex_data::PageMap pages;
    for (int line = 1; line <= lines; ++line)
        pages.insert(line, page_of_line(line));

    QJsonArray read;
    try {
        read = annex_data::read_chapter(CHAPTER, markdown, pages);
    } catch (const annex_data::SourceError& e) {
        if (e.line() < 1 || e.line() > lines)
            annex_fuzz::fail("refused naming a line outside the source:",
                             QString::fromUtf8(e.what()));
        const QString why = QString::fromUtf8(e.what()).section(QStringLiteral(": "), 1);
        if (why.trimmed().isEmpty())
            annex_fuzz::fail("refused without a reason");
        return 0;
    }

    // As the data tool writes and reads it back.
    const QByteArray json =
        QJsonDocument(QJsonObject{{QStringLiteral("items"), read}}).toJson(QJsonDocument::Compact);
    const files::Result<std::vector<annex::Item>> read_back = annex::items_from_json(json);
    if (!read_back)
        annex_fuzz::fail("the reader's items are not annex data:", read_back.reason());
    const std::vector<annex::Item>& items = read_back.value();
    annex_fuzz::check_items(items);
    for (const annex::Item& item : items) {
        if (item.chapter != CHAPTER || !item.id.startsWith(QStringLiteral("%1.").arg(CHAPTER)))
            annex_fuzz::fail("an item of another chapter:", item.id);
        if (item.line > lines || item.page != page_of_line(item.line))
            annex_fuzz::fail("an item off its line or page:", item.id);
        for (std::size_t p = 0; p < item.path.size(); ++p) {
            const QString& group = item.path[p].code;
            if (!within(item.code, group) || (p > 0 && !within(group, item.path[p - 1].code)))
                annex_fuzz::fail("an item in a group that is not its own:",
                                 item.id + QStringLiteral(" in ") + group);
        }
    }
    annex_fuzz::check_image_round_trip(items);
    return 0;
}
