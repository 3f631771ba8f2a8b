/*
 * Turns a case into the bytes of a case file and back. Saving goes from write_case_file through
 * encode_case, which writes the newest format. Opening goes from read_case_file through
 * decode_case to decode_into, which checks size, encoding, JSON, format mark and version before it
 * takes up the fields and details. The key tables drive both directions, so a key changed in one
 * of them changes what is written and what is accepted alike. The decoding helpers return an error
 * message, or nullopt for success, and the first error ends the reading.
 */
#include "case_model/case_format.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "annex/annex_data.h"
#include "files/file_probe.h"
#include "files/file_write.h"

namespace case_model {

namespace {

// Compared exactly on reading, and pasted between quotes without escaping by encode_case, so it
// must not hold a quote or a backslash.
const QString FORMAT_MARK = QStringLiteral("cong-thuong-tich/vu-viec");

// For content that is no JSON object or lacks the format mark. Content that opens with a brace but
// cannot be parsed is reported through damaged() instead.
const QString NOT_A_CASE = QStringLiteral("Tệp này không phải tệp vụ việc của Cộng Thương Tích.");

QString damaged(const QString& why) {
    return QStringLiteral("Tệp vụ việc bị hỏng (%1), không mở được.").arg(why);
}

// `length` and `max_chars` count UTF-16 units, as QString::size() does. The default limit is that
// of the details and notes; the grid fields pass their own, smaller one.
QString too_long(const QString& where, qsizetype length, int max_chars = FIELD_MAX_CHARS) {
    return QStringLiteral("Tệp vụ việc có nội dung dài hơn ô nhập cho phép (%1: %2 ký tự, tối "
                          "đa %3 ký tự), không mở được.")
        .arg(where)
        .arg(length)
        .arg(max_chars);
}

struct CitationKey {
    const char* key;
    QString annex::Citation::*member;
};
// The text members of a citation. The chapter is a number and is handled apart, and outside_annex
// is not stored at all.
const CitationKey CITATION_TEXTS[] = {
    {"item_id", &annex::Citation::item_id},
    {"code", &annex::Citation::code},
    {"text", &annex::Citation::text},
    {"rate_text", &annex::Citation::rate_text},
    {"factor_text", &annex::Citation::factor_text},
    {"base_value", &annex::Citation::base_value},
};

// A boolean, so it stands outside detail_fields() and is written and read on its own, in version 1
// files too.
const char* const ON_RECORDS_KEY = "tren_ho_so";

// Names of the details in the file; the form's labels are Vietnamese with spaces.
QString detail_key(const DetailField& field) {
    // Looked up by the form's label, so a label changed in detail_fields() must be changed here as
    // well. The values are what stands in saved files: changing one makes the files that hold the
    // old key unreadable.
    static const std::map<QString, QString> keys{
        {QStringLiteral("Họ và tên"), QStringLiteral("ho_ten")},
        {QStringLiteral("Năm sinh"), QStringLiteral("nam_sinh")},
        {QStringLiteral("Giới tính"), QStringLiteral("gioi_tinh")},
        {QStringLiteral("Số quyết định trưng cầu"), QStringLiteral("so_quyet_dinh")},
        {QStringLiteral("Ngày giám định"), QStringLiteral("ngay_giam_dinh")},
        {QStringLiteral("Giám định viên"), QStringLiteral("giam_dinh_vien")},
        {QStringLiteral("Ghi chú"), QStringLiteral("ghi_chu")},
        {QStringLiteral("Cơ quan chủ quản"), QStringLiteral("co_quan_chu_quan")},
        {QStringLiteral("Tổ chức giám định"), QStringLiteral("to_chuc")},
        {QStringLiteral("Địa chỉ tổ chức giám định"), QStringLiteral("dia_chi_to_chuc")},
        {QStringLiteral("Số kết luận"), QStringLiteral("so_ket_luan")},
        {QStringLiteral("Nơi lập kết luận"), QStringLiteral("noi_ket_luan")},
        {QStringLiteral("Ngày kết luận"), QStringLiteral("ngay_ket_luan")},
        {QStringLiteral("Cơ quan trưng cầu"), QStringLiteral("co_quan_trung_cau")},
        {QStringLiteral("Ngày quyết định trưng cầu"), QStringLiteral("ngay_quyet_dinh")},
        {QStringLiteral("Địa chỉ"), QStringLiteral("dia_chi")},
        {QStringLiteral("Giấy tờ tùy thân"), QStringLiteral("giay_to")},
        {QStringLiteral("Số giấy tờ"), QStringLiteral("so_giay_to")},
        {QStringLiteral("Dân tộc"), QStringLiteral("dan_toc")},
        {QStringLiteral("Nghề nghiệp"), QStringLiteral("nghe_nghiep")},
        {QStringLiteral("Ngày bị thương"), QStringLiteral("ngay_bi_thuong")},
        {QStringLiteral("Nơi bị thương"), QStringLiteral("noi_bi_thuong")},
        {QStringLiteral("Tình hình sự việc"), QStringLiteral("tinh_hinh_su_viec")},
        {QStringLiteral("Nghiên cứu hồ sơ, tài liệu"), QStringLiteral("ho_so_nghien_cuu")},
        {QStringLiteral("Ngày khám"), QStringLiteral("ngay_kham")},
        {QStringLiteral("Nơi khám"), QStringLiteral("noi_kham")},
        {QStringLiteral("Chức danh giám định viên"), QStringLiteral("chuc_danh_giam_dinh_vien")},
        {QStringLiteral("Giám định viên thứ hai"), QStringLiteral("giam_dinh_vien_2")},
        {QStringLiteral("Chức danh giám định viên thứ hai"),
         QStringLiteral("chuc_danh_giam_dinh_vien_2")},
        {QStringLiteral("Người giúp việc"), QStringLiteral("nguoi_giup_viec")},
        {QStringLiteral("Thủ trưởng tổ chức giám định"), QStringLiteral("thu_truong")},
        {QStringLiteral("Chức vụ thủ trưởng"), QStringLiteral("chuc_vu_thu_truong")},
    };
    // at() throws std::out_of_range for a label without an entry, so a new detail needs a row
    // above before a case can be saved or opened.
    return keys.at(QString::fromUtf8(field.label));
}

// The seven details of the first format; a version 1 file holds only these.
bool in_first_format(const DetailField& field) {
    // The position comes from the address, so `field` must be a reference into the detail_fields()
    // vector, not a copy. Position 6 is the last that counts as first format; 7 is already a later
    // one.
    return static_cast<std::size_t>(&field - detail_fields().data()) < FIRST_FORM_DETAILS;
}

const char* const KIND_KEY = "loai_giam_dinh";
// Each kind needs a row: encode_case writes no key for a kind it does not find here, and
// decode_into refuses a version 2 file without one.
const std::pair<AssessmentKind, const char*> KIND_NAMES[] = {
    {AssessmentKind::First, "lan_dau"},
    {AssessmentKind::Additional, "bo_sung"},
    {AssessmentKind::Repeated, "lai"},
};

struct NoteKey {
    const char* key;
    QString InjuryNotes::*member;
};
// These keys lie in the same JSON object as the field's "text", "citation" and OTHER_KEY, so a new
// one must differ from those.
const NoteKey NOTE_TEXTS[] = {
    {"mo_ta", &InjuryNotes::description},
    {"so_do", &InjuryNotes::measurements},
    {"ghi_chu", &InjuryNotes::note},
};
const char* const OTHER_KEY = "ket_luan_khac";
struct OtherKey {
    const char* key;
    QString OtherConclusion::*member;
};
// Keys inside the object stored under OTHER_KEY. They may repeat names used elsewhere, since that
// object is a level of its own.
const OtherKey OTHER_TEXTS[] = {
    {"to_chuc", &OtherConclusion::organisation},
    {"so", &OtherConclusion::number},
    {"ngay", &OtherConclusion::date},
};

// Characters no case text means to hold: NUL cuts a text short in other programs, and the
// bidirectional overrides and isolates make a text read otherwise than it is stored ("12"
// shown as "21").
bool is_forbidden(char16_t c) {
    // Both ranges include their ends. All these characters fit in one UTF-16 unit, so testing unit
    // by unit finds them and leaves surrogate pairs alone.
    return c == 0 || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// Used on the texts being saved. scan_json refuses a file with such a character, so a pasted one
// left in would give a file that saves but does not open again. The case read back may therefore
// lack characters that the one in memory had.
QString without_forbidden(const QString& text) {
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text)
        if (!is_forbidden(c.unicode()))
            clean.append(c);
    return clean;
}

// Walks the JSON text (already known to parse) for what QJsonDocument lets through: a key
// given twice in one object (the reader would keep one silently) and forbidden characters
// in any string, escaped ones included.
std::optional<QString> scan_json(const QString& json) {
    // One entry for each object or array still open. expect_key is true after "{" and after a
    // comma in an object, and false once the key is read, which tells keys from string values: in
    // {"a":"a"} only the first "a" goes into `keys`.
    struct Level {
        bool object;
        bool expect_key;
        std::set<QString> keys;
    };
    std::vector<Level> levels;
    const qsizetype n = json.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = json[i];
        if (c == QLatin1Char('{')) {
            levels.push_back({true, true, {}});
        } else if (c == QLatin1Char('[')) {
            levels.push_back({false, false, {}});
        } else if (c == QLatin1Char('}') || c == QLatin1Char(']')) {
            if (!levels.empty())
                levels.pop_back();
        } else if (c == QLatin1Char(',')) {
            if (!levels.empty() && levels.back().object)
                levels.back().expect_key = true;
        } else if (c == QLatin1Char('"')) {
            QString text;
            // Consumes the whole string up to its closing quote, so braces, brackets and commas
            // inside a text never reach the level handling above.
            for (++i; i < n && json[i] != QLatin1Char('"'); ++i) {
                QChar d = json[i];
                if (d == QLatin1Char('\\') && i + 1 < n) {
                    const QChar e = json[++i];
                    if (e == QLatin1Char('u') && i + 4 < n) {
                        d = QChar(json.mid(i + 1, 4).toUShort(nullptr, 16));
                        i += 4;
                    } else {
                        d = e; // the other escapes are never forbidden characters
                    }
                }
                if (is_forbidden(d.unicode()))
                    return damaged(d.unicode() == 0
                                       ? QStringLiteral("có ký tự NUL")
                                       : QStringLiteral("có ký tự điều khiển hướng chữ U+%1")
                                             .arg(QString::number(d.unicode(), 16)
                                                      .toUpper()
                                                      .rightJustified(4, QLatin1Char('0'))));
                text.append(d);
            }
            if (!levels.empty() && levels.back().object && levels.back().expect_key) {
                levels.back().expect_key = false;
                // insert() reports false when the key is already there. The set belongs to this
                // object alone, so "text" may occur in all 30 fields but not twice in one.
                if (!levels.back().keys.insert(text).second)
                    return damaged(QStringLiteral("mục \"%1\" có hai lần trong một chỗ").arg(text));
            }
        }
    }
    return std::nullopt;
}

// True when the citation is the annex item it names, as the annex states it now.
bool matches_annex(const annex::Annex& annex, const annex::Citation& c) {
    // The item is found by its id, then its chapter, code, text and rate text must be equal to the
    // letter. An id the annex does not know gives false.
    const annex::Item* item = annex.find(c.item_id);
    return item != nullptr && item->chapter == c.chapter && item->code == c.code &&
           item->text == c.text && item->rate_text == c.rate_text;
}

// A missing key yields an undefined value, which is not a string, so it is refused just like a
// value of the wrong type. `into` is written only on success.
std::optional<QString> read_text(const QJsonObject& o, const char* key, const QString& where,
                                 QString& into) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isString())
        return damaged(QStringLiteral("%1 thiếu mục \"%2\"").arg(where, QLatin1String(key)));
    if (v.toString().size() > FIELD_MAX_CHARS)
        return too_long(where, v.toString().size());
    into = v.toString();
    return std::nullopt;
}

