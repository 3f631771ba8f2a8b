/*
 * Rewrites a PDF in memory so that its Type0 fonts on Identity-H refer to appended CMaps that end
 * at each font's last glyph. PdfFile reads the cross-reference table and trailer once, in its
 * constructor, and then answers questions by object number with plain text searches, not a full
 * PDF parser. narrow_identity_encodings walks the objects, follows the references from a font to
 * its font file, counts the glyphs there and overwrites the encoding entry in place with one of
 * equal length. That equal length is what keeps the old offsets valid while the new objects, table
 * and trailer are written behind them.
 */
#include "narrow_encoding.h"

#include <QtEndian>

#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

namespace typeset {
namespace {

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error("unexpected PDF: " + what);
}

// The white-space characters of PDF. NUL is one of them, which std::isspace would not accept.
bool is_space(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

// Where `key` occurs as a whole name in `text` (so "/Length" does not match "/Length1"),
// or -1.
qsizetype find_name(const QByteArray& text, const QByteArray& key, qsizetype from = 0) {
    // A rejected match only moves the search on by one byte: in "/Length1 20 /Length 9" the hit at
    // 0 is followed by '1' and skipped, and the one at 12 is returned.
    for (qsizetype at = text.indexOf(key, from); at >= 0; at = text.indexOf(key, at + 1)) {
        const qsizetype end = at + key.size();
        if (end >= text.size())
            return at;
        const char c = text[end];
        if (is_space(c) || c == '/' || c == '[' || c == '<' || c == '(' || c == '>')
            return at;
    }
    return -1;
}

// The unsigned integer at `pos` after white space; `pos` moves past it.
long long read_int(const QByteArray& text, qsizetype& pos) {
    while (pos < text.size() && is_space(text[pos]))
        ++pos;
    const qsizetype start = pos;
    long long value = 0;
    // Twelve digits at most, so the value cannot overflow; a longer run leaves `pos` on the
    // thirteenth digit. Signs are not accepted.
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])) != 0 &&
           pos - start < 12)
        value = value * 10 + (text[pos++] - '0');
    if (pos == start)
        fail("number expected at " + std::to_string(start));
    return value;
}

// True when " 0 R" (an indirect reference of generation 0) follows at `pos`.
bool reference_follows(const QByteArray& text, qsizetype pos) {
    // Works on a copy, so the caller's position stays just behind the number it has read.
    qsizetype p = pos;
    while (p < text.size() && is_space(text[p]))
        ++p;
    if (p >= text.size() || text[p] != '0')
        return false;
    ++p;
    while (p < text.size() && is_space(text[p]))
        ++p;
    return p < text.size() && text[p] == 'R';
}

// Random access to the objects of one PDF. Construction either finds a single complete
// cross-reference table or throws, so the methods can rely on the offsets having been read.
class PdfFile {
public:
    explicit PdfFile(const QByteArray& bytes)
        : bytes_(bytes) {
        const qsizetype sx = bytes.lastIndexOf("startxref");
        if (sx < 0)
            fail("no startxref");
        qsizetype pos = sx + 9;
        xref_at_ = static_cast<qsizetype>(read_int(bytes, pos));
        // A file with a cross-reference stream has an object at this offset instead of the
        // keyword, and is turned away here.
        if (bytes.mid(xref_at_, 4) != "xref")
            fail("no cross-reference table at startxref");
        trailer_at_ = bytes.indexOf("trailer", xref_at_);
        if (trailer_at_ < 0)
            fail("no trailer");
        const QByteArray trailer = bytes.mid(trailer_at_, sx - trailer_at_);
        // Either key points to further cross-reference data, whose offsets the single table read
        // below would not contain.
        if (find_name(trailer, "/Prev") >= 0 || find_name(trailer, "/XRefStm") >= 0)
            fail("more than one cross-reference section");
        const qsizetype size_key = find_name(trailer, "/Size");
        if (size_key < 0)
            fail("trailer without /Size");
        qsizetype p = size_key + 5;
        size_ = static_cast<int>(read_int(trailer, p));

        p = xref_at_ + 4;
        // Both calls advance `p`, and || runs them left to right: the first takes the section's
        // starting number, the second its entry count. For "0 20" they give 0 and 20.
        if (read_int(bytes, p) != 0 || read_int(bytes, p) != size_)
            fail("cross-reference table is not one section of /Size entries");
        offsets_.resize(static_cast<std::size_t>(size_), -1);
        for (int i = 0; i < size_; ++i) {
            const long long offset = read_int(bytes, p);
            read_int(bytes, p); // generation
            while (p < bytes.size() && is_space(bytes[p]))
                ++p;
            // trailer_at_ lies inside the buffer, so this check also makes reading bytes[p] below
            // valid.
            if (p >= trailer_at_)
                fail("cross-reference table cut short");
            // Free entries keep the -1 from the resize, which is how in_use() tells them apart.
            if (bytes[p] == 'n')
                offsets_[static_cast<std::size_t>(i)] = static_cast<qsizetype>(offset);
            ++p;
        }
    }

