#pragma once
// Qt's PDF writer gives every embedded font the predefined encoding Identity-H, which spans
// all 65536 two-byte codes. MuPDF loads a font anew in every document it opens, and on
// loading it maps each code of the encoding through the font's ToUnicode CMap: 65536
// look-ups per font, most of the time it takes to show a chapter's first page. Our fonts
// are subsets of a few hundred glyphs, so each gets an embedded encoding CMap of its own
// that spans just its glyphs and maps them as Identity-H does (code n is CID n is glyph n).
// Drawing and text extraction stay the same.

#include <QByteArray>

namespace typeset {

// The glyph count of a TrueType font file (its "maxp" table). Throws std::runtime_error.
int truetype_glyph_count(const QByteArray& font);

// `pdf` as Qt's PDF writer wrote it (one cross-reference table, uncompressed object
// dictionaries, Flate-compressed font files), with every Type0 font on Identity-H moved
// to an embedded encoding over its glyphs. Objects keep their numbers and offsets; the
// new CMaps are appended and the cross-reference table rewritten. Throws
// std::runtime_error on a file of another shape.
QByteArray narrow_identity_encodings(const QByteArray& pdf);

} // namespace typeset