// `index` counts from 0, while the messages number the fields from 1 as the user does: index 4 is
// reported as "ô 5".
std::optional<QString> decode_notes(const QJsonObject& field, int index, InjuryNotes& notes) {
    const QString where = QStringLiteral("ô %1").arg(index + 1);
    for (const NoteKey& k : NOTE_TEXTS)
        if (auto error = read_text(field, k.key, where, notes.*k.member))
            return error;
    const QJsonValue other = field.value(QLatin1String(OTHER_KEY));
    // Null says there is no other conclusion. A missing key is undefined rather than null, so it
    // falls through to the error below.
    if (other.isNull())
        return std::nullopt;
    if (!other.isObject())
        return damaged(QStringLiteral("kết luận khác của ô %1 không hợp lệ").arg(index + 1));
    OtherConclusion conclusion;
    for (const OtherKey& k : OTHER_TEXTS)
        if (auto error = read_text(other.toObject(), k.key,
                                   QStringLiteral("kết luận khác của ô %1").arg(index + 1),
                                   conclusion.*k.member))
            return error;
    notes.other_conclusion = conclusion;
    return std::nullopt;
}

// Leaves out outside_annex: decode_into works it out afresh against the annex in use when the file
// is opened.
QJsonObject encode_citation(const annex::Citation& c) {
    QJsonObject o;
    o.insert(QStringLiteral("chapter"), c.chapter);
    for (const CitationKey& k : CITATION_TEXTS)
        o.insert(QLatin1String(k.key), without_forbidden(c.*k.member));
    return o;
}

