/*
 * Checks that a case written to disk comes back unchanged, that foreign or damaged files are
 * refused with a readable reason, and that a save that fails leaves the previous file alone.
 * full_case() supplies a case full of awkward texts; mutated() encodes it, alters one thing and
 * hands the bytes to the decoder. Tests run in a temporary folder of their own, and the last one
 * points the data folder there as well, so the recovery file of a real user is not touched.
 */
#include "case_model/case_format.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

#include "case_model/recovery.h"
#include "support/data_home.h"
#include "support/sample_citation.h"

namespace {

using case_model::CaseData;

// The arm with a factor and a base value, so that every field of a citation is written.
annex::Citation arm() {
    annex::Citation c = korv_test::arm_citation();
    c.factor_text = QStringLiteral("× 3 (vùng mặt)");
    c.base_value = QStringLiteral("2");
    return c;
}

// Every field holds something a user could type or paste, the odd ones included.
CaseData full_case() {
    // The listed texts fill fields 0 to 10 and the rest get numbers, so field 11 holds "16.5".
    // Among them are a null character, a text direction mark and a text of exactly the permitted
    // length, which must still be accepted.
    CaseData data;
    const QStringList texts{QStringLiteral("63"),
                            QStringLiteral("30%"),
                            QStringLiteral("3O"),
                            QStringLiteral(" 12,5 "),
                            QStringLiteral("1e1"),
                            QStringLiteral("\t\"q\"\\/"),
                            QStringLiteral("e\u0301\u00E9"),
                            QStringLiteral("😀"),
                            QString(QChar(0)),
                            QStringLiteral("\u202E12"),
                            QString(case_model::GRID_FIELD_MAX_CHARS, QLatin1Char('9'))};
    for (int i = 0; i < case_model::FIELD_COUNT; ++i)
        data.fields[i] = i < texts.size() ? texts[i] : QString::number(i * 1.5);
    // The last field is left empty, so an empty text makes the round trip too.
    data.fields[29].clear();
    data.citations[0] = arm();
    data.citations[17] = arm();
    // The second citation differs from the first in its empty factor text, so both forms are
    // written and read.
    data.citations[17]->factor_text.clear();
    data.details.full_name = QStringLiteral("Nguyễn Văn Ất");
    data.details.birth_year = QStringLiteral("1980");
    data.details.sex = QStringLiteral("Nam");
    data.details.decision_number = QStringLiteral("12/QĐ-CSĐT");
    data.details.assessment_date = QStringLiteral("21/12/2026");
    data.details.assessor = QStringLiteral("Trần Thị Bình");
    // Mixes both kinds of line ending; neither may be converted on the way.
    data.details.notes = QStringLiteral("Dòng một\nDòng hai\r\n");
    data.details.on_records = true;
    return data;
}

// A file that can't be read gives a marker instead of nothing, so two failed reads are not taken
// for an empty file, and a comparison with real case bytes fails visibly.
QByteArray read_bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// A short write counts as failure too, so a test doesn't go on with half of its input.
bool write_bytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// QTemporaryDir removes the folder with the fixture. When it could not be created, the ASSERT in
// SetUp() keeps the test body from running.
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
    // Compares encoded bytes, so a change of Unicode form would show: field 6 holds an e with a
    // separate accent next to the single character é, and the two must stay different.
    for (int i = 0; i < case_model::FIELD_COUNT; ++i)
        EXPECT_EQ(read->fields[i].toUtf8(), data.fields[i].toUtf8()) << i;
    EXPECT_EQ(read->citations, data.citations);
    EXPECT_EQ(read->details, data.details);
    // Saving what was opened writes the same bytes again.
    EXPECT_EQ(case_model::encode_case(read.value()), read_bytes(file));
}

// A good file changed in one place.
QByteArray mutated(const std::function<void(QJsonObject&)>& change) {
    // Starts from bytes that the decoder accepts, so a refusal can be put down to the one change
    // made. The result is laid out by Qt and need not match encode_case() byte for byte.
    QJsonObject root = QJsonDocument::fromJson(case_model::encode_case(full_case())).object();
    change(root);
    return QJsonDocument(root).toJson();
}

// Qt's JSON arrays and objects are values: what toArray() and toObject() return is a copy. Each
// level must be stored back into the one above it, or the change is lost.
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

