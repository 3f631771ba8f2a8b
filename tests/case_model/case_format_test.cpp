#include "case_model/case_format.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

#include "files/file_probe.h"
#include "support/annex_citation.h"
#include "support/sample_citation.h"

namespace {

using case_model::CaseData;

// The arm with a factor and a base value, so that every field of a citation is written.
annex::Citation arm() {
    annex::Citation c = korv_test::annex_arm_citation();
    c.factor_text = QStringLiteral("× 3 (vùng mặt)");
    c.base_value = QStringLiteral("2");
    return c;
}

// Every field holds something a user could type or paste, the odd ones included.
CaseData full_case() {
    CaseData data;
    const QStringList texts{QStringLiteral("63"),
                            QStringLiteral("30%"),
                            QStringLiteral("3O"),
                            QStringLiteral(" 12,5 "),
                            QStringLiteral("1e1"),
                            QStringLiteral("\t\"q\"\\/"),
                            QStringLiteral("e\u0301\u00E9"),
                            QStringLiteral("😀"),
                            QStringLiteral("\u200F12"), // a right-to-left mark is no override
                            QString(case_model::GRID_FIELD_MAX_CHARS, QLatin1Char('9'))};
    for (int i = 0; i < case_model::FIELD_COUNT; ++i)
        data.fields[i] = i < texts.size() ? texts[i] : QString::number(i * 1.5);
    data.fields[29].clear();
    data.citations[0] = arm();
    data.citations[17] = arm();
    data.citations[17]->factor_text.clear();
    data.details.full_name = QStringLiteral("Nguyễn Văn Ất");
    data.details.birth_year = QStringLiteral("1980");
    data.details.sex = QStringLiteral("Nam");
    data.details.decision_number = QStringLiteral("12/QĐ-CSĐT");
    data.details.assessment_date = QStringLiteral("21/12/2026");
    data.details.assessor = QStringLiteral("Trần Thị Bình");
    data.details.notes = QStringLiteral("Dòng một\nDòng hai\r\n");
    data.details.on_records = true;
    // Every other detail holds its own text, so that no two can be swapped unseen.
    for (const case_model::DetailField& f : case_model::detail_fields())
        if ((data.details.*f.member).isEmpty())
            data.details.*f.member = QString::fromUtf8(f.label) + QStringLiteral(" của vụ việc");
    data.details.kind = case_model::AssessmentKind::Repeated;
    data.notes[0] = {QStringLiteral("Cụt 1/3 giữa cánh tay phải"), QString(),
                     QStringLiteral("Đã lành"), std::nullopt};
    data.notes[4] = {QStringLiteral("Sẹo vùng má trái"), QStringLiteral("4 × 0,2 cm, vùng mặt"),
                     QString(),
                     case_model::OtherConclusion{QStringLiteral("Trung tâm Pháp y tỉnh A"),
                                                 QStringLiteral("15/KL-PY"),
                                                 QStringLiteral("02/01/2025")}};
    return data;
}

QByteArray read_bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

bool write_bytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

class CaseFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    QTemporaryDir dir;
};

TEST_F(CaseFileTest, RoundTripKeepsEveryTextByteForByte) {
    const CaseData data = full_case();
    const QString file = path("vu-viec.ctt");
    ASSERT_TRUE(case_model::write_case_file(file, data).ok());
    const files::Result<CaseData> read = case_model::read_case_file(file);
    ASSERT_TRUE(read) << read.reason().toStdString();
    for (int i = 0; i < case_model::FIELD_COUNT; ++i)
        EXPECT_EQ(read->fields[i].toUtf8(), data.fields[i].toUtf8()) << i;
    EXPECT_EQ(read->citations, data.citations);
    EXPECT_EQ(read->details, data.details);
    EXPECT_EQ(read->notes, data.notes);
    // Saving what was opened writes the same bytes again.
    EXPECT_EQ(case_model::encode_case(read.value()), read_bytes(file));
}

