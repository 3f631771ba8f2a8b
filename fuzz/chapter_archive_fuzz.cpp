// Fuzzes the chapter archive reader on a ZIP held in memory: listing, names and the
// reading of every entry. Failures must come back as results with a reason; what is read must
// carry the CRC-32 and size that the archive declares; the chapter list must keep the
// listing rules.
#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <zlib.h>

#include <zip.h>

#include "pdf/chapter_archive.h"
#include "pdf/natural_key.h"

namespace {

[[noreturn]] void fail(const char* what, const QString& name = {}) {
    std::fprintf(stderr, "chapter-archive finding: %s %s\n", what, name.toUtf8().constData());
    std::abort();
}

// CRC and size of an entry as the central directory declares them, read by libzip
// without any of the program's code.
struct Declared {
    bool known = false;
    std::uint32_t crc = 0;
    std::uint64_t size = 0;
};

Declared declared(const QByteArray& bytes, qsizetype index) {
    Declared out;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* src = zip_source_buffer_create(
        bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, &error);
    zip_t* za = src ? zip_open_from_source(src, ZIP_RDONLY, &error) : nullptr;
    if (!za && src)
        zip_source_free(src);
    zip_error_fini(&error);
    if (!za)
        return out;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za, static_cast<zip_uint64_t>(index), 0, &st) == 0 &&
        (st.valid & ZIP_STAT_CRC) && (st.valid & ZIP_STAT_SIZE)) {
        out.known = true;
        out.crc = st.crc;
        out.size = st.size;
    }
    zip_discard(za);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    const files::Result<QStringList> read_names = pdf::zip_entry_names(bytes);
    const files::Result<QStringList> read_listed = pdf::list_pdf_entries(bytes);
    if (!read_names) {
        // Not a ZIP: the chapter list must refuse it the same way.
        if (read_listed)
            fail("the listing accepts bytes the name reader refuses");
        if (read_listed.reason() != read_names.reason())
            fail("the listing refuses for another reason than the name reader");
        return 0;
    }
    if (!read_listed)
        fail("the listing refuses bytes the name reader accepts");
    const QStringList& names = *read_names;
    const QStringList& listed = *read_listed;
    qsizetype pdfs = 0;
    for (const QString& n : names)
        if (!n.endsWith(u'/') &&
            pdf::path_extension(n).compare(u".pdf", Qt::CaseInsensitive) == 0)
            ++pdfs;
    if (listed.size() != std::min<qsizetype>(pdfs, pdf::MAX_CHAPTERS))
        fail("wrong number of chapters");
    for (qsizetype i = 0; i < listed.size(); ++i) {
        if (!names.contains(listed[i]))
            fail("listed a name that is no entry", listed[i]);
        if (listed[i].endsWith(u'/'))
            fail("listed a folder", listed[i]);
        if (i > 0 &&
            pdf::natural_key(listed[i]) < pdf::natural_key(listed[i - 1]))
            fail("chapters out of natural order", listed[i]);
        (void)pdf::pretty_name(listed[i]);
    }

    QSet<QString> seen;
    for (qsizetype i = 0; i < names.size() && i < 32; ++i) {
        const QString& name = names[i];
        if (seen.contains(name))
            continue; // a duplicate name reads the first entry
        seen.insert(name);
        const files::Result<QByteArray> read = pdf::read_zip_entry(bytes, name);
        if (!read) {
            if (read.reason().isEmpty())
                fail("an entry failed without a reason", name);
            continue;
        }
        const QByteArray& content = *read;
        const Declared d = declared(bytes, i);
        if (!d.known)
            fail("read an entry libzip cannot even describe", name);
        if (static_cast<std::uint64_t>(content.size()) != d.size)
            fail("read a size other than the declared one", name);
        const auto crc = static_cast<std::uint32_t>(
            crc32(0L, reinterpret_cast<const Bytef*>(content.constData()),
                  static_cast<uInt>(content.size())));
        if (crc != d.crc)
            fail("read bytes whose CRC-32 is not the declared one", name);
    }

    if (pdf::read_zip_entry(bytes, QStringLiteral("\x01no such entry\x01")))
        fail("read an entry that is not in the archive");
    return 0;
}
