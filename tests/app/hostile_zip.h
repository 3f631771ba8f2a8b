#pragma once
// A ZIP writer that writes exactly the headers it is told to, so an entry can carry a
// wrong CRC, wrong sizes, a broken or cut deflate stream, or a name that is not UTF-8.

#include <QByteArray>

#include <vector>
#include <zlib.h>

namespace hostile {

struct RawEntry {
    QByteArray name;    // stored as given
    QByteArray content; // the uncompressed bytes
    bool deflate = true;
    bool utf8_flag = true;     // general-purpose bit 11
    quint32 crc_xor = 0;       // flips bits of the declared CRC-32
    qint64 size_delta = 0;     // added to the declared uncompressed size
    qsizetype keep_bytes = -1; // >= 0: the stored data is cut to this many bytes
    bool break_stream = false; // the first deflate block gets the reserved type 3
};

inline QByteArray raw_deflate(const QByteArray& in) {
    z_stream zs{};
    deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(static_cast<qsizetype>(deflateBound(&zs, static_cast<uLong>(in.size()))), '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(static_cast<qsizetype>(zs.total_out));
    deflateEnd(&zs);
    return out;
}

inline void put16(QByteArray& b, quint32 v) {
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>((v >> 8) & 0xFF));
}

inline void put32(QByteArray& b, quint32 v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

inline QByteArray write_zip(const std::vector<RawEntry>& entries) {
    QByteArray zip;
    QByteArray central;
    for (const RawEntry& e : entries) {
        QByteArray data = e.deflate ? raw_deflate(e.content) : e.content;
        if (e.break_stream && !data.isEmpty())
            data[0] = static_cast<char>(0x07); // final block, type 3: no such block type
        if (e.keep_bytes >= 0)
            data.truncate(e.keep_bytes);
        const auto crc =
            static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef*>(e.content.constData()),
                                       static_cast<uInt>(e.content.size()))) ^
            e.crc_xor;
        const auto size = static_cast<quint32>(e.content.size() + e.size_delta);
        const quint32 flags = e.utf8_flag ? 0x0800 : 0;
        const quint32 method = e.deflate ? 8 : 0;
        const auto offset = static_cast<quint32>(zip.size());

        put32(zip, 0x04034b50);
        put16(zip, 20);
        put16(zip, flags);
        put16(zip, method);
        put16(zip, 0);      // time
        put16(zip, 0x4F9F); // 2019-12-31
        put32(zip, crc);
        put32(zip, static_cast<quint32>(data.size()));
        put32(zip, size);
        put16(zip, static_cast<quint32>(e.name.size()));
        put16(zip, 0);
        zip.append(e.name);
        zip.append(data);

        put32(central, 0x02014b50);
        put16(central, 20);
        put16(central, 20);
        put16(central, flags);
        put16(central, method);
        put16(central, 0);
        put16(central, 0x4F9F);
        put32(central, crc);
        put32(central, static_cast<quint32>(data.size()));
        put32(central, size);
        put16(central, static_cast<quint32>(e.name.size()));
        put16(central, 0); // extra
        put16(central, 0); // comment
        put16(central, 0); // disk
        put16(central, 0); // internal attributes
        put32(central, 0); // external attributes
        put32(central, offset);
        central.append(e.name);
    }
    const auto central_at = static_cast<quint32>(zip.size());
    zip.append(central);
    put32(zip, 0x06054b50);
    put16(zip, 0);
    put16(zip, 0);
    put16(zip, static_cast<quint32>(entries.size()));
    put16(zip, static_cast<quint32>(entries.size()));
    put32(zip, static_cast<quint32>(central.size()));
    put32(zip, central_at);
    put16(zip, 0);
    return zip;
}

} // namespace hostile