std::optional<int> whole_number(const QJsonValue& v) {
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    // The bound keeps the cast to int in range, and writing it negated also refuses a NaN. 2 and
    // 2.0 give 2; 2.5 and 1e9 give nothing.
    if (!(std::fabs(d) < 1e9) || d != std::floor(d))
        return std::nullopt;
    return static_cast<int>(d);
}

// Fills everything but outside_annex, which the caller sets once the texts are there to compare.
std::optional<QString> decode_citation(const QJsonObject& o, annex::Citation& c) {
    const std::optional<int> chapter = whole_number(o.value(QStringLiteral("chapter")));
    if (!chapter || *chapter < 1 || *chapter > 12)
        return damaged(QStringLiteral("số chương của căn cứ không hợp lệ"));
    c.chapter = *chapter;
    for (const CitationKey& k : CITATION_TEXTS) {
        const QJsonValue v = o.value(QLatin1String(k.key));
        if (!v.isString())
            return damaged(QStringLiteral("căn cứ thiếu mục \"%1\"").arg(QLatin1String(k.key)));
        c.*k.member = v.toString();
    }
    return std::nullopt;
}

// Only chooses the message for content that could not be read: a file opening with a brace is
// called damaged, anything else not a case file.
bool looks_like_json(const QByteArray& bytes) {
    return bytes.trimmed().startsWith('{');
}

