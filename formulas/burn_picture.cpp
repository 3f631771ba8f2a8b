#include "formulas/burn_picture.h"

#include <QImageReader>

namespace formulas {

BurnPicture load_burn_picture(const QString& path, bool for_resampling) {
    BurnPicture result;
    QImageReader reader(path);
    // Size from the header alone, before any pixel memory is asked for.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) {
        result.error = reader.errorString();
        return result;
    }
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
        image = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
        if (image.isNull()) {
            result.error = QStringLiteral("Không đủ bộ nhớ để chuyển đổi ảnh.");
            return result;
        }
    }
    result.image = image;
    return result;
}

QString burn_unreadable_text(const QString& error) {
    return QStringLiteral("Không mở được ảnh bong.png\n") + error;
}

} // namespace formulas