    int size() const { return size_; }
    qsizetype xref_at() const { return xref_at_; }
    bool in_use(int number) const {
        // Object 0 heads the free list and is no real object. The range tests must come before the
        // indexing.
        return number > 0 && number < size_ && offsets_[static_cast<std::size_t>(number)] >= 0;
    }
    qsizetype offset(int number) const {
        if (!in_use(number))
            fail("no object " + std::to_string(number));
        return offsets_[static_cast<std::size_t>(number)];
    }

    // The object's text from "N 0 obj" to its dictionary's end: up to "stream" or "endobj".
    QByteArray head(int number) const {
        const qsizetype at = offset(number);
        const qsizetype end = bytes_.indexOf("endobj", at);
        if (end < 0)
            fail("object " + std::to_string(number) + " has no end");
        // For an object without a stream this may find the keyword in a later object, past `end`,
        // hence the comparison. Bytes in the stream data that happen to spell "endobj" do no harm,
        // since "stream" comes before them.
        const qsizetype stream = bytes_.indexOf("stream", at);
        return bytes_.mid(at, (stream >= 0 && stream < end ? stream : end) - at);
    }

    // The object number that `key` refers to in object `number` ("/Key 12 0 R").
    int reference(int number, const QByteArray& key) const {
        const QByteArray text = head(number);
        const qsizetype k = find_name(text, key);
        if (k < 0)
            fail("object " + std::to_string(number) + " without " + key.toStdString());
        qsizetype p = k + key.size();
        // Skipping '[' lets an array such as "/DescendantFonts [7 0 R]" be read like a plain
        // reference; only its first element is used.
        while (p < text.size() && (is_space(text[p]) || text[p] == '['))
            ++p;
        const int target = static_cast<int>(read_int(text, p));
        if (!reference_follows(text, p))
            fail(key.toStdString() + " of object " + std::to_string(number) + " is no reference");
        return target;
    }

    // The integer value of `key` in object `number`, following one indirect reference.
    long long integer(int number, const QByteArray& key) const {
        const QByteArray text = head(number);
        const qsizetype k = find_name(text, key);
        if (k < 0)
            fail("object " + std::to_string(number) + " without " + key.toStdString());
        qsizetype p = k + key.size();
        const long long value = read_int(text, p);
        // "/Length 512 /Filter" yields 512 directly. With "/Length 9 0 R" the 9 is an object
        // number, and the value is read from "9 0 obj 512" behind the word "obj".
        if (!reference_follows(text, p))
            return value;
        const QByteArray target = head(static_cast<int>(value));
        qsizetype q = target.indexOf("obj");
        if (q < 0)
            fail("object " + std::to_string(value) + " is malformed");
        q += 3;
        return read_int(target, q);
    }

