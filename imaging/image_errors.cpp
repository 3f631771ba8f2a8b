/*
 * Maps the error a QImageReader last recorded to a sentence for the user.
 */
#include "imaging/image_errors.h"

#include <QImageReader>

namespace imaging {

QString image_reader_reason(const QImageReader& reader) {
    switch (reader.error()) {
    case QImageReader::FileNotFoundError:
        return QStringLiteral("Không tìm thấy file.");
    case QImageReader::DeviceError:
        return QStringLiteral("Lỗi khi đọc file.");
    case QImageReader::UnsupportedFormatError:
        return QStringLiteral("File không phải là ảnh ở định dạng được hỗ trợ.");
    case QImageReader::InvalidDataError:
        return QStringLiteral("Dữ liệu ảnh bị hỏng hoặc không đầy đủ.");
    // Shares the general text after the switch, which also answers for a reader that failed
    // without recording a specific error.
    case QImageReader::UnknownError:
        break;
    }
    return QStringLiteral("Không đọc được dữ liệu ảnh.");
}

} // namespace imaging
