/*
 * Lists and reads entries of a ZIP archive held in memory, and supplies the archive embedded in
 * the program. Nothing is kept between calls: each listing or reading opens the archive anew
 * through open_archive and discards it on return, so the caller's bytes need to last only for that
 * call. Entries are found by their position in entry_names, which is also their libzip index.
 * Failures come back as a files::Result carrying a Vietnamese reason.
 */
#include "pdf/chapter_archive.h"

#include <QFile>
#include <QResource>

#include <cstdint>
#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include <zip.h>
#include <zlib.h> // linked with MuPDF and libzip, which both use it

#include "pdf/natural_key.h"

namespace pdf {

namespace {

// No chapter comes near this; a larger declared size means a forged directory, and
// reading it would only exhaust memory.
constexpr zip_uint64_t MAX_ENTRY_SIZE = zip_uint64_t{512} * 1024 * 1024;

// zip_discard closes without writing anything back, which suits an archive opened only for
// reading.
struct ArchiveCloser {
    void operator()(zip_t* za) const { zip_discard(za); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct FileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
using EntryFile = std::unique_ptr<zip_file_t, FileCloser>;

// The text belongs to the error object; fromUtf8 copies it, so the message must be built before
// zip_error_fini and stays valid after it.
QString zip_message(zip_error_t* error) {
    return QString::fromUtf8(zip_error_strerror(error));
}

using files::fail;

// The bytes must outlive the returned archive: libzip reads them in place.
files::Result<Archive> open_archive(const QByteArray& zip) {
    if (zip.isEmpty())
        return fail(QStringLiteral("Dữ liệu ZIP trống."));
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer, which still belongs to the QByteArray.
    zip_source_t* source =
        zip_source_buffer_create(zip.constData(), static_cast<zip_uint64_t>(zip.size()), 0, &error);
    if (!source) {
        const QString message = zip_message(&error);
        zip_error_fini(&error);
        return fail(QStringLiteral("Không đọc được dữ liệu ZIP: %1").arg(message));
    }
    // ZIP_CHECKCONS makes libzip refuse an archive whose structures disagree. On success the
    // archive takes over the source; on failure the source is still ours, hence the
    // zip_source_free below.
    zip_t* za = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!za) {
        zip_source_free(source);
        const QString message = zip_message(&error);
        zip_error_fini(&error);
        return fail(QStringLiteral("Dữ liệu không phải tệp ZIP hợp lệ: %1").arg(message));
    }
    zip_error_fini(&error);
    return Archive(za);
}

// Names as the archive declares them: UTF-8 when bit 11 is set, code page 437 otherwise.
files::Result<QStringList> entry_names(zip_t* za) {
    // One unreadable name fails the whole list: skipping it would shift the later names away from
    // their libzip indexes, which read_zip_entry relies on.
    QStringList names;
    const zip_int64_t count = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_STRICT);
        if (!name)
            return fail(QStringLiteral("Không đọc được tên mục %1 trong ZIP: %2")
                            .arg(i)
                            .arg(zip_message(zip_get_error(za))));
        names.append(QString::fromUtf8(name));
    }
    return names;
}

} // namespace

files::Result<QByteArray> built_in_zip() {
    const QResource resource(QStringLiteral(":/chapters/thongtu22.zip"));
    if (!resource.isValid())
        return fail(QStringLiteral("Thiếu kho chương nhúng trong chương trình."));
    // Stored uncompressed in the program image: read where it lies instead of copying a
    // megabyte onto the heap; the bytes live as long as the program.
    if (resource.compressionAlgorithm() == QResource::NoCompression && resource.data() != nullptr)
        return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                       static_cast<qsizetype>(resource.size()));
    // A compressed resource has no plain bytes to point at, so QFile unpacks it and the result
    // owns its memory.
    QFile file(resource.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Thiếu kho chương nhúng trong chương trình."));
    return file.readAll();
}

// Lets the system take back the memory of the embedded archive. The bytes stay readable: the next
// access loads the pages from the program file again.
void release_built_in_zip_pages() {
#ifdef __linux__
    const QResource resource(QStringLiteral(":/chapters/thongtu22.zip"));
    if (!resource.isValid() || resource.data() == nullptr ||
        resource.compressionAlgorithm() != QResource::NoCompression)
        return;
    // Whole pages inside the archive only: its neighbours in the program image stay.
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(resource.data());
    // The start is rounded up and the end down. With 4096-byte pages, begin 5000 and size 10000
    // give first 8192 and last 12288, so one page is released.
    const std::uintptr_t first = (begin + page - 1) / page * page;
    const std::uintptr_t last =
        (begin + static_cast<std::uintptr_t>(resource.size())) / page * page;
    // An archive that covers no whole page gives last <= first, and the unsigned difference could
    // wrap to a huge length.
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
#endif
}