    // The decoded data of a Flate-compressed stream whose decoded size is `/Length1`.
    QByteArray font_file(int number) const {
        const QByteArray text = head(number);
        if (find_name(text, "/FlateDecode") < 0)
            fail("font file " + std::to_string(number) + " is not Flate-compressed");
        const long long length = integer(number, "/Length");
        const long long decoded = integer(number, "/Length1");
        qsizetype data = offset(number) + text.size() + 6; // past "stream"
        // The line end after the keyword belongs to the file syntax; left in, it would shift the
        // compressed data.
        if (data < bytes_.size() && bytes_[data] == '\r')
            ++data;
        if (data < bytes_.size() && bytes_[data] == '\n')
            ++data;
        // The upper bound of 256 MiB also keeps the decoded size within the 32-bit prefix written
        // below.
        if (length <= 0 || data + length > bytes_.size() || decoded <= 0 || decoded > (1 << 28))
            fail("font file " + std::to_string(number) + " has bad lengths");
        // qUncompress takes zlib data behind the decoded size, big-endian.
        QByteArray zlib(4, '\0');
        qToBigEndian(static_cast<quint32>(decoded), zlib.data());
        zlib += bytes_.mid(data, static_cast<qsizetype>(length));
        QByteArray font = qUncompress(zlib);
        // qUncompress returns an empty array for corrupt data. As `decoded` is above zero, this
        // comparison catches that too.
        if (font.size() != decoded)
            fail("font file " + std::to_string(number) + " does not inflate to /Length1 bytes");
        return font;
    }

    QByteArray trailer() const {
        return bytes_.mid(trailer_at_, bytes_.lastIndexOf("startxref") - trailer_at_);
    }

private:
    // A reference, not a copy: the array passed to the constructor must outlive this object.
    const QByteArray& bytes_;
    qsizetype xref_at_ = 0;
    qsizetype trailer_at_ = 0;
    int size_ = 0;
    // Indexed by object number, size_ entries long; -1 marks an object not in use.
    std::vector<qsizetype> offsets_;
};

// Builds a whole indirect object, ready to append. `glyphs` must be 1 to 65536 for the last code
// to fit four hex digits: 300 glyphs give 299, written as 012B.
QByteArray encoding_cmap(int object, int glyphs) {
    const QByteArray name = "Identity-H-" + QByteArray::number(glyphs);
    const QByteArray last = QByteArray::number(glyphs - 1, 16).toUpper().rightJustified(4, '0');
    const QByteArray system = "<< /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>";
    // The code space stays at all two-byte codes, so strings still split into pairs of bytes; just
    // the CID range is narrowed.
    const QByteArray body = "/CIDInit /ProcSet findresource begin\n"
                            "12 dict begin\n"
                            "begincmap\n"
                            "/CIDSystemInfo " +
                            system +
                            " def\n"
                            "/CMapName /" +
                            name +
                            " def\n"
                            "/CMapType 1 def\n"
                            "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n"
                            "1 begincidrange\n<0000> <" +
                            last +
                            "> 0\nendcidrange\n"
                            "endcmap\n"
                            "CMapName currentdict /CMap defineresource pop\n"
                            "end\n"
                            "end\n";
    // /Length counts the body alone, without the "stream" and "endstream" lines around it.
    return QByteArray::number(object) + " 0 obj\n<< /Type /CMap /CMapName /" + name +
           " /CIDSystemInfo " + system + " /Length " + QByteArray::number(body.size()) +
           " >>\nstream\n" + body + "endstream\nendobj\n";
}

} // namespace