// Each case pairs bytes with a part of the expected message, so a file refused for the wrong
// reason fails as well as one that is accepted.
TEST_F(CaseFileTest, HostileFilesAreRefusedWithTheirReason) {
    const QString not_case = QStringLiteral("không phải tệp vụ việc của Cộng Thương Tích");
    const QString damaged = QStringLiteral("Tệp vụ việc bị hỏng");
    const QString too_long = QStringLiteral("dài hơn ô nhập cho phép");
    QByteArray good = case_model::encode_case(full_case());
    QByteArray bad_utf8 = good;
    // The byte C3 announces a second byte of a character, and 28 can't be one, so the text is
    // invalid UTF-8 while the JSON around it stays whole.
    bad_utf8.replace("Nguy", "N\xC3\x28y");
    // Pads a good case with blanks, which JSON permits after the value, so size is the one thing
    // wrong with it.
    QByteArray over_limit = good;
    over_limit.append(QByteArray(case_model::MAX_FILE_BYTES, ' '));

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
        {"newer format", mutated([](QJsonObject& r) { r[QStringLiteral("version")] = 2; }),
         QStringLiteral("phiên bản mới hơn của chương trình (định dạng 2")},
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
             // Field 0 carries a citation in full_case(), so there is a complete object to copy
             // and spoil in a single key.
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
             // One character above the limit; field 10 of the good case sits exactly on it, so
             // both sides of the boundary are tested.
             set_field(r, 2, "text", QString(case_model::GRID_FIELD_MAX_CHARS + 1, QLatin1Char('1')));
         }),
         too_long},
        {"a detail longer than its field", mutated([](QJsonObject& r) {
             // Details have a limit of their own, FIELD_MAX_CHARS, apart from the one for grid
             // fields.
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
    };
    for (const Case& c : cases) {
        const files::Result<CaseData> decoded = case_model::decode_case(c.bytes);
        EXPECT_FALSE(decoded) << c.name;
        EXPECT_TRUE(decoded.reason().contains(c.says))
            << c.name << ": " << decoded.reason().toStdString();
        // The same refusal comes from the file on disk.
        const QString file = path("hostile.ctt");
        // The same name is used for each case; opening for writing empties the file, so nothing of
        // the previous case remains.
        ASSERT_TRUE(write_bytes(file, c.bytes));
        EXPECT_EQ(case_model::read_case_file(file).reason(), decoded.reason()) << c.name;
    }
    // The unchanged bytes must pass, otherwise the refusals above could come from a fault in the
    // starting case.
    EXPECT_TRUE(case_model::decode_case(good).ok());
    EXPECT_TRUE(case_model::read_case_file(path("missing.ctt"))
                    .reason()
                    .startsWith(QStringLiteral("Không mở được tệp")));
}

TEST_F(CaseFileTest, InterruptedSaveLeavesTheOldFile) {
    const QString file = path("vu-viec.ctt");
    CaseData old_case;
    old_case.fields[0] = QStringLiteral("45");
    ASSERT_TRUE(case_model::write_case_file(file, old_case).ok());
    const QByteArray old_bytes = read_bytes(file);

    bool asked = false;
    // The callback stands in for an interruption: it answers false and the save is given up. The
    // flag proves that it was called, so the unchanged file is not due to an earlier error.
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

    // A save into a folder that doesn't exist fails with a message that names the file without its
    // path.
    const files::Status no_dir =
        case_model::write_case_file(path("khong-co/vu-viec.ctt"), old_case);
    ASSERT_FALSE(no_dir);
    EXPECT_TRUE(no_dir.reason().startsWith(QStringLiteral("Không ghi được tệp \"vu-viec.ctt\": ")));
}

TEST_F(CaseFileTest, RecoveryFileLivesInTheDataFolder) {
    // Must come before any recovery call, since it redirects the data folder for as long as it
    // lives.
    const korv_test::ScopedDataHome data_home(dir.path());
    EXPECT_TRUE(case_model::recovery_file_path().startsWith(dir.path()));
    // The folder is new, so there is nothing to recover yet; after discard_recovery() the answer
    // must be the same.
    EXPECT_FALSE(case_model::read_recovery());
    ASSERT_TRUE(case_model::write_recovery(full_case()).ok());
    EXPECT_EQ(case_model::read_recovery(), full_case());
    case_model::discard_recovery();
    EXPECT_FALSE(case_model::read_recovery());
    // A damaged recovery file offers nothing rather than failing.
    ASSERT_TRUE(write_bytes(case_model::recovery_file_path(), "{ broken"));
    EXPECT_FALSE(case_model::read_recovery());
}

} // namespace
