// The build-time reader of the chapter sources: rates, codes, the rows it refuses (naming
// their line), and the tool stopping the build on such a row.
#include "tools/annex_data/annex_source.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>

#include <gtest/gtest.h>

namespace {

// A chapter in the sources' form, with a page for every line.
const char* const CHAPTER = "### Chương 3. TỶ LỆ\n"            // 1
                            "\n"                               // 2
                            "Nguyên tắc: một.\n"               // 3
                            "\n"                               // 4
                            "| Mục | Tổn thương | Tỷ lệ % |\n" // 5
                            "| --- | --- | --- |\n"            // 6
                            "| I. | Xương ức |  |\n"           // 7
                            "| 1. | Gãy<br>can xấu | 2,5 |\n"  // 8
                            "| 2 | Mất đoạn | 21 -25 |\n";     // 9

annex_data::PageMap every_line_on(int page) {
    annex_data::PageMap pages;
    for (int line = 1; line <= 40; ++line)
        pages.insert(line, page);
    return pages;
}

QString with_row(const char* row) {
    return QString::fromUtf8(CHAPTER) + QString::fromUtf8(row) + QLatin1Char('\n');
}

} // namespace

TEST(AnnexSource, RatesAsWritten) {
    // A single number gives min equal to max; two numbers may be joined by a hyphen or an en dash,
    // with or without spaces. The comma is the decimal sign, so "2,5" reads as 2.5 while "2.5" is
    // refused. An empty cell is accepted and means no rate, and a range that runs downwards is
    // refused.
    const struct {
        const char* cell;
        double min, max; // NaN: no rate
        bool ok;
    } cases[] = {
        {"61 - 65", 61, 65, true},
        {"21 -25", 21, 25, true},
        {"8- 10", 8, 10, true},
        {"6-10", 6, 10, true},
        {"26 – 30", 26, 30, true},
        {"41", 41, 41, true},
        {"2,5", 2.5, 2.5, true},
        {"0,5 - 1", 0.5, 1, true},
        {"", std::nan(""), std::nan(""), true},
        {"10 - 5", 0, 0, false},
        {"5%", 0, 0, false},
        {"khoảng 5", 0, 0, false},
        {"2.5", 0, 0, false},
        // Percentages of the body: a misprinted bound above 100 is not read.
        {"100", 100, 100, true},
        {"61 -165", 0, 0, false},
        {"101", 0, 0, false},
        {"99999999999999999999999999", 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        // Start from values no cell gives, so an accepted cell passes only if parse_rate really
        // wrote both bounds.
        double min = -1, max = -1;
        EXPECT_EQ(annex_data::parse_rate(QString::fromUtf8(c.cell), &min, &max), c.ok);
        // The zeros in the refused cases are fillers; what a refused cell leaves in min and max is
        // not part of the contract tested here.
        if (!c.ok)
            continue;
        // NaN compares unequal even to itself, so EXPECT_EQ could not confirm a missing rate.
        if (std::isnan(c.min)) {
            EXPECT_TRUE(std::isnan(min) && std::isnan(max));
        } else {
            EXPECT_EQ(min, c.min);
            EXPECT_EQ(max, c.max);
        }
    }
}

// The section's code and the row's number are joined by one point, after trailing points and stray
// spaces are dropped: "VI." with "8.1. 1." gives VI.8.1.1. An empty number leaves the section's
// code alone.
TEST(AnnexSource, FullCodesWithoutTrailingPointsOrSpaces) {
    EXPECT_EQ(annex_data::full_code("III.", ""), QStringLiteral("III"));
    EXPECT_EQ(annex_data::full_code("III", ""), QStringLiteral("III"));
    EXPECT_EQ(annex_data::full_code("III.", "1.2."), QStringLiteral("III.1.2"));
    EXPECT_EQ(annex_data::full_code("VI.", "8.1. 1."), QStringLiteral("VI.8.1.1"));
    EXPECT_EQ(annex_data::full_code("VIII.", "2.2 ."), QStringLiteral("VIII.2.2"));
    EXPECT_EQ(annex_data::full_code("I.", "1"), QStringLiteral("I.1"));
}

TEST(AnnexSource, ReadsRowsWithTheirPagesPrinciplesAndLineBreaks) {
    annex_data::PageMap pages = every_line_on(1);
    pages.insert(9, 2);
    const QJsonArray items = annex_data::read_chapter(3, QString::fromUtf8(CHAPTER), pages);
    ASSERT_EQ(items.size(), 3);
    const QJsonObject second = items[1].toObject();
    // Built from the chapter, the open section and the row's number: 3, "I." and "1." give 3.I.1.
    // The number comes without its point, and the code checked below is the same without the
    // chapter.
    EXPECT_EQ(second.value("id").toString(), QStringLiteral("3.I.1"));
    EXPECT_EQ(second.value("text").toString(), QStringLiteral("Gãy\ncan xấu"));
    EXPECT_EQ(second.value("rate_min").toDouble(), 2.5);
    EXPECT_EQ(second.value("line").toInt(), 8);
    EXPECT_EQ(second.value("notes").toArray().last().toString(),
              QStringLiteral("Nguyên tắc: một."));
    const QJsonObject third = items[2].toObject();
    EXPECT_EQ(third.value("code").toString(), QStringLiteral("I.2"));
    EXPECT_EQ(third.value("page").toInt(), 2);
    // The section row has an empty rate cell: its rate is stored as null, not 0, and it is marked
    // as a heading.
    EXPECT_TRUE(items[0].toObject().value("rate_min").isNull());
    EXPECT_TRUE(items[0].toObject().value("heading").toBool());
}

TEST(AnnexSource, RowsItCannotReadAreNamedByLine) {
    const struct {
        const char* row;
        const char* why;
    } cases[] = {
        {"| 3. | Vỡ | 5 đến 7 |", "cannot read the rate"},
        {"| 3. | Vỡ | 7 - 5 |", "cannot read the rate"},
        {"| a) | Vỡ | 5 |", "cannot read the item number"},
        {"| 3. | Vỡ |", "cells"},
        {"| 3. |  | 5 |", "a row without text"},
        {"|  |  |  |", "an empty row"},
        // After "2", a "1.1." would be cited under I.2 though its number says I.1.
        {"| 1.1. | Vỡ | 5 |", "is not in its group I.2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        try {
            annex_data::read_chapter(3, with_row(c.row), every_line_on(1));
            ADD_FAILURE() << "read without complaint";
        } catch (const annex_data::SourceError& e) {
            // The line is that of the offending row, counted from 1 in the whole chapter text, not
            // within the table.
            EXPECT_EQ(e.line(), 10);
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.why))) << e.what();
        }
    }
    // A row the typesetter placed on no page.
    annex_data::PageMap pages = every_line_on(1);
    pages.remove(9);
    try {
        annex_data::read_chapter(3, QString::fromUtf8(CHAPTER), pages);
        ADD_FAILURE() << "read without a page";
    } catch (const annex_data::SourceError& e) {
        EXPECT_EQ(e.line(), 9);
    }
    // A table of no rows would give a chapter without items.
    try {
        annex_data::read_chapter(
            3, QStringLiteral("Nguyên tắc.\n| Mục | Tổn thương | Tỷ lệ % |\n| --- | --- | --- |\n"),
            every_line_on(1));
        ADD_FAILURE() << "read a table without rows";
    } catch (const annex_data::SourceError& e) {
        // The error points at the table's header line, since there is no row to name.
        EXPECT_EQ(e.line(), 2);
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(u"without rows")) << e.what();
    }
}

