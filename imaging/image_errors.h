#pragma once
// Why an image could not be read, in Vietnamese.

#include <QString>

class QImageReader;

namespace imaging {

// Why the reader failed, in Vietnamese (Qt's own texts are English and vague).
QString image_reader_reason(const QImageReader& reader);

} // namespace imaging
