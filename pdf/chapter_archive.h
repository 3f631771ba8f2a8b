#pragma once
// The chapter archive built into the program: a ZIP of the twelve annex chapters as
// PDFs, and the rules that list and read its entries.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "files/result.h"

namespace pdf {

// At most this many chapters are listed.
inline constexpr int MAX_CHAPTERS = 12;

// The bytes of the built-in archive (compiled into the program).
files::Result<QByteArray> built_in_zip();
// Gives back the pages of the built-in archive that reading it brought into memory: they
// are the program file's own, unchanged, and are read from it again when next needed.
// Nothing where the system offers no way.
void release_built_in_zip_pages();

// Every entry name of the archive in its central-directory order: UTF-8 where the
// entry flags it, code page 437 otherwise. Fails when the bytes are no ZIP.
files::Result<QStringList> zip_entry_names(const QByteArray& zip);

// The chapter list: entry names not ending in "/" whose extension is ".pdf" in any
// case, stably sorted by natural_key, at most MAX_CHAPTERS of them.
// Fails when the bytes are no ZIP.
files::Result<QStringList> list_pdf_entries(const QByteArray& zip);

// The decompressed bytes of the entry named exactly `name`, its CRC-32 checked.
// Fails for a missing name, damaged data, a wrong CRC or a broken archive; the reason
// is in Vietnamese.
files::Result<QByteArray> read_zip_entry(const QByteArray& zip, const QString& name);

} // namespace pdf