files::Result<QStringList> zip_entry_names(const QByteArray& zip) {
    const files::Result<Archive> za = open_archive(zip);
    if (!za)
        return fail(za.reason());
    return entry_names(za->get());
}

files::Result<QStringList> list_pdf_entries(const QByteArray& zip) {
    files::Result<QStringList> names = zip_entry_names(zip);
    if (!names)
        return names;
    QStringList kept;
    for (const QString& name : *names) {
        // A trailing slash marks a folder, which is skipped even when its name ends in ".pdf/".
        if (name.endsWith(u'/'))
            continue;
        if (path_extension(name).toLower() == QStringLiteral(".pdf"))
            kept.append(name);
    }
    // Each key is built once here rather than at every comparison of the sort.
    std::vector<std::pair<NaturalKey, QString>> keyed;
    keyed.reserve(static_cast<std::size_t>(kept.size()));
    for (const QString& name : kept)
        keyed.emplace_back(natural_key(name), name);
    // Only the keys are compared; the stable sort leaves names with equal keys in archive order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList out;
    // The limit applies after sorting, so the entries kept are the first in natural order, not the
    // first stored.
    for (const auto& [key, name] : keyed) {
        if (out.size() == MAX_CHAPTERS)
            break;
        out.append(name);
    }
    return out;
}

files::Result<QByteArray> read_zip_entry(const QByteArray& zip, const QString& name) {
    const files::Result<Archive> opened = open_archive(zip);
    if (!opened)
        return fail(opened.reason());
    const Archive& za = *opened;
    const files::Result<QStringList> names = entry_names(za.get());
    if (!names)
        return fail(names.reason());
    // The match is exact and case-sensitive; of duplicate names the first entry is read.
    const qsizetype index = names->indexOf(name);
    if (index < 0)
        return fail(QStringLiteral("Không có mục \"%1\" trong ZIP.").arg(name));
    const auto zindex = static_cast<zip_uint64_t>(index);

    zip_stat_t st;
    zip_stat_init(&st);
    // st.size means something only when libzip sets ZIP_STAT_SIZE, and every check below depends
    // on it.
    if (zip_stat_index(za.get(), zindex, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return fail(QStringLiteral("Không đọc được mục \"%1\" trong ZIP: %2")
                        .arg(name, zip_message(zip_get_error(za.get()))));
    // Must come before the reserve, which allocates the declared size; it also keeps the length
    // within the uInt that crc32 takes.
    if (st.size > MAX_ENTRY_SIZE)
        return fail(QStringLiteral("Mục \"%1\" trong ZIP lớn bất thường (%2 byte).")
                        .arg(name)
                        .arg(st.size));

    const EntryFile file(zip_fopen_index(za.get(), zindex, 0));
    if (!file)
        return fail(QStringLiteral("Không mở được mục \"%1\" trong ZIP: %2")
                        .arg(name, zip_message(zip_get_error(za.get()))));

    QByteArray out;
    out.reserve(static_cast<qsizetype>(st.size));
    char chunk[64 * 1024];
    // libzip checks the CRC only once the data is exhausted, so read until it says 0.
    for (;;) {
        const zip_int64_t n = zip_fread(file.get(), chunk, sizeof chunk);
        if (n < 0)
            return fail(QStringLiteral("Mục \"%1\" trong ZIP bị hỏng: %2")
                            .arg(name, zip_message(zip_file_get_error(file.get()))));
        if (n == 0)
            break;
        // Checked before appending, so out never outgrows the declared size. For 100000 bytes,
        // chunks of 65536 and 34464 pass and one more byte fails.
        if (static_cast<zip_uint64_t>(out.size()) + static_cast<zip_uint64_t>(n) > st.size)
            return fail(
                QStringLiteral("Mục \"%1\" trong ZIP dài hơn kích thước khai báo.").arg(name));
        out.append(chunk, static_cast<qsizetype>(n));
    }
    // The loop stops only excess data; an entry that ends early is caught here.
    if (static_cast<zip_uint64_t>(out.size()) != st.size)
        return fail(QStringLiteral("Mục \"%1\" trong ZIP bị cắt ngắn.").arg(name));
    // libzip does not check every entry (an empty one, say): the bytes are checked here too.
    if ((st.valid & ZIP_STAT_CRC) && crc32(0L, reinterpret_cast<const Bytef*>(out.constData()),
                                           static_cast<uInt>(out.size())) != st.crc)
        return fail(
            QStringLiteral("Mục \"%1\" trong ZIP bị hỏng: mã kiểm tra CRC không khớp.").arg(name));
    return out;
}

} // namespace pdf
