// Heavy work that runs out of memory becomes a failure with a Vietnamese reason; a save cut
// short that way leaves the old file and nothing beside it.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <new>
#include <stdexcept>

#include <gtest/gtest.h>

#include "files/file_write.h"
#include "files/low_memory.h"

namespace {

using files::HeavyWork;

// Pairs a kind of work with a fragment its reason must contain. The fragment is UTF-8 and is
// converted before the search.
struct Doing {
    HeavyWork work;
    const char* says;
};

TEST(LowMemory, EachWorkIsNamedInTheReason) {
    const Doing table[] = {
        {HeavyWork::OpenWindow, "mở cửa sổ này"},   {HeavyWork::OpenChapter, "mở chương này"},
        {HeavyWork::Search, "tìm kiếm"},            {HeavyWork::ShowPage, "hiển thị trang này"},
        {HeavyWork::Export, "xuất tệp"},            {HeavyWork::Print, "để in."},
        {HeavyWork::SaveCase, "tệp đã lưu trước đó không bị thay đổi"},
    };
    for (const Doing& d : table) {
        // A callable that returns nothing yields a plain Status. The exception is thrown inside
        // the guard, which has to turn it into a failure.
        const files::Status done =
            files::guard_memory(d.work, []() -> void { throw std::bad_alloc(); });
        ASSERT_FALSE(done.ok());
        EXPECT_TRUE(done.reason().startsWith(QStringLiteral("Không đủ bộ nhớ để ")))
            << done.reason().toStdString();
        EXPECT_TRUE(done.reason().contains(QString::fromUtf8(d.says))) << d.says;
        EXPECT_TRUE(done.reason().contains(QStringLiteral("Công việc của bạn vẫn được giữ nguyên")));
        // The guard adds nothing of its own: its reason is exactly what low_memory_reason gives
        // for the same work.
        EXPECT_EQ(done.reason(), files::low_memory_reason(d.work));
    }
}

TEST(LowMemory, WorkThatSucceedsGivesItsResultAndOtherErrorsPassThrough) {
    // A plain return value is wrapped in a Result, here Result<int> holding 42.
    const files::Result<int> value = files::guard_memory(HeavyWork::Search, [] { return 42; });
    ASSERT_TRUE(value.ok());
    EXPECT_EQ(*value, 42);

    // A result of its own is given as it is, failure and reason included.
    const files::Status refused = files::guard_memory(
        HeavyWork::SaveCase, []() -> files::Status { return files::fail(QStringLiteral("đầy")); });
    EXPECT_EQ(refused.reason(), QStringLiteral("đầy"));
    // std::bad_array_new_length derives from std::bad_alloc, so it counts as running out of memory
    // too.
    const files::Result<int> starved = files::guard_memory(
        HeavyWork::Export, []() -> files::Result<int> { throw std::bad_array_new_length(); });
    EXPECT_EQ(starved.reason(), files::low_memory_reason(HeavyWork::Export));

    // Other exceptions must leave the guard unchanged, or an unrelated error would be reported as
    // a lack of memory.
    EXPECT_THROW((void)files::guard_memory(HeavyWork::Search,
                                           []() -> void { throw std::runtime_error("x"); }),
                 std::runtime_error);
}

// A fault point for other work neither throws nor uses up the fault. The first matching one throws
// and clears it, so the second call for Search passes.
TEST(LowMemory, AnArmedFaultFiresOnceAndOnlyForItsWork) {
    files::arm_memory_fault(HeavyWork::Search);
    EXPECT_NO_THROW(files::memory_fault_point(HeavyWork::OpenWindow));
    EXPECT_THROW(files::memory_fault_point(HeavyWork::Search), std::bad_alloc);
    EXPECT_NO_THROW(files::memory_fault_point(HeavyWork::Search));

    files::arm_memory_fault(HeavyWork::Print);
    // Clears a fault that has not fired yet, so that it cannot go off in later work.
    files::disarm_memory_faults();
    EXPECT_NO_THROW(files::memory_fault_point(HeavyWork::Print));
}

TEST(LowMemory, ASaveThatRunsOutOfMemoryLeavesTheOldFileAndNoTemporary) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("vu-viec.ctt"));
    // Puts the old content in place. This has to happen before the fault is armed, or this save
    // would be the one to fail.
    ASSERT_TRUE(files::write_file_atomically(path, QByteArrayLiteral("cu")).ok());

    // The fault goes off inside write_file_atomically, so the guard must be around the whole save
    // to turn it into a reason.
    files::arm_memory_fault(HeavyWork::SaveCase);
    const files::Status saved = files::guard_memory(HeavyWork::SaveCase, [&] {
        return files::write_file_atomically(path, QByteArrayLiteral("moi"));
    });
    EXPECT_EQ(saved.reason(), files::low_memory_reason(HeavyWork::SaveCase));
    {
        // Closed before the next save: Windows renames over no open file.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArrayLiteral("cu"));
    }
    // Hidden and system files are listed as well, so a leftover temporary file shows up even if
    // its name hides it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{QStringLiteral("vu-viec.ctt")});

    // The fault was one allocation: the next save goes through.
    ASSERT_TRUE(files::write_file_atomically(path, QByteArrayLiteral("moi")).ok());
}

} // namespace