// A good file changed in one place.
QByteArray mutated(const std::function<void(QJsonObject&)>& change) {
    QJsonObject root = QJsonDocument::fromJson(case_model::encode_case(full_case())).object();
    change(root);
    return QJsonDocument(root).toJson();
}

void set_field(QJsonObject& root, int index, const char* key, const QJsonValue& value) {
    QJsonArray fields = root[QStringLiteral("fields")].toArray();
    QJsonObject field = fields[index].toObject();
    field[QLatin1String(key)] = value;
    fields[index] = field;
    root[QStringLiteral("fields")] = fields;
}

void set_detail(QJsonObject& root, const char* key, const QJsonValue& value) {
    QJsonObject details = root[QStringLiteral("details")].toObject();
    details[QLatin1String(key)] = value;
    root[QStringLiteral("details")] = details;
}

TEST_F(CaseFileTest, HostileFilesAreRefusedWithTheirReason) {
    const QString not_case = QStringLiteral("không phải tệp vụ việc của Cộng Thương Tích");
    const QString damaged = QStringLiteral("Tệp vụ việc bị hỏng");
    const QString too_long = QStringLiteral("dài hơn ô nhập cho phép");
    QByteArray good = case_model::encode_case(full_case());
    QByteArray bad_utf8 = good;
    bad_utf8.replace("Nguy", "N\xC3\x28y");
    QByteArray over_limit = good;
    over_limit.append(QByteArray(case_model::MAX_FILE_BYTES, ' '));
    // QJsonDocument keeps one of two equal keys without a word; the reader must not.
    QByteArray twice_named = good;
    twice_named.replace("\"details\": {", "\"details\": {\n        \"ho_ten\": \"Người khác\",");
    QByteArray twice_escaped = good;
    twice_escaped.replace("\"details\": {", "\"details\": {\n        \"ho\\u005ften\": \"Người khác\",");
    QByteArray twice_in_field = good;
    twice_in_field.replace("\"text\": \"63\"", "\"text\": \"63\", \"text\": \"6\"");
    QByteArray raw_nul = good;
    raw_nul.replace("Nguy", QByteArray("Ng\0y", 4));
    const QString dupe = QStringLiteral("có hai lần");
    const QString nul = QStringLiteral("có ký tự NUL");
    const QString bidi = QStringLiteral("có ký tự điều khiển hướng chữ");

    struct Case {
        const char* name;
        QByteArray bytes;
        QString says;
    };
    const std::vector<Case> cases{
        {"empty file", {}, not_case},
        {"a picture", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), not_case},
        {"plain text", "63\n41\n22\n", not_case},
        {"JSON that is a list", "[63, 41, 22]", not_case},
        {"JSON of another program", R"({"format": "other", "version": 1})", not_case},
        {"cut off half way", good.left(good.size() / 2), damaged},
        {"not UTF-8", bad_utf8, damaged},
        {"newer format", mutated([](QJsonObject& r) { r[QStringLiteral("version")] = 3; }),
         QStringLiteral("phiên bản mới hơn của chương trình (định dạng 3")},
        {"version as text",
         mutated([](QJsonObject& r) { r[QStringLiteral("version")] = QStringLiteral("1"); }),
         damaged},
        {"version 0", mutated([](QJsonObject& r) { r[QStringLiteral("version")] = 0; }), damaged},
        {"version 1.5", mutated([](QJsonObject& r) { r[QStringLiteral("version")] = 1.5; }),
         damaged},
        {"29 fields", mutated([](QJsonObject& r) {
             QJsonArray f = r[QStringLiteral("fields")].toArray();
             f.removeLast();
             r[QStringLiteral("fields")] = f;
         }),
         damaged},
        {"fields missing", mutated([](QJsonObject& r) { r.remove(QStringLiteral("fields")); }),
         damaged},
        {"a field's text is a number",
         mutated([](QJsonObject& r) { set_field(r, 3, "text", 12.5); }), damaged},
        {"a citation is text",
         mutated([](QJsonObject& r) { set_field(r, 4, "citation", QStringLiteral("Chương 7")); }),
         damaged},
        {"a citation of chapter 13", mutated([](QJsonObject& r) {
             QJsonObject c = r[QStringLiteral("fields")]
                                 .toArray()[0]
                                 .toObject()[QStringLiteral("citation")]
                                 .toObject();
             c[QStringLiteral("chapter")] = 13;
             set_field(r, 0, "citation", c);
         }),
         damaged},
        {"a citation without its text", mutated([](QJsonObject& r) {
             QJsonObject c = r[QStringLiteral("fields")]
                                 .toArray()[0]
                                 .toObject()[QStringLiteral("citation")]
                                 .toObject();
             c.remove(QStringLiteral("text"));
             set_field(r, 0, "citation", c);
         }),
         damaged},
        {"a field longer than a field holds", mutated([](QJsonObject& r) {
             set_field(r, 2, "text", QString(case_model::GRID_FIELD_MAX_CHARS + 1, QLatin1Char('1')));
         }),
         too_long},
        {"a detail longer than its field", mutated([](QJsonObject& r) {
             set_detail(r, "ho_ten", QString(case_model::FIELD_MAX_CHARS + 1, QLatin1Char('a')));
         }),
         too_long},
        {"details missing", mutated([](QJsonObject& r) { r.remove(QStringLiteral("details")); }),
         damaged},
        {"a detail is a number", mutated([](QJsonObject& r) { set_detail(r, "nam_sinh", 1980); }),
         damaged},
        {"the records flag is text",
         mutated([](QJsonObject& r) { set_detail(r, "tren_ho_so", QStringLiteral("có")); }),
         damaged},
        {"larger than 1 MiB", over_limit, QStringLiteral("Tệp quá lớn (hơn 1 MiB)")},
        {"a detail named twice", twice_named, dupe},
        {"a detail named twice, once escaped", twice_escaped, dupe},
        {"a field's text given twice", twice_in_field, dupe},
        {"a raw NUL byte", raw_nul, nul},
        {"an escaped NUL in a field",
         mutated([](QJsonObject& r) { set_field(r, 1, "text", QStringLiteral("3\u0000" "0")); }),
         nul},
        {"a right-to-left override in a field",
         mutated([](QJsonObject& r) { set_field(r, 1, "text", QStringLiteral("\u202E21")); }),
         QStringLiteral("U+202E")},
        {"a left-to-right isolate in a detail",
         mutated([](QJsonObject& r) { set_detail(r, "ho_ten", QStringLiteral("A\u2066B")); }),
         QStringLiteral("U+2066")},
        {"an override in a citation's text", mutated([](QJsonObject& r) {
             QJsonObject c = r[QStringLiteral("fields")]
                                 .toArray()[0]
                                 .toObject()[QStringLiteral("citation")]
                                 .toObject();
             c[QStringLiteral("text")] = QStringLiteral("\u202DCụt");
             set_field(r, 0, "citation", c);
         }),
         bidi},
        {"an override in a key", mutated([](QJsonObject& r) {
             r[QStringLiteral("x\u202Ey")] = 1;
         }),
         bidi},
        {"a description is a number",
         mutated([](QJsonObject& r) { set_field(r, 0, "mo_ta", 12); }), damaged},
        {"a field without its note",
         mutated([](QJsonObject& r) {
             QJsonArray fields = r[QStringLiteral("fields")].toArray();
             QJsonObject field = fields[2].toObject();
             field.remove(QStringLiteral("ghi_chu"));
             fields[2] = field;
             r[QStringLiteral("fields")] = fields;
         }),
         damaged},
        {"a description longer than its field", mutated([](QJsonObject& r) {
             set_field(r, 0, "mo_ta", QString(case_model::FIELD_MAX_CHARS + 1, QLatin1Char('a')));
         }),
         too_long},
        {"another conclusion as text",
         mutated([](QJsonObject& r) { set_field(r, 0, "ket_luan_khac", QStringLiteral("có")); }),
         damaged},
        {"another conclusion without its number", mutated([](QJsonObject& r) {
             set_field(r, 0, "ket_luan_khac",
                       QJsonObject{{"to_chuc", "A"}, {"ngay", "1/1/2025"}});
         }),
         damaged},
        {"an unknown kind of assessment",
         mutated([](QJsonObject& r) { set_detail(r, "loai_giam_dinh", QStringLiteral("khac")); }),
         damaged},
        {"a new detail is a number in a version 2 file",
         mutated([](QJsonObject& r) { set_detail(r, "dia_chi", 5); }), damaged},
    };
    for (const Case& c : cases) {
        const files::Result<CaseData> decoded = case_model::decode_case(c.bytes);
        EXPECT_FALSE(decoded) << c.name;
        EXPECT_TRUE(decoded.reason().contains(c.says))
            << c.name << ": " << decoded.reason().toStdString();
        // The same refusal comes from the file on disk.
        const QString file = path("hostile.ctt");
        ASSERT_TRUE(write_bytes(file, c.bytes));
        EXPECT_EQ(case_model::read_case_file(file).reason(), decoded.reason()) << c.name;
    }
    EXPECT_TRUE(case_model::decode_case(good).ok());
    EXPECT_TRUE(case_model::read_case_file(path("missing.ctt"))
                    .reason()
                    .startsWith(QStringLiteral("Không mở được tệp")));
}

