#include "case_model/case_format.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStringDecoder>

#include <cmath>
#include <map>

namespace case_model {

namespace {

const QString FORMAT_MARK = QStringLiteral("cong-thuong-tich/vu-viec");

const QString NOT_A_CASE = QStringLiteral("Tệp này không phải tệp vụ việc của Cộng Thương Tích.");

QString damaged(const QString& why) {
    return QStringLiteral("Tệp vụ việc bị hỏng (%1), không mở được.").arg(why);
}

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
const CitationKey CITATION_TEXTS[] = {
    {"item_id", &annex::Citation::item_id},
    {"code", &annex::Citation::code},
    {"text", &annex::Citation::text},
    {"rate_text", &annex::Citation::rate_text},
    {"factor_text", &annex::Citation::factor_text},
    {"base_value", &annex::Citation::base_value},
};

const char* const ON_RECORDS_KEY = "tren_ho_so";

// Names of the details in the file; the form's labels are Vietnamese with spaces.
QString detail_key(const DetailField& field) {
    static const std::map<QString, QString> keys{
        {QStringLiteral("Họ và tên"), QStringLiteral("ho_ten")},
        {QStringLiteral("Năm sinh"), QStringLiteral("nam_sinh")},
        {QStringLiteral("Giới tính"), QStringLiteral("gioi_tinh")},
        {QStringLiteral("Số quyết định trưng cầu"), QStringLiteral("so_quyet_dinh")},
        {QStringLiteral("Ngày giám định"), QStringLiteral("ngay_giam_dinh")},
        {QStringLiteral("Giám định viên"), QStringLiteral("giam_dinh_vien")},
        {QStringLiteral("Ghi chú"), QStringLiteral("ghi_chu")},
    };
    return keys.at(QString::fromUtf8(field.label));
}

QJsonObject encode_citation(const annex::Citation& c) {
    QJsonObject o;
    o.insert(QStringLiteral("chapter"), c.chapter);
    for (const CitationKey& k : CITATION_TEXTS)
        o.insert(QLatin1String(k.key), c.*k.member);
    return o;
}

std::optional<int> whole_number(const QJsonValue& v) {
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    if (!(std::fabs(d) < 1e9) || d != std::floor(d))
        return std::nullopt;
    return static_cast<int>(d);
}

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

bool looks_like_json(const QByteArray& bytes) {
    return bytes.trimmed().startsWith('{');
}

std::optional<QString> decode_into(const QByteArray& bytes, CaseData& data) {
    if (bytes.size() > MAX_FILE_BYTES)
        return QStringLiteral("Tệp quá lớn (hơn 1 MiB), không phải tệp vụ việc.");
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString decoded = utf8.decode(bytes);
    if (utf8.hasError())
        return looks_like_json(bytes) ? damaged(QStringLiteral("chữ không đúng mã UTF-8"))
                                      : NOT_A_CASE;
    QJsonParseError parse_error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parse_error);
    if (parse_error.error != QJsonParseError::NoError)
        return looks_like_json(bytes) ? damaged(QStringLiteral("nội dung JSON không đọc được"))
                                      : NOT_A_CASE;
    if (!doc.isObject())
        return NOT_A_CASE;
    const QJsonObject root = doc.object();
    if (root.value(QStringLiteral("format")).toString() != FORMAT_MARK)
        return NOT_A_CASE;

    const std::optional<int> version = whole_number(root.value(QStringLiteral("version")));
    if (!version || *version < 1)
        return damaged(QStringLiteral("phiên bản định dạng không hợp lệ"));
    if (*version > FORMAT_VERSION)
        return QStringLiteral("Tệp vụ việc này được lưu bằng phiên bản mới hơn của chương trình "
                              "(định dạng %1; chương trình này đọc đến định dạng %2). Hãy cập "
                              "nhật chương trình để mở tệp.")
            .arg(*version)
            .arg(FORMAT_VERSION);

