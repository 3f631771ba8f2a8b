#pragma once
// ZIP archives built in memory with libzip, for the archive tests.

#include <QByteArray>
#include <QString>

#include <stdexcept>
#include <string>
#include <vector>

#include <zip.h>

namespace test_support {

struct ZipEntry {
    std::string name; // bytes as stored in the archive
    QByteArray data;  // ignored for folder entries (names ending in "/")
    bool deflate = true;
    bool utf8_flag = true; // false: the name is stored as code page 437
};

inline QByteArray make_zip(const std::vector<ZipEntry>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* za = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
    zip_error_fini(&error);
    if (!za)
        throw std::runtime_error("cannot create an archive in memory");
    zip_source_keep(buffer);
    for (const ZipEntry& e : entries) {
        const zip_flags_t enc = e.utf8_flag ? ZIP_FL_ENC_UTF_8 : ZIP_FL_ENC_CP437;
        zip_int64_t idx = -1;
        if (!e.name.empty() && e.name.back() == '/') {
            idx = zip_dir_add(za, e.name.c_str(), enc);
        } else {
            zip_source_t* src = zip_source_buffer(za, e.data.constData(),
                                                  static_cast<zip_uint64_t>(e.data.size()), 0);
            idx = zip_file_add(za, e.name.c_str(), src, enc);
            if (idx >= 0)
                zip_set_file_compression(za, static_cast<zip_uint64_t>(idx),
                                         e.deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
        }
        if (idx < 0)
            throw std::runtime_error("cannot add " + e.name);
    }
    if (zip_close(za) != 0)
        throw std::runtime_error("cannot write the archive");
    QByteArray out;
    zip_source_open(buffer);
    zip_source_seek(buffer, 0, SEEK_END);
    out.resize(static_cast<qsizetype>(zip_source_tell(buffer)));
    zip_source_seek(buffer, 0, SEEK_SET);
    zip_source_read(buffer, out.data(), static_cast<zip_uint64_t>(out.size()));
    zip_source_close(buffer);
    zip_source_free(buffer);
    return out;
}

// Offset of an entry's data: right after its local header, which starts at `header`.
inline qsizetype entry_data_offset(const QByteArray& zip, qsizetype header = 0) {
    const auto u16 = [&](qsizetype at) {
        return static_cast<qsizetype>(static_cast<unsigned char>(zip[at]) |
                                      (static_cast<unsigned char>(zip[at + 1]) << 8));
    };
    return header + 30 + u16(header + 26) + u16(header + 28);
}

} // namespace test_support