// A file of the first format, as the program wrote it before the case held more.
QByteArray first_format_file() {
    QJsonObject root = QJsonDocument::fromJson(case_model::encode_case(full_case())).object();
    root[QStringLiteral("version")] = 1;
    QJsonArray fields = root[QStringLiteral("fields")].toArray();
    for (qsizetype i = 0; i < fields.size(); ++i) {
        QJsonObject field = fields[i].toObject();
        for (const char* key : {"mo_ta", "so_do", "ghi_chu", "ket_luan_khac"})
            field.remove(QLatin1String(key));
        fields[i] = field;
    }
    root[QStringLiteral("fields")] = fields;
    QJsonObject details;
    for (const char* key : {"ho_ten", "nam_sinh", "gioi_tinh", "so_quyet_dinh", "ngay_giam_dinh",
                            "giam_dinh_vien", "ghi_chu", "tren_ho_so"})
        details[QLatin1String(key)] =
            root[QStringLiteral("details")].toObject()[QLatin1String(key)];
    root[QStringLiteral("details")] = details;
    return QJsonDocument(root).toJson();
}

TEST_F(CaseFileTest, FirstFormatFilesOpenWithWhatTheyHold) {
    const files::Result<CaseData> read = case_model::decode_case(first_format_file());
    ASSERT_TRUE(read) << read.reason().toStdString();
    const CaseData full = full_case();
    EXPECT_EQ(read->fields, full.fields);
    EXPECT_EQ(read->citations, full.citations);
    EXPECT_EQ(read->details.full_name, full.details.full_name);
    EXPECT_EQ(read->details.notes, full.details.notes);
    EXPECT_TRUE(read->details.on_records);
    // What the first format could not hold is empty, not invented.
    EXPECT_TRUE(read->details.organisation.isEmpty());
    EXPECT_TRUE(read->details.head_title.isEmpty());
    EXPECT_EQ(read->details.kind, case_model::AssessmentKind::First);
    EXPECT_EQ(read->notes, std::vector<case_model::InjuryNotes>(case_model::FIELD_COUNT));
    // Saved again, it is a file of the current format holding the same.
    const QByteArray again = case_model::encode_case(read.value());
    EXPECT_EQ(QJsonDocument::fromJson(again).object()[QStringLiteral("version")].toInt(),
              case_model::FORMAT_VERSION);
    EXPECT_EQ(case_model::decode_case(again).value(), read.value());
}

