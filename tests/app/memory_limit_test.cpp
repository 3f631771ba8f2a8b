// Every window works within a 600 MiB address space, whatever the number of cores, and a
// search that finds no memory says so: the program is run in a child process under a limit.
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "support/sanitizers.h"

namespace {

// The helper's output, once it exited normally with status 0.
QString run_helper(const QStringList& arguments) {
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral(MEMORY_LIMIT_HELPER), arguments);
    EXPECT_TRUE(child.waitForStarted());
    const bool finished = child.waitForFinished(60000);
    if (!finished) {
        child.kill();
        child.waitForFinished();
    }
    QString output = QString::fromUtf8(child.readAll());
    EXPECT_TRUE(finished) << "hung:\n" << output.toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.endsWith(QStringLiteral("ok\n"))) << output.toStdString();
    return output;
}

TEST(MemoryLimit, EveryWindowOpensWithinSixHundredMebibytes) {
#ifdef KORV_UNDER_ASAN
    GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space: no limit fits";
#endif
    const QString output = run_helper({QStringLiteral("600")});
    EXPECT_FALSE(output.contains(QStringLiteral("message:"))) << output.toStdString();
}

// The limit is put at, then below, the address space the open windows use: the searches
// then find what memory is left inside it, or none. Each either finds or says so in
// Vietnamese; the program goes on either way.
TEST(MemoryLimit, SearchesAtTheEdgeOfTheMemoryFindOrSaySo) {
#ifdef KORV_UNDER_ASAN
    GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space: no limit fits";
#endif
    QStringList again;
    for (const char* headroom : {"0", "-100", "-200"}) {
        SCOPED_TRACE(headroom);
        const QString output = run_helper({QStringLiteral("search"), QLatin1String(headroom)});
        EXPECT_TRUE(output.contains(QStringLiteral("lookup: ")));
        const bool found = !output.contains(QStringLiteral("viewer: 0 hits, 0 in other chapters"));
        const bool told = output.contains(QStringLiteral("told: Không đủ bộ nhớ để tìm kiếm."));
        EXPECT_NE(found, told) << output.toStdString();
        // Nothing but the shortage is told: no chapter is called damaged, nothing in English.
        EXPECT_EQ(output.count(QStringLiteral("told: ")), told ? 1 : 0) << output.toStdString();
        const qsizetype at = output.indexOf(QStringLiteral("again: "));
        ASSERT_GE(at, 0) << output.toStdString();
        again << output.mid(at, output.indexOf(QLatin1Char('\n'), at) - at);
    }
    // Once the memory is back, each finds as much as a search that never ran short.
    EXPECT_FALSE(again.first().startsWith(QStringLiteral("again: 0 hits")));
    EXPECT_EQ(again.count(again.first()), again.size()) << again.join(QLatin1Char('\n')).toStdString();
}

} // namespace
