#include "imaging/burn_picture.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>

#include <map>
#include <tuple>

#include "files/resource_paths.h"
#include "imaging/serial_image.h"
#include "imaging/image_errors.h"
#include "files/file_probe.h"

namespace imaging {

BurnPicture load_burn_picture(const QString& path, bool for_resampling) {
    BurnPicture result;
    if (const files::FileKind kind = files::probe_file(path); kind != files::FileKind::Regular) {
        result.missing = kind == files::FileKind::Missing;
        result.error = files::file_kind_reason(kind);
        return result;
    }
    QImageReader reader(path);
    reader.setAllocationLimit(BURN_MAX_MIB);
    // Size from the header alone, before any pixel memory is asked for.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) {
        result.error = imaging::image_reader_reason(reader);
        return result;
    }
    if (size.width() > BURN_MAX_SIDE || size.height() > BURN_MAX_SIDE) {
        result.error = QStringLiteral("Ảnh quá lớn (%1 × %2 điểm ảnh, tối đa %3 × %3).")
                           .arg(size.width())
                           .arg(size.height())
                           .arg(BURN_MAX_SIDE);
        return result;
    }
    const qint64 bytes = qint64{size.width()} * size.height() * 4;
    if (bytes > qint64{BURN_MAX_MIB} << 20) {
        result.error =
            QStringLiteral("Ảnh quá lớn (%1 × %2 điểm ảnh cần %3 MB bộ nhớ, tối đa %4 MB).")
                .arg(size.width())
                .arg(size.height())
                .arg((bytes + (1 << 20) - 1) >> 20)
                .arg(BURN_MAX_MIB);
        return result;
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        result.error = imaging::image_reader_reason(reader);
        return result;
    }
    if (for_resampling) {
        image = imaging::convert_serially(image, QImage::Format_RGBA8888_Premultiplied);
        if (image.isNull()) {
            result.error = QStringLiteral("Không đủ bộ nhớ để chuyển đổi ảnh.");
            return result;
        }
    }
    result.image = image;
    return result;
}

SharedBurnPicture shared_burn_picture(const QString& path, bool for_resampling) {
    // Views live on the GUI thread only, so the table needs no lock.
    using Key = std::tuple<QString, bool, qint64, qint64>;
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
            return {std::move(image), {}, false};
    }
    BurnPicture picture = load_burn_picture(path, for_resampling);
    if (!picture.ok())
        return {nullptr, picture.error, picture.missing};
    auto image = std::make_shared<const QImage>(std::move(picture.image));
    decoded[key] = image;
    return {std::move(image), {}, false};
}

QString burn_unreadable_text(const QString& error) {
    return QStringLiteral("Không mở được ảnh bong.png\n") + error;
}

} // namespace imaging