TEST_F(CaseFileTest, ForbiddenCharactersAreNeverWritten) {
    // A text pasted with a NUL or an override still saves into a file that opens again.
    CaseData data;
    data.fields[0] = QStringLiteral("\u202E12");
    data.fields[1] = QString(QChar(0)) + QStringLiteral("5");
    data.details.full_name = QStringLiteral("A\u2067B");
    data.notes[0].description = QStringLiteral("x\u202Ay");
    const files::Result<CaseData> read = case_model::decode_case(case_model::encode_case(data));
    ASSERT_TRUE(read) << read.reason().toStdString();
    EXPECT_EQ(read->fields[0], QStringLiteral("12"));
    EXPECT_EQ(read->fields[1], QStringLiteral("5"));
    EXPECT_EQ(read->details.full_name, QStringLiteral("AB"));
    EXPECT_EQ(read->notes[0].description, QStringLiteral("xy"));
}

TEST_F(CaseFileTest, CitationsAreCheckedAgainstTheAnnex) {
    struct Case {
        const char* name;
        std::function<void(annex::Citation&)> change;
        bool outside;
    };
    const std::vector<Case> cases{
        {"the item as the annex states it", [](annex::Citation&) {}, false},
        {"a factor applied by a card", [](annex::Citation& c) {
             c.factor_text = QStringLiteral("× 3 (vùng mặt)");
             c.base_value = QStringLiteral("61");
         }, false},
        {"an invented item", [](annex::Citation& c) {
             c.item_id = QStringLiteral("7.IX.99.9");
             c.code = QStringLiteral("IX.99.9");
             c.text = QStringLiteral("Mục bịa ra");
         }, true},
        {"a real item with other text",
         [](annex::Citation& c) { c.text = korv_test::arm_citation().text; }, true},
        {"a real item with another rate",
         [](annex::Citation& c) { c.rate_text = QStringLiteral("81 - 85"); }, true},
        {"a real item with its rate spaced otherwise",
         [](annex::Citation& c) { c.rate_text = QStringLiteral("61 - 65"); }, true},
        {"a real item under another code",
         [](annex::Citation& c) { c.code = QStringLiteral("III.1.3"); }, true},
        {"a real item in another chapter", [](annex::Citation& c) { c.chapter = 8; }, true},
    };
    for (const Case& c : cases) {
        CaseData data;
        annex::Citation citation = korv_test::annex_arm_citation();
        c.change(citation);
        data.fields[0] = QStringLiteral("63");
        data.citations[0] = citation;
        const files::Result<CaseData> read = case_model::decode_case(case_model::encode_case(data));
        ASSERT_TRUE(read) << c.name;
        ASSERT_TRUE(read->citations[0]) << c.name;
        EXPECT_EQ(read->citations[0]->outside_annex, c.outside) << c.name;
        // Every form of the citation says so before the file's words.
        EXPECT_EQ(annex::citation_full(*read->citations[0]).startsWith(annex::OUTSIDE_ANNEX_MARK),
                  c.outside)
            << c.name;
        EXPECT_EQ(annex::citation_line(*read->citations[0]).startsWith(annex::OUTSIDE_ANNEX_MARK),
                  c.outside)
            << c.name;
    }
}

