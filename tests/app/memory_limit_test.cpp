// Every window works within a 600 MiB address space, whatever the number of cores: the
// program is run in a child process under that limit.
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#define KORV_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORV_UNDER_ASAN 1
#endif
#endif

namespace {

TEST(MemoryLimit, EveryWindowOpensWithinSixHundredMebibytes) {
#ifdef KORV_UNDER_ASAN
    GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space: no limit fits";
#endif
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral(MEMORY_LIMIT_HELPER), {QStringLiteral("600")});
    ASSERT_TRUE(child.waitForStarted());
    const bool finished = child.waitForFinished(60000);
    if (!finished) {
        child.kill();
        child.waitForFinished();
    }
    const QString output = QString::fromLocal8Bit(child.readAll());
    ASSERT_TRUE(finished) << "hung:\n" << output.toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("message:"))) << output.toStdString();
    EXPECT_TRUE(output.endsWith(QStringLiteral("ok\n"))) << output.toStdString();
}

} // namespace