    const QJsonValue fields_value = root.value(QStringLiteral("fields"));
    if (!fields_value.isArray() || fields_value.toArray().size() != FIELD_COUNT)
        return damaged(QStringLiteral("không đủ %1 ô nhập").arg(FIELD_COUNT));
    const QJsonArray fields = fields_value.toArray();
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
            data.citations[static_cast<std::size_t>(i)] = c;
        } else if (!citation.isNull()) {
            return damaged(QStringLiteral("căn cứ của ô %1 không hợp lệ").arg(i + 1));
        }
    }

    const QJsonValue details_value = root.value(QStringLiteral("details"));
    if (!details_value.isObject())
        return damaged(QStringLiteral("thiếu thông tin vụ việc"));
    const QJsonObject details = details_value.toObject();
    for (const DetailField& f : detail_fields()) {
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
    return std::nullopt;
}

} // namespace

QByteArray encode_case(const CaseData& data) {
    QJsonArray fields;
    for (int i = 0; i < FIELD_COUNT; ++i) {
        QJsonObject field;
        field.insert(QStringLiteral("text"), i < data.fields.size() ? data.fields[i] : QString());
        const auto index = static_cast<std::size_t>(i);
        if (index < data.citations.size() && data.citations[index])
            field.insert(QStringLiteral("citation"), encode_citation(*data.citations[index]));
        else
            field.insert(QStringLiteral("citation"), QJsonValue::Null);
        fields.append(field);
    }
    QJsonObject details;
    for (const DetailField& f : detail_fields())
        details.insert(detail_key(f), data.details.*f.member);
    details.insert(QLatin1String(ON_RECORDS_KEY), data.details.on_records);

    QJsonObject root;
    root.insert(QStringLiteral("version"), FORMAT_VERSION);
    root.insert(QStringLiteral("fields"), fields);
    root.insert(QStringLiteral("details"), details);
    // The format mark first, where the desktop's type detection looks for it (Qt would sort
    // it after "fields").
    QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);
    bytes.insert(bytes.indexOf('{') + 1,
                 QByteArrayLiteral("\n    \"format\": \"") + FORMAT_MARK.toUtf8() + "\",");
    return bytes;
}

files::Result<CaseData> decode_case(const QByteArray& bytes) {
    CaseData data;
    if (std::optional<QString> error = decode_into(bytes, data))
        return files::fail(*error);
    return data;
}

files::Result<CaseData> read_case_file(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return files::fail(QStringLiteral("Không mở được tệp: %1").arg(file.errorString()));
    if (file.size() > MAX_FILE_BYTES)
        return files::fail(QStringLiteral("Tệp quá lớn (hơn 1 MiB), không phải tệp vụ việc."));
    // One byte past the limit shows a file that grew while it was read.
    const QByteArray bytes = file.read(MAX_FILE_BYTES + 1);
    if (file.error() != QFileDevice::NoError)
        return files::fail(QStringLiteral("Không đọc được tệp: %1").arg(file.errorString()));
    return decode_case(bytes);
}

files::Status write_case_file(const QString& path, const CaseData& data,
                                       const std::function<bool()>& before_commit) {
    const QByteArray bytes = encode_case(data);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return files::fail(QStringLiteral("Không ghi được tệp \"%1\": %2")
                               .arg(QFileInfo(path).fileName(), file.errorString()));
    if (file.write(bytes) != bytes.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return files::fail(
            QStringLiteral("Không ghi được tệp \"%1\": %2").arg(QFileInfo(path).fileName(), why));
    }
    if (before_commit && !before_commit()) {
        file.cancelWriting();
        return files::fail(QStringLiteral("Việc lưu bị ngắt giữa chừng; tệp cũ vẫn giữ nguyên."));
    }
    if (!file.commit())
        return files::fail(QStringLiteral("Không ghi được tệp \"%1\": %2")
                               .arg(QFileInfo(path).fileName(), file.errorString()));
    return {};
}

} // namespace case_model