// Fills `data` as it goes, so after an error it may be half filled and must not be used. Members
// the file's version does not have keep the defaults `data` came with.
std::optional<QString> decode_into(const QByteArray& bytes, CaseData& data) {
    // Needed besides the check in read_case_file: decode_case can be called with bytes directly,
    // and a file may have grown after its size was taken.
    if (bytes.size() > MAX_FILE_BYTES)
        return QStringLiteral("Tệp quá lớn (hơn 1 MiB), không phải tệp vụ việc.");
    // Stateless makes a character cut off at the end of the bytes an error; otherwise the decoder
    // would hold it back for a further call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() only converts when its result is stored in the QString, so hasError() has to be
    // asked after this line.
    const QString decoded = utf8.decode(bytes);
    if (utf8.hasError())
        return looks_like_json(bytes) ? damaged(QStringLiteral("chữ không đúng mã UTF-8"))
                                      : NOT_A_CASE;
    if (bytes.contains('\0') && looks_like_json(bytes))
        return damaged(QStringLiteral("có ký tự NUL"));
    QJsonParseError parse_error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parse_error);
    if (parse_error.error != QJsonParseError::NoError)
        return looks_like_json(bytes) ? damaged(QStringLiteral("nội dung JSON không đọc được"))
                                      : NOT_A_CASE;
    if (!doc.isObject())
        return NOT_A_CASE;
    const QJsonObject root = doc.object();
    // Tested before scan_json, so that another program's JSON is called not a case file, rather
    // than a damaged one because of a repeated key.
    if (root.value(QStringLiteral("format")).toString() != FORMAT_MARK)
        return NOT_A_CASE;
    // Has to follow the successful parse, because the scan relies on well-formed JSON. It needs
    // the decoded text, as `root` has already merged repeated keys.
    if (auto error = scan_json(decoded))
        return error;

    const std::optional<int> version = whole_number(root.value(QStringLiteral("version")));
    if (!version || *version < 1)
        return damaged(QStringLiteral("phiên bản định dạng không hợp lệ"));
    // Refused before any field is read, since a newer format may give the contents another shape.
    // Version 1 is still accepted and goes on with fewer items.
    if (*version > FORMAT_VERSION)
        return QStringLiteral("Tệp vụ việc này được lưu bằng phiên bản mới hơn của chương trình "
                              "(định dạng %1; chương trình này đọc đến định dạng %2). Hãy cập "
                              "nhật chương trình để mở tệp.")
            .arg(*version)
            .arg(FORMAT_VERSION);

    const QJsonValue fields_value = root.value(QStringLiteral("fields"));
    // Exactly FIELD_COUNT entries are needed, blank fields included; a longer array is refused as
    // well as a shorter one.
    if (!fields_value.isArray() || fields_value.toArray().size() != FIELD_COUNT)
        return damaged(QStringLiteral("không đủ %1 ô nhập").arg(FIELD_COUNT));
    const QJsonArray fields = fields_value.toArray();
    // Read once for all the citations, and let go with the case read.
    std::shared_ptr<const annex::Annex> annex;
    for (int i = 0; i < FIELD_COUNT; ++i) {
        if (!fields[i].isObject())
            return damaged(QStringLiteral("ô %1 không hợp lệ").arg(i + 1));
        const QJsonObject field = fields[i].toObject();
        const QJsonValue text = field.value(QStringLiteral("text"));
        if (!text.isString())
            return damaged(QStringLiteral("ô %1 không có nội dung").arg(i + 1));
        const QString value = text.toString();
        if (value.size() > GRID_FIELD_MAX_CHARS)
            return too_long(QStringLiteral("ô %1").arg(i + 1), value.size(), GRID_FIELD_MAX_CHARS);
        data.fields[i] = value;
        const QJsonValue citation = field.value(QStringLiteral("citation"));
        if (citation.isObject()) {
            annex::Citation c;
            if (auto error = decode_citation(citation.toObject(), c))
                return error;
            // A case without citations never asks for the annex.
            if (!annex)
                annex = annex::Annex::shared();
            // A citation that differs from the annex does not stop the reading: it is kept with
            // the texts from the file and marked.
            c.outside_annex = !matches_annex(*annex, c);
            data.citations[static_cast<std::size_t>(i)] = c;
        } else if (!citation.isNull()) {
            return damaged(QStringLiteral("căn cứ của ô %1 không hợp lệ").arg(i + 1));
        }
        // A version 1 file has no notes, so they stay empty here instead of being refused as
        // missing.
        if (*version >= 2)
            if (auto error = decode_notes(field, i, data.notes[static_cast<std::size_t>(i)]))
                return error;
    }

    const QJsonValue details_value = root.value(QStringLiteral("details"));
    if (!details_value.isObject())
        return damaged(QStringLiteral("thiếu thông tin vụ việc"));
    const QJsonObject details = details_value.toObject();
    for (const DetailField& f : detail_fields()) {
        // Later details stay empty for a version 1 file. From version 2 on, each detail must be
        // present, even if its text is empty.
        if (*version < 2 && !in_first_format(f))
            continue;
        const QJsonValue v = details.value(detail_key(f));
        if (!v.isString())
            return damaged(
                QStringLiteral("thông tin \"%1\" không hợp lệ").arg(QString::fromUtf8(f.label)));
        const QString value = v.toString();
        if (value.size() > FIELD_MAX_CHARS)
            return too_long(QString::fromUtf8(f.label), value.size());
        data.details.*f.member = value;
    }
    const QJsonValue on_records = details.value(QLatin1String(ON_RECORDS_KEY));
    if (!on_records.isBool())
        return damaged(QStringLiteral("thông tin \"%1\" không hợp lệ").arg(ON_RECORDS_LABEL));
    data.details.on_records = on_records.toBool();
    if (*version >= 2) {
        const QString kind = details.value(QLatin1String(KIND_KEY)).toString();
        // A missing key gives an empty string, which matches no name, so it is refused like an
        // unknown kind. For version 1 the kind stays First.
        const auto* named = std::find_if(std::begin(KIND_NAMES), std::end(KIND_NAMES),
                                         [&](const auto& k) { return kind == QLatin1String(k.second); });
        if (named == std::end(KIND_NAMES))
            return damaged(QStringLiteral("loại giám định không hợp lệ"));
        data.details.kind = named->first;
    }
    return std::nullopt;
}

} // namespace

