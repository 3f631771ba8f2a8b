/*
 * Decodes the chart picture within fixed size limits and lets several views share one result. Both
 * sharing functions look in a static table first, and on a miss call load_burn_picture, which
 * checks file kind, header size and memory need before it decodes. The tables hold weak pointers,
 * so the views own the pixels and the last one to go frees them.
 */
#include "imaging/burn_picture.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>

#include <map>
#include <new>
#include <tuple>

#include "files/resource_paths.h"
#include "imaging/serial_image.h"
#include "imaging/image_errors.h"
#include "imaging/image_threads.h"
#include "files/file_probe.h"

namespace imaging {

BurnPicture load_burn_picture(const QString& path, bool for_resampling) {
    // Settled before the reader opens the path, because opening a FIFO can block until something
    // writes to it.
    if (const files::FileKind kind = files::probe_file(path); kind != files::FileKind::Regular)
        return files::Failure{files::file_kind_reason(kind), kind == files::FileKind::Missing};
    QImageReader reader(path);
    reader.setAllocationLimit(BURN_MAX_MIB);
    // Size from the header alone, before any pixel memory is asked for.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return files::fail(imaging::image_reader_reason(reader));
    if (size.width() > BURN_MAX_SIDE || size.height() > BURN_MAX_SIDE)
        return files::fail(QStringLiteral("Ảnh quá lớn (%1 × %2 điểm ảnh, tối đa %3 × %3).")
                               .arg(size.width())
                               .arg(size.height())
                               .arg(BURN_MAX_SIDE));
    const qint64 bytes = qint64{size.width()} * size.height() * 4;
    // Both sides can be within bounds while the area is not: 6000 × 6000 needs 144,000,000 bytes
    // against a limit of 134,217,728. The message rounds up, giving 138 MB here, so a picture one
    // byte over reads 129 and not 128.
    if (bytes > qint64{BURN_MAX_MIB} << 20)
        return files::fail(
            QStringLiteral("Ảnh quá lớn (%1 × %2 điểm ảnh cần %3 MB bộ nhớ, tối đa %4 MB).")
                .arg(size.width())
                .arg(size.height())
                .arg((bytes + (1 << 20) - 1) >> 20)
                .arg(BURN_MAX_MIB));
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return files::fail(imaging::image_reader_reason(reader));
    if (for_resampling) {
        // An opaque picture is kept in three bytes a pixel: a quarter less for every view.
        image = imaging::convert_serially(image, image.hasAlphaChannel()
                                                     ? QImage::Format_RGBA8888_Premultiplied
                                                     : QImage::Format_RGB888);
        if (image.isNull())
            return files::fail(QStringLiteral("Không đủ bộ nhớ để chuyển đổi ảnh."));
        // The decoded form, as large as a window's pixels, was freed just now; once the
        // allocator has served a block that size from its heap, it keeps it there.
        imaging::release_freed_memory();
    }
    return image;
}

SharedBurnPicture shared_burn_picture(const QString& path, bool for_resampling) {
    // Views live on the GUI thread only, so the table needs no lock.
    using Key = std::tuple<QString, bool, qint64, qint64>;
    // for_resampling is part of the key because the two forms differ in pixel format. Size and
    // modification time make a changed file a new key, while views of the old one keep their
    // pixels.
    static std::map<Key, std::weak_ptr<const QImage>> decoded;
    const QFileInfo info(path);
    const Key key{info.absoluteFilePath(), for_resampling, info.size(),
                  info.lastModified().toMSecsSinceEpoch()};
    for (auto it = decoded.begin(); it != decoded.end();) {
        if (it->second.expired())
            it = decoded.erase(it);
        else
            ++it;
    }
    if (auto it = decoded.find(key); it != decoded.end()) {
        if (std::shared_ptr<const QImage> image = it->second.lock())
            return image;
    }
    // A failure is not stored, so the next call tries the file again.
    BurnPicture picture = load_burn_picture(path, for_resampling);
    if (!picture)
        return files::Failure{picture.reason(), picture.missing()};
    auto image = std::make_shared<const QImage>(std::move(picture).value());
    // Stored before the move below, which leaves image empty.
    decoded[key] = image;
    return SharedBurnPicture(std::move(image));
}

SharedBurnRuns shared_burn_runs(const QString& path) {
    using Key = std::tuple<QString, qint64, qint64>;
    static std::map<Key, std::weak_ptr<const PixelRuns>> made;
    const QFileInfo info(path);
    const Key key{info.absoluteFilePath(), info.size(), info.lastModified().toMSecsSinceEpoch()};
    std::erase_if(made, [](const auto& entry) { return entry.second.expired(); });
    if (auto it = made.find(key); it != made.end()) {
        if (std::shared_ptr<const PixelRuns> runs = it->second.lock())
            return runs;
    }
    // Declared outside the block so that it outlives picture, whose pixels are freed at the
    // closing brace, before release_freed_memory runs.
    std::shared_ptr<const PixelRuns> runs;
    {
        BurnPicture picture = load_burn_picture(path, true);
        if (!picture)
            return files::Failure{picture.reason(), picture.missing()};
        try {
            runs = std::make_shared<const PixelRuns>(
                pixel_runs(*picture, static_cast<std::size_t>(picture->sizeInBytes())));
        } catch (const std::bad_alloc&) {
            return files::fail(QStringLiteral("Không đủ bộ nhớ để chuyển đổi ảnh."));
        }
        // This is a success that holds a null pointer, not a Failure, so callers test the pointer
        // as well as the result.
        if (runs->empty())
            return std::shared_ptr<const PixelRuns>();
    }
    // The decoded pixels, gone just now, were as large as a window's.
    imaging::release_freed_memory();
    made[key] = runs;
    return runs;
}

QString burn_unreadable_text(const QString& error) {
    return QStringLiteral("Không mở được ảnh bong.png\n") + error;
}

} // namespace imaging