int truetype_glyph_count(const QByteArray& font) {
    const auto u16 = [&](qsizetype at) {
        if (at < 0 || at + 2 > font.size())
            throw std::runtime_error("font file cut short");
        return qFromBigEndian<quint16>(font.constData() + at);
    };
    const auto u32 = [&](qsizetype at) {
        if (at < 0 || at + 4 > font.size())
            throw std::runtime_error("font file cut short");
        return qFromBigEndian<quint32>(font.constData() + at);
    };
    const int tables = u16(4);
    for (int i = 0; i < tables; ++i) {
        // The table records follow a 12-byte header, 16 bytes each, with the table's offset at
        // byte 8 of the record. Past the end of the data mid() yields fewer bytes, so a directory
        // cut short matches nothing and ends in the final throw.
        const qsizetype record = 12 + 16 * qsizetype{i};
        if (font.mid(record, 4) == "maxp") {
            // The glyph count follows the table's 4-byte version.
            const int glyphs = u16(static_cast<qsizetype>(u32(record + 8)) + 4);
            if (glyphs == 0)
                throw std::runtime_error("font without glyphs");
            return glyphs;
        }
    }
    throw std::runtime_error("font file without a maxp table");
}

QByteArray narrow_identity_encodings(const QByteArray& pdf) {
    const PdfFile file(pdf);
    static const QByteArray identity_h = "/Encoding /Identity-H";
    // Drops the old table and trailer; what remains keeps its positions, so offsets from `file`
    // are valid in `out` as well.
    QByteArray out = pdf.left(file.xref_at());
    QByteArray added;
    std::vector<qsizetype> added_offsets;
    int next = file.size();
    for (int n = 1; n < file.size(); ++n) {
        if (!file.in_use(n))
            continue;
        const QByteArray head = file.head(n);
        if (find_name(head, "/Type0") < 0)
            continue;
        const qsizetype at = head.indexOf(identity_h);
        if (at < 0)
            continue;
        // The path to the font program is Type0 font, descendant CID font, font descriptor, font
        // file.
        const int cid_font = file.reference(n, "/DescendantFonts");
        const int descriptor = file.reference(cid_font, "/FontDescriptor");
        const int glyphs =
            truetype_glyph_count(file.font_file(file.reference(descriptor, "/FontFile2")));
        if (glyphs > 0x10000)
            fail("font with more glyphs than two-byte codes");

        // The same number of bytes, so that every object keeps its offset.
        QByteArray ref = "/Encoding " + QByteArray::number(next) + " 0 R";
        // The entry has 21 characters, so "/Encoding 12 0 R" with 16 gets five spaces of padding.
        // An object number of more than seven digits would not fit.
        if (ref.size() > identity_h.size())
            fail("too many objects");
        ref = ref.leftJustified(identity_h.size(), ' ');
        out.replace(file.offset(n) + at, ref.size(), ref);

        // The replacements leave out.size() unchanged, so this is where the CMap will lie once
        // `added` is appended after the loop. It must be taken before `added` grows.
        added_offsets.push_back(out.size() + added.size());
        added += encoding_cmap(next, glyphs);
        ++next;
    }
    if (added_offsets.empty())
        return pdf;
    out += added;

    const qsizetype xref = out.size();
    out += "xref\n0 " + QByteArray::number(next) + "\n";
    // Each entry is exactly 20 bytes, which the space before the line break makes up.
    out += "0000000000 65535 f \n";
    for (int n = 1; n < next; ++n) {
        qsizetype offset = -1;
        // New objects are numbered on from the old size: with 20 old entries and two fonts,
        // objects 20 and 21 take indexes 0 and 1, and `next` ends at 22.
        if (n >= file.size())
            offset = added_offsets[static_cast<std::size_t>(n - file.size())];
        else if (file.in_use(n))
            offset = file.offset(n);
        out += offset < 0 ? QByteArray("0000000000 00000 f \n")
                          : QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    }
    QByteArray trailer = file.trailer();
    // Cannot be -1, since the constructor has already found /Size in this same trailer.
    const qsizetype size_key = find_name(trailer, "/Size");
    qsizetype p = size_key + 5;
    while (is_space(trailer[p]))
        ++p;
    qsizetype e = p;
    // Called just to move `e` past the old digits, so that p to e is the range to replace. The new
    // number may be longer, as no recorded offset points behind it.
    read_int(trailer, e);
    trailer.replace(p, e - p, QByteArray::number(next));
    out += trailer + "startxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

} // namespace typeset
