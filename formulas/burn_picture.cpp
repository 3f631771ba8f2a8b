/*
 * Decodes a picture file and shares the result between callers that show the same file.
 * shared_burn_picture first looks in a table of weak references and only on a miss calls
 * load_burn_picture, which checks the header's size before it decodes. Failures come back as text
 * and are not remembered, so the next call tries the file again.
 */
#include "formulas/burn_picture.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>

#include <map>
#include <tuple>

namespace formulas {

BurnPicture load_burn_picture(const QString& path, bool for_resampling) {
    BurnPicture result;
    QImageReader reader(path);
    // Size from the header alone, before any pixel memory is asked for.
    const QSize size = reader.size();
    // A file whose header gives no usable size stops here, before anything is decoded.
    if (!size.isValid() || size.isEmpty()) {
        result.error = reader.errorString();
        return result;
    }
    // One side over the limit is enough to refuse; a side of exactly BURN_MAX_SIDE still passes.
    if (size.width() > BURN_MAX_SIDE || size.height() > BURN_MAX_SIDE) {
        result.error = QStringLiteral("Ảnh quá lớn (%1 × %2 điểm ảnh, tối đa %3 × %3).")
                           .arg(size.width())
                           .arg(size.height())
                           .arg(BURN_MAX_SIDE);
        return result;
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        result.error = reader.errorString();
        return result;
    }
    if (for_resampling) {
        // The conversion allocates a second image, and QImage reports a failed allocation as a
        // null image.
        image = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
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
    // Size and modification time are part of the key, so a rewritten file is decoded anew while
    // views of the old picture keep theirs.
    const Key key{info.absoluteFilePath(), for_resampling, info.size(),
                  info.lastModified().toMSecsSinceEpoch()};
    // Without this sweep, keys of closed or rewritten pictures would pile up; erase returns the
    // next valid iterator.
    for (auto it = decoded.begin(); it != decoded.end();) {
        if (it->second.expired())
            it = decoded.erase(it);
        else
            ++it;
    }
    if (auto it = decoded.find(key); it != decoded.end()) {
        if (std::shared_ptr<const QImage> image = it->second.lock())
            return {std::move(image), {}};
    }
    BurnPicture picture = load_burn_picture(path, for_resampling);
    if (!picture.ok())
        return {nullptr, picture.error};
    auto image = std::make_shared<const QImage>(std::move(picture.image));
    // The table holds only a weak reference, so the pixels are freed when the last caller lets go.
    decoded[key] = image;
    return {std::move(image), {}};
}

QString burn_unreadable_text(const QString& error) {
    return QStringLiteral("Không mở được ảnh bong.png\n") + error;
}

} // namespace formulas
