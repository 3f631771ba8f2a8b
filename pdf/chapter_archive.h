#pragma once
// The chapter archive built into the program: a ZIP of the twelve annex chapters as
// PDFs, and the rules that list and read its entries.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace pdf {

// A failure to open the archive or to read one of its entries; what() describes it.
class ArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// At most this many chapters are listed.
inline constexpr int MAX_CHAPTERS = 12;

// The bytes of the built-in archive (compiled into the program).
QByteArray _zip_bytes();

// Every entry name of the archive in its central-directory order: UTF-8 where the
// entry flags it, code page 437 otherwise. Throws ArchiveError when the bytes are no ZIP.
QStringList zip_entry_names(const QByteArray& zip);

// The chapter list: entry names not ending in "/" whose extension is ".pdf" in any
// case, stably sorted by natural_key, at most MAX_CHAPTERS of them.
// Throws ArchiveError when the bytes are no ZIP.
QStringList list_pdf_entries(const QByteArray& zip);

// The decompressed bytes of the entry named exactly `name`, its CRC-32 checked.
// Throws ArchiveError for a missing name, damaged data, a wrong CRC or a broken archive.
QByteArray read_zip_entry(const QByteArray& zip, const QString& name);

} // namespace pdf