// Writes FORMAT_VERSION whatever version the case was read from, so saving a version 1 case turns
// it into the current format. Empty texts get their keys too, because the decoder refuses a
// missing one.
QByteArray encode_case(const CaseData& data) {
    QJsonArray fields;
    for (int i = 0; i < FIELD_COUNT; ++i) {
        QJsonObject field;
        // Lists shorter than FIELD_COUNT are filled up with blanks and longer ones cut, so the
        // array has the exact length the decoder asks for.
        field.insert(QStringLiteral("text"),
                     without_forbidden(i < data.fields.size() ? data.fields[i] : QString()));
        const auto index = static_cast<std::size_t>(i);
        if (index < data.citations.size() && data.citations[index])
            field.insert(QStringLiteral("citation"), encode_citation(*data.citations[index]));
        else
            field.insert(QStringLiteral("citation"), QJsonValue::Null);
        const InjuryNotes notes = index < data.notes.size() ? data.notes[index] : InjuryNotes{};
        for (const NoteKey& k : NOTE_TEXTS)
            field.insert(QLatin1String(k.key), without_forbidden(notes.*k.member));
        if (notes.other_conclusion) {
            QJsonObject other;
            for (const OtherKey& k : OTHER_TEXTS)
                other.insert(QLatin1String(k.key),
                             without_forbidden((*notes.other_conclusion).*k.member));
            field.insert(QLatin1String(OTHER_KEY), other);
        } else {
            // An explicit null, since decode_notes takes a missing key for damage.
            field.insert(QLatin1String(OTHER_KEY), QJsonValue::Null);
        }
        fields.append(field);
    }
    QJsonObject details;
    for (const DetailField& f : detail_fields())
        details.insert(detail_key(f), without_forbidden(data.details.*f.member));
    details.insert(QLatin1String(ON_RECORDS_KEY), data.details.on_records);
    for (const auto& [kind, name] : KIND_NAMES)
        if (kind == data.details.kind)
            details.insert(QLatin1String(KIND_KEY), QLatin1String(name));

    QJsonObject root;
    root.insert(QStringLiteral("version"), FORMAT_VERSION);
    root.insert(QStringLiteral("fields"), fields);
    root.insert(QStringLiteral("details"), details);
    // The format mark first, where the desktop's type detection looks for it (Qt would sort
    // it after "fields").
    QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);
    // The first "{" is the root's own. The comma at the end of the inserted text is valid because
    // other keys always follow, and the line break with four spaces matches Qt's indented output.
    bytes.insert(bytes.indexOf('{') + 1,
                 QByteArrayLiteral("\n    \"format\": \"") + FORMAT_MARK.toUtf8() + "\",");
    return bytes;
}

