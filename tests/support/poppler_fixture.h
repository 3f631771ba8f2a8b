#pragma once
// A test that reads PDFs back with poppler-utils (pdftotext, pdfinfo, pdffonts), in a
// folder of its own; skipped where the tools are not installed.

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace test_support {

// What `tool` printed, or nothing when it failed or took more than `timeout_ms`.
inline QString run_tool(const QString& tool, const QStringList& args, int timeout_ms = 30000) {
    QProcess process;
    process.start(tool, args);
    if (!process.waitForFinished(timeout_ms) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

class PopplerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
        pdffonts = QStandardPaths::findExecutable(QStringLiteral("pdffonts"));
        if (pdftotext.isEmpty() || pdfinfo.isEmpty() || pdffonts.isEmpty())
            GTEST_SKIP() << "poppler-utils (scripts/install-deps.sh) is not installed";
        ASSERT_TRUE(dir.isValid());
    }

    QString pdftotext, pdfinfo, pdffonts;
    QTemporaryDir dir;
};

} // namespace test_support
