#pragma once
// Reading the burn chart picture `bong.png`, guarded against damaged and hostile files,
// and the texts the views show when it is missing or unreadable.

#include <QImage>
#include <QString>

#include <memory>

#include "files/result.h"
#include "imaging/lanczos.h"

namespace imaging {

// Larger pictures are refused before decoding: a chart needs nothing near this, and a
// header may claim any size.
inline constexpr int BURN_MAX_SIDE = 10000;
// Largest decoded picture, as RGBA, in MiB: the reader is held to it too, so that the
// refusal names the size instead of the decoder's vague failure.
inline constexpr int BURN_MAX_MIB = 128;

inline const QString BURN_PICTURE_NAME = QStringLiteral("bong.png");
inline const QString BURN_MISSING_TEXT =
    QStringLiteral("Không tìm thấy file bong.png\nHãy đặt bong.png cùng thư mục với file hoặc cùng "
                   "thư mục cài đặt.");
inline const QString BURN_MISSING_TITLE = QStringLiteral("Thiếu ảnh");

// The picture, or the reason in Vietnamese; missing() when nothing is at the path, for
// which some views show BURN_MISSING_TEXT.
using BurnPicture = files::Result<QImage>;

// Reads the picture: only a regular file, never a FIFO or a device. With `for_resampling`
// the result is ready for the Lanczos resampler: RGB888 when the picture has no alpha
// channel, premultiplied RGBA otherwise; without, it is as the decoder gives it.
BurnPicture load_burn_picture(const QString& path, bool for_resampling);

// The decoded picture that every view of one file shares while any of them holds it:
// the card and each viewer get the same pixels, decoded once. The file is read again
// once it has changed on disk, and after every view of it has gone.
using SharedBurnPicture = files::Result<std::shared_ptr<const QImage>>;
SharedBurnPicture shared_burn_picture(const QString& path, bool for_resampling);

// The picture ready for the resampler, kept as runs of equal pixels (a tenth of its
// decoded size): what the resampled views share, on the terms of shared_burn_picture. The
// decoded image is let go once the runs are made. A null value when the runs would take
// more room than the image: the views then share shared_burn_picture(path, true).
using SharedBurnRuns = files::Result<std::shared_ptr<const PixelRuns>>;
SharedBurnRuns shared_burn_runs(const QString& path);

// "Không mở được ảnh bong.png" and the reason on a second line.
QString burn_unreadable_text(const QString& error);

} // namespace imaging
