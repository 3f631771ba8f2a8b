// Reads the annex tables of the twelve chapter sources into one JSON file, for the program
// to compile in and for others to use:
//
//   annex_data <source folder> <row-pages.tsv> <output annex.json> <output annex.bin>
//
// row-pages.tsv is written by typeset_chapters beside the PDFs: the page on which each
// source row starts. A row that cannot be read stops the build, naming its line.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cstdio>
#include <map>

#include "annex/item_io.h"
#include "annex_source.h"

namespace {

QString read_text(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QString(QStringLiteral("cannot read ") + path).toStdString());
    return QString::fromUtf8(f.readAll());
}

void write_file(const QString& path, const QByteArray& data) {
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(data) < 0 || !out.commit())
        throw std::runtime_error(QString(QStringLiteral("cannot write ") + path).toStdString());
}

// Lines "chapter<TAB>source line<TAB>page"; "#" starts a comment.
std::map<int, annex_data::PageMap> read_pages(const QString& path) {
    std::map<int, annex_data::PageMap> pages;
    const QStringList lines = read_text(path).split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList f = line.split(u'\t');
        bool ok[3] = {false, false, false};
        if (f.size() == 3) {
            const int chapter = f[0].toInt(&ok[0]);
            const int row = f[1].toInt(&ok[1]);
            const int page = f[2].toInt(&ok[2]);
            if (ok[0] && ok[1] && ok[2]) {
                pages[chapter].insert(row, page);
                continue;
            }
        }
        throw std::runtime_error(QStringLiteral("%1:%2: not \"chapter, line, page\"")
                                     .arg(path)
                                     .arg(i + 1)
                                     .toStdString());
    }
    return pages;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 5) {
        std::fprintf(
            stderr, "usage: annex_data <source folder> <row-pages.tsv> <annex.json> <annex.bin>\n");
        return 2;
    }
    try {
        const std::map<int, annex_data::PageMap> pages = read_pages(args[2]);
        QJsonArray items;
        for (int n = 1; n <= 12; ++n) {
            const QString name = QStringLiteral("chuong-%1.md").arg(n, 2, 10, QLatin1Char('0'));
            const QString path = QDir(args[1]).filePath(name);
            const auto found = pages.find(n);
            const annex_data::PageMap none;
            try {
                const QJsonArray chapter = annex_data::read_chapter(
                    n, read_text(path), found == pages.end() ? none : found->second);
                for (const QJsonValue v : chapter)
                    items.push_back(v);
            } catch (const annex_data::SourceError& e) {
                // As compilers report, so that editors jump to the row.
                const QString what = QString::fromUtf8(e.what()).section(QStringLiteral(": "), 1);
                std::fprintf(stderr, "%s:%d: error: %s\n",
                             qPrintable(QDir::toNativeSeparators(path)), e.line(),
                             what.toUtf8().constData());
                return 1;
            }
        }
        const QJsonObject root{
            {QStringLiteral("source"),
             QStringLiteral("Thông tư 22/2019/TT-BYT, Bảng 1 (Chương 1 đến Chương 12)")},
            {QStringLiteral("format"), 1},
            {QStringLiteral("items"), items},
        };
        const QByteArray json = QJsonDocument(root).toJson(QJsonDocument::Compact);
        // The image is made from the JSON as a reader sees it, so the two cannot differ.
        const files::Result<std::vector<annex::Item>> read = annex::items_from_json(json);
        if (!read)
            throw std::runtime_error(read.reason().toStdString());
        write_file(args[3], json);
        write_file(args[4], annex::items_to_image(read.value()));
        std::printf("annex_data: %lld items\n", static_cast<long long>(items.size()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "annex_data: %s\n", e.what());
        return 1;
    }
    return 0;
}