TEST_F(CaseFileTest, FailedWritesNameTheirCauseInVietnamese) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the causes below are those of a POSIX file system";
#else
    const QString read_only = path("chi-doc.ctt");
    ASSERT_TRUE(write_bytes(read_only, "cũ"));
    ASSERT_TRUE(QFile::setPermissions(read_only, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("thu-muc.ctt")));
    ASSERT_TRUE(QFile::link(path("khong-con.ctt"), path("lien-ket.ctt")));
    struct Case {
        const char* name;
        QString target;
        QString says;
    };
    const std::vector<Case> cases{
        {"a read-only file", read_only, QStringLiteral("tệp chỉ cho đọc")},
        {"a folder", path("thu-muc.ctt"), QStringLiteral("đây là một thư mục")},
        {"a dangling link", path("lien-ket.ctt"), QStringLiteral("trỏ tới tệp không còn tồn tại")},
        {"a missing folder", path("khong-co/vu-viec.ctt"),
         QStringLiteral("thư mục chứa tệp không tồn tại")},
        {"a full disk", QStringLiteral("/dev/full"), QStringLiteral("ổ đĩa đã đầy")},
    };
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "/dev/full is missing";
    for (const Case& c : cases) {
        const files::Status written = case_model::write_case_file(c.target, full_case());
        ASSERT_FALSE(written) << c.name;
        EXPECT_TRUE(written.reason().startsWith(QStringLiteral("Không ghi được tệp \"%1\": ")
                                                    .arg(QFileInfo(c.target).fileName())))
            << c.name << ": " << written.reason().toStdString();
        EXPECT_TRUE(written.reason().contains(c.says))
            << c.name << ": " << written.reason().toStdString();
    }
    // Nothing was changed or left beside them.
    EXPECT_EQ(read_bytes(read_only), QByteArray("cũ"));
    EXPECT_FALSE(QFileInfo(path("lien-ket.ctt")).exists());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot |
                                         QDir::System)
                  .size(),
              3);
    QFile::setPermissions(read_only, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
#endif
}

