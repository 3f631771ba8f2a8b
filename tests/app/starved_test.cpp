// The program keeps responding when no new thread can be created: the burn chart card
// and the chapter viewer are run in a child process under an address-space limit.
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/sanitizers.h"

namespace {

TEST(ThreadStarved, BurnChartAndViewerStillDraw) {
#ifdef KORV_UNDER_ASAN
    GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space: no limit fits";
#endif
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Large enough that Qt would split its conversion and drawing across threads.
    QImage chart(1200, 900, QImage::Format_RGB32);
    QPainter p(&chart);
    for (int y = 0; y < chart.height(); y += 30)
        p.fillRect(0, y, chart.width(), 15, QColor::fromHsv((y / 30) * 12 % 360, 200, 220));
    p.end();
    const QString bong = QDir(dir.path()).filePath(QStringLiteral("bong.png"));
    ASSERT_TRUE(chart.save(bong, "PNG"));

    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral(STARVED_HELPER), {bong, QStringLiteral("384")});
    ASSERT_TRUE(child.waitForStarted());
    const bool finished = child.waitForFinished(30000);
    if (!finished) {
        child.kill();
        child.waitForFinished();
    }
    const QString output = QString::fromLocal8Bit(child.readAll());
    ASSERT_TRUE(finished) << "hung:\n" << output.toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("threads refused"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("chapter page drawn"))) << output.toStdString();
    EXPECT_TRUE(output.endsWith(QStringLiteral("ok\n"))) << output.toStdString();
}

} // namespace