// On an error the half-filled case is dropped and only the message goes out.
files::Result<CaseData> decode_case(const QByteArray& bytes) {
    CaseData data;
    if (std::optional<QString> error = decode_into(bytes, data))
        return files::fail(*error);
    return data;
}

files::Result<CaseData> read_case_file(const QString& path) {
    // A FIFO or a device is never opened, so reading cannot hang.
    if (const files::FileKind kind = files::probe_file(path); kind != files::FileKind::Regular)
        return files::fail(QStringLiteral("Không mở được tệp: %1").arg(files::file_kind_reason(kind)));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return files::fail(QStringLiteral("Không mở được tệp: %1")
                               .arg(files::file_kind_reason(files::FileKind::Unreadable)));
    // Exactly 1048576 bytes still pass; one more is refused.
    if (file.size() > MAX_FILE_BYTES)
        return files::fail(QStringLiteral("Tệp quá lớn (hơn 1 MiB), không phải tệp vụ việc."));
    // One byte past the limit shows a file that grew while it was read.
    const QByteArray bytes = file.read(MAX_FILE_BYTES + 1);
    // A failed read can return fewer bytes than the file holds. Without this test the shortened
    // content would be reported as a damaged case file.
    if (file.error() != QFileDevice::NoError)
        return files::fail(QStringLiteral("Không đọc được tệp: %1")
                               .arg(files::file_kind_reason(files::FileKind::Unreadable)));
    // If the extra byte was read, there are 1048577 bytes and the size check in decode_into
    // refuses them.
    return decode_case(bytes);
}

// The whole content is encoded in memory before the writing starts.
files::Status write_case_file(const QString& path, const CaseData& data,
                              const std::function<bool()>& before_commit) {
    return files::write_file_atomically(path, encode_case(data), before_commit);
}

} // namespace case_model
