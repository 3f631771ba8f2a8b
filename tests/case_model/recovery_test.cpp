#include "case_model/recovery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

#include "case_model/case_format.h"
#include "support/annex_citation.h"
#include "support/data_home.h"

namespace {

using case_model::CaseData;
using case_model::RecoverySession;

CaseData case_of(const QString& name, const QStringList& values) {
    CaseData data;
    for (qsizetype i = 0; i < values.size(); ++i)
        data.fields[i] = values[i];
    data.citations[0] = korv_test::annex_arm_citation();
    data.details.full_name = name;
    return data;
}

QStringList recovery_files() {
    return QDir(case_model::recovery_folder())
        .entryList({QStringLiteral("*.ctt")}, QDir::Files | QDir::Hidden);
}

// Each test has its own data folder.
class RecoveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        data_home = std::make_unique<korv_test::ScopedDataHome>(dir.path());
    }
    void TearDown() override { data_home.reset(); }

    QTemporaryDir dir;
    std::unique_ptr<korv_test::ScopedDataHome> data_home;
};

TEST_F(RecoveryTest, EachCopyWritesItsOwnFileInTheDataFolder) {
    RecoverySession first;
    RecoverySession second;
    EXPECT_TRUE(first.holds_lock());
    EXPECT_TRUE(second.holds_lock());
    EXPECT_TRUE(first.file_path().startsWith(dir.path()));
    EXPECT_NE(first.file_path(), second.file_path());
    ASSERT_TRUE(first.write(case_of(QStringLiteral("Ất"), {"63"}), QString()).ok());
    ASSERT_TRUE(second.write(case_of(QStringLiteral("Bình"), {"20", "10"}), QString()).ok());
    EXPECT_EQ(recovery_files().size(), 2);

    // Neither copy offers the other's live work, however long it has run.
    EXPECT_TRUE(first.left_behind().empty());
    EXPECT_TRUE(second.left_behind().empty());
    // A save in one removes only its own file.
    second.discard();
    EXPECT_TRUE(QFile::exists(first.file_path()));
    EXPECT_FALSE(QFile::exists(second.file_path()));
}

TEST_F(RecoveryTest, TheWorkOfEveryEndedCopyIsOfferedWithWhatNamesIt) {
    const CaseData a = case_of(QStringLiteral("Nguyễn Văn Ất"), {"63", "", "3O"});
    const CaseData b = case_of(QString(), {"20", "10", "5"});
    const QString b_path = dir.filePath(QStringLiteral("vu-viec-b.ctt"));
    auto first = std::make_unique<RecoverySession>();
    auto second = std::make_unique<RecoverySession>();
    ASSERT_TRUE(first->write(a, QString()).ok());
    ASSERT_TRUE(second->write(b, b_path).ok());
    // Both end without closing: their locks go with them, their files stay.
    first.reset();
    second.reset();

    RecoverySession next;
    std::vector<case_model::LeftWork> left = next.left_behind();
    ASSERT_EQ(left.size(), 2U);
    if (left[0].data != a)
        std::swap(left[0], left[1]);
    EXPECT_EQ(left[0].data, a);
    EXPECT_EQ(left[0].name(), QStringLiteral("Nguyễn Văn Ất"));
    EXPECT_EQ(left[0].injuries, 2);
    EXPECT_TRUE(left[0].case_path.isEmpty());
    EXPECT_EQ(left[1].data, b);
    EXPECT_EQ(left[1].case_path, b_path);
    EXPECT_EQ(left[1].name(), QStringLiteral("vu-viec-b.ctt"));
    EXPECT_EQ(left[1].injuries, 3);
    for (const auto& work : left)
        EXPECT_LE(std::abs(work.changed.secsTo(QDateTime::currentDateTime())), 60) << work.file.toStdString();

    // While this copy holds them, a third copy does not offer them too.
    RecoverySession third;
    EXPECT_TRUE(third.left_behind().empty());
    // Dropped, the one goes; released, the other is offered again.
    next.remove_left(left[0]);
    next.release_left();
    const std::vector<case_model::LeftWork> again = third.left_behind();
    ASSERT_EQ(again.size(), 1U);
    EXPECT_EQ(again[0].data, b);
}

#ifndef Q_OS_WIN
// The lock of a copy that is another process: a real lock file, its process id changed to
// that of `process` (running, or ended).
void hand_lock_to(const QString& recovery_file, const QProcess& process) {
    QFile lock(recovery_file + QStringLiteral(".lock"));
    ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = lock.readAll().split('\n');
    lock.close();
    ASSERT_GE(lines.size(), 3);
    lines[0] = QByteArray::number(process.processId());
    lines[1] = "sleep"; // the name of the program holding it
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
    lock.write(lines.join('\n'));
}

TEST_F(RecoveryTest, AnotherProcessHoldsItsWorkUntilItEnds) {
    QProcess copy;
    copy.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(copy.waitForStarted());
    QString file;
    {
        RecoverySession other;
        ASSERT_TRUE(other.write(case_of(QStringLiteral("Ất"), {"63"}), QString()).ok());
        file = other.file_path();
        // Left as a copy in another process leaves it: the lock file stays, held by it.
        hand_lock_to(file, copy);
        QFile::copy(file + QStringLiteral(".lock"), file + QStringLiteral(".keep"));
    }
    QFile::rename(file + QStringLiteral(".keep"), file + QStringLiteral(".lock"));
    RecoverySession next;
    EXPECT_TRUE(next.left_behind().empty());
    EXPECT_TRUE(QFile::exists(file));
    // Killed, its work is offered.
    copy.kill();
    ASSERT_TRUE(copy.waitForFinished());
    const std::vector<case_model::LeftWork> left = next.left_behind();
    ASSERT_EQ(left.size(), 1U);
    EXPECT_EQ(left[0].file, file);
    EXPECT_EQ(left[0].name(), QStringLiteral("Ất"));
}
#endif

TEST_F(RecoveryTest, ADamagedFileOffersNothing) {
    ASSERT_TRUE(QDir().mkpath(case_model::recovery_folder()));
    QFile broken(case_model::recovery_folder() + QStringLiteral("/recovery-hong.ctt"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{ broken");
    broken.close();
    RecoverySession next;
    EXPECT_TRUE(next.left_behind().empty());
    EXPECT_FALSE(broken.exists());
}

} // namespace