TEST_F(CaseFileTest, ALinkIsSavedThroughToItsFile) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "QFile::link makes a shortcut on Windows, not a link";
#else
    const QString real = path("that.ctt");
    ASSERT_TRUE(write_bytes(real, "cũ"));
    ASSERT_TRUE(QFile::link(real, path("link.ctt")));
    ASSERT_TRUE(case_model::write_case_file(path("link.ctt"), full_case()).ok());
    EXPECT_TRUE(QFileInfo(path("link.ctt")).isSymLink());
    EXPECT_EQ(case_model::read_case_file(real).value(), full_case());
#endif
}

TEST_F(CaseFileTest, UnreadableFilesNameTheirCauseInVietnamese) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "QFile::link makes a shortcut on Windows, not a link";
#else
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("thu-muc.ctt")));
    ASSERT_TRUE(QFile::link(path("khong-con.ctt"), path("lien-ket.ctt")));
    const std::pair<QString, QString> cases[] = {
        {path("thu-muc.ctt"), files::file_kind_reason(files::FileKind::NotRegular)},
        {path("lien-ket.ctt"), files::file_kind_reason(files::FileKind::Missing)},
        {path("khong-co.ctt"), files::file_kind_reason(files::FileKind::Missing)},
    };
    for (const auto& [file, says] : cases)
        EXPECT_EQ(case_model::read_case_file(file).reason(),
                  QStringLiteral("Không mở được tệp: ") + says)
            << file.toStdString();
#endif
}

TEST_F(CaseFileTest, InterruptedSaveLeavesTheOldFile) {
    const QString file = path("vu-viec.ctt");
    CaseData old_case;
    old_case.fields[0] = QStringLiteral("45");
    ASSERT_TRUE(case_model::write_case_file(file, old_case).ok());
    const QByteArray old_bytes = read_bytes(file);

    bool asked = false;
    const files::Status error = case_model::write_case_file(file, full_case(), [&] {
        asked = true;
        return false;
    });
    EXPECT_TRUE(asked);
    ASSERT_FALSE(error);
    EXPECT_TRUE(error.reason().contains(QStringLiteral("tệp cũ vẫn giữ nguyên")));
    EXPECT_EQ(read_bytes(file), old_bytes);
    // No half-written temporary is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("vu-viec.ctt")});

    const files::Status no_dir =
        case_model::write_case_file(path("khong-co/vu-viec.ctt"), old_case);
    ASSERT_FALSE(no_dir);
    EXPECT_TRUE(no_dir.reason().startsWith(QStringLiteral("Không ghi được tệp \"vu-viec.ctt\": ")));
}

} // namespace