TEST(AnnexSource, ToolStopsTheBuildNamingTheFileAndLine) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir sources(QStringLiteral(KORV_CHAPTER_SOURCES));
    QString pages = QStringLiteral("# chapter, line, page\n");
    // All twelve chapters are copied to the temporary directory, and just the third is altered on
    // the way, so the real sources are left untouched.
    for (int n = 1; n <= 12; ++n) {
        const QString name = QStringLiteral("chuong-%1.md").arg(n, 2, 10, QLatin1Char('0'));
        QFile in(sources.filePath(name));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(in.readAll());
        // Counts the newlines plus two, so that even an unterminated last line has a page. Were a
        // page missing, the tool could stop for that instead of for the spoilt rate.
        const int lines = static_cast<int>(text.count(u'\n')) + 2;
        if (n == 3) // the row of line 7, "| 2. | Tổn thương xương ức biến dạng …", spoilt
            text.replace(QStringLiteral("biến dạng lồng ngực | 11 - 15 |"),
                         QStringLiteral("biến dạng lồng ngực | 11 đến 15 |"));
        QFile out(QDir(dir.path()).filePath(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.toUtf8());
        for (int line = 1; line <= lines; ++line)
            pages += QStringLiteral("%1\t%2\t1\n").arg(n).arg(line);
    }
    QFile map(QDir(dir.path()).filePath("row-pages.tsv"));
    ASSERT_TRUE(map.open(QIODevice::WriteOnly));
    map.write(pages.toUtf8());
    // The map stays in scope while the tool runs, so it has to be closed here for its buffered
    // text to reach the disk. The chapter copies are closed by their destructors at the end of
    // each pass.
    map.close();

    QProcess tool;
    tool.start(QStringLiteral(KORV_ANNEX_DATA_TOOL),
               {dir.path(), map.fileName(), QDir(dir.path()).filePath("annex.json"),
                QDir(dir.path()).filePath("annex.bin")});
    // False on a timeout and also when the tool could not be started, so the exit code is looked
    // at only after a real run.
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 1);
    const QString err = QString::fromUtf8(tool.readAllStandardError());
    // The message has the file:line: error: form and quotes the cell as it was written.
    EXPECT_TRUE(
        err.contains(QStringLiteral("chuong-03.md:7: error: cannot read the rate \"11 đến 15\"")))
        << err.toStdString();
    // A refused row must leave no annex.json behind that a later build step could take for a
    // finished one.
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath("annex.json")));
}
