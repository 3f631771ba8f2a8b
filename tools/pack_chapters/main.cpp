// Writes the chapter archive: the folder entry "Thongtu22/" (stored) first, then every
// given PDF, deflated, as "Thongtu22/<file name>" with the name in NFC and flagged as
// UTF-8, in the order of the file names. Times are fixed, so equal inputs give equal bytes.
//
//   pack_chapters <output.zip> <pdf>...

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <list>

#include <zip.h>

namespace {

constexpr const char* FOLDER = "Thongtu22/";
// 28 August 2019, the date of the Circular, 00:00, in MS-DOS form.
constexpr zip_uint16_t DOS_DATE = ((2019 - 1980) << 9) | (8 << 5) | 28;
constexpr zip_uint16_t DOS_TIME = 0;

int fail(zip_t* za, const char* what) {
    std::fprintf(stderr, "pack_chapters: %s: %s\n", what, za ? zip_strerror(za) : "");
    if (za)
        zip_discard(za);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    // Qt reads the arguments as Windows passed them (UTF-16), not through the code page.
    const QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: pack_chapters <output.zip> <pdf>...\n");
        return 2;
    }
    QStringList inputs = args.mid(2);
    std::sort(inputs.begin(), inputs.end(), [](const QString& a, const QString& b) {
        return QFileInfo(a).fileName() < QFileInfo(b).fileName();
    });

    const QString out = args[1];
    QFile::remove(out);
    // libzip takes names as UTF-8 on Windows and as bytes elsewhere, which Qt writes as UTF-8.
    const QByteArray out_name = out.toUtf8();
    int error = 0;
    zip_t* za = zip_open(out_name.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!za) {
        std::fprintf(stderr, "pack_chapters: cannot create %s (libzip error %d)\n",
                     out_name.constData(), error);
        return 1;
    }
    const zip_int64_t dir = zip_dir_add(za, FOLDER, ZIP_FL_ENC_UTF_8);
    if (dir < 0 ||
        zip_file_set_dostime(za, static_cast<zip_uint64_t>(dir), DOS_TIME, DOS_DATE, 0) != 0)
        return fail(za, "folder entry");

    std::list<QByteArray> contents; // must live until zip_close
    for (const QString& path : inputs) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "pack_chapters: cannot read %s\n", qPrintable(path));
            zip_discard(za);
            return 1;
        }
        contents.push_back(f.readAll());
        const QByteArray& data = contents.back();
        const QByteArray name = QString(QString::fromUtf8(FOLDER) + QFileInfo(path).fileName())
                                    .normalized(QString::NormalizationForm_C)
                                    .toUtf8();
        zip_source_t* src =
            zip_source_buffer(za, data.constData(), static_cast<zip_uint64_t>(data.size()), 0);
        if (!src)
            return fail(za, "source");
        const zip_int64_t idx = zip_file_add(za, name.constData(), src, ZIP_FL_ENC_UTF_8);
        if (idx < 0) {
            zip_source_free(src);
            return fail(za, name.constData());
        }
        const auto index = static_cast<zip_uint64_t>(idx);
        if (zip_set_file_compression(za, index, ZIP_CM_DEFLATE, 9) != 0 ||
            zip_file_set_dostime(za, index, DOS_TIME, DOS_DATE, 0) != 0)
            return fail(za, name.constData());
    }
    if (zip_close(za) != 0)
        return fail(za, "writing the archive");
    std::printf("pack_chapters: %lld entries in %s\n", static_cast<long long>(inputs.size() + 1),
                out_name.constData());
    return 0;
}
