// The committed chapter PDFs, read back with MuPDF: every item on the page the data gives,
// no section row left alone at the foot of a page, continued sections named at the top of
// the page, the eyesight grid whole, and no code broken across lines.
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "annex/annex_data.h"
#include "pdf/pdf_document.h"

using pdf::PdfDocument;
using pdf::PdfHit;

namespace {

// The chapter PDFs, opened once for all the tests.
const PdfDocument& chapter_pdf(int chapter) {
    static std::map<int, std::unique_ptr<PdfDocument>> docs;
    auto& doc = docs[chapter];
    if (!doc) {
        const QDir dir(QStringLiteral(KORV_CHAPTER_PDFS));
        const QStringList names = dir.entryList(
            {QStringLiteral("CHƯƠNG %1 *.pdf").arg(chapter, 2, 10, QLatin1Char('0'))});
        EXPECT_EQ(names.size(), 1) << chapter;
        QFile f(dir.filePath(names.value(0)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        doc = std::make_unique<PdfDocument>(PdfDocument::open(f.readAll()).value());
    }
    return *doc;
}

// The first words of a text's first paragraph: enough to find its row on a page.
QString opening(const QString& text, int words = 6) {
    return text.section(u'\n', 0, 0).simplified().section(u' ', 0, words - 1);
}

// Each page's text as MuPDF extracts it, lines joined by a space, white space collapsed.
const QStringList& page_texts(int chapter) {
    static std::map<int, QStringList> texts;
    QStringList& pages = texts[chapter];
    if (pages.isEmpty()) {
        const PdfDocument& doc = chapter_pdf(chapter);
        for (int p = 0; p < doc.page_count(); ++p) {
            QString text;
            for (const pdf::TextLine& line : doc.page_text(p)) {
                for (const pdf::TextChar& c : line.chars)
                    text += QString::fromUcs4(&c.c, 1);
                text += QLatin1Char(' ');
            }
            pages.push_back(text.simplified());
        }
    }
    return pages;
}

bool on_page(int chapter, int page, const QString& phrase) {
    return page_texts(chapter).value(page - 1).contains(phrase.simplified());
}

bool is_grid_cell(const annex::Item& item) {
    return item.id.contains(u':');
}

} // namespace

TEST(TypesetChapters, EveryItemStartsOnThePageTheDataGives) {
    for (const annex::Item& item : annex::Annex::builtin().items()) {
        if (is_grid_cell(item))
            continue;
        ASSERT_GE(item.page, 1) << item.id.toStdString();
        ASSERT_LE(item.page, chapter_pdf(item.chapter).page_count()) << item.id.toStdString();
        EXPECT_TRUE(on_page(item.chapter, item.page, opening(item.text)))
            << item.id.toStdString() << " not on page " << item.page;
    }
}

TEST(TypesetChapters, NoSectionRowLeftAloneAtTheFootOfAPage) {
    const std::vector<annex::Item>& items = annex::Annex::builtin().items();
    int headings = 0;
    for (std::size_t i = 0; i + 1 < items.size(); ++i) {
        if (!items[i].heading)
            continue;
        ++headings;
        // Its first sub-item follows it on the same page.
        EXPECT_EQ(items[i + 1].page, items[i].page)
            << "chapter " << items[i].chapter << " " << items[i].code.toStdString() << " "
            << items[i].text.toStdString();
    }
    EXPECT_GT(headings, 100);
}

TEST(TypesetChapters, APageThatContinuesASectionNamesItsPath) {
    const std::vector<annex::Item>& items = annex::Annex::builtin().items();
    int continued = 0;
    for (std::size_t i = 1; i < items.size(); ++i) {
        const annex::Item& item = items[i];
        if (item.chapter != items[i - 1].chapter || item.page == items[i - 1].page ||
            item.path.empty() || is_grid_cell(item))
            continue;
        ++continued;
        for (const annex::PathEntry& p : item.path) {
            EXPECT_TRUE(on_page(item.chapter, item.page, opening(p.text, 4)))
                << item.id.toStdString() << " page " << item.page << ": " << p.text.toStdString();
        }
    }
    EXPECT_GT(continued, 20);
}

TEST(TypesetChapters, EyesightGridOnOnePage) {
    const annex::Annex& annex = annex::Annex::builtin();
    const annex::Item* heading = annex.find(u"10.XV");
    ASSERT_NE(heading, nullptr);
    const int page = heading->page;
    for (const annex::Item& item : annex.items()) {
        if (is_grid_cell(item)) {
            EXPECT_EQ(item.page, page) << item.id.toStdString();
        }
    }
    const PdfDocument& doc = chapter_pdf(10);
    // Its heading (the heading's page above) and its last rows, read from that page and no
    // other.
    for (int p = 0; p < doc.page_count(); ++p) {
        for (const char* phrase : {"ST(-)", "dưới 1/20"})
            EXPECT_EQ(!doc.search(p, QString::fromUtf8(phrase)).empty(), p + 1 == page)
                << phrase << " on page " << p + 1;
    }
}

TEST(TypesetChapters, NoCodeBrokenAcrossLines) {
    // Codes as the rows and notes write them: "IV.3.2.", "I.5", "6.5.1.".
    static const QRegularExpression code(
        QStringLiteral("\\b[IVXLC]+\\.(?:\\d+\\.)*\\d+\\.?|\\b\\d+\\.\\d+(?:\\.\\d+)*\\.?"));
    int checked = 0;
    for (int chapter = 1; chapter <= 12; ++chapter) {
        QSet<QString> codes;
        for (const annex::Item& item : annex::Annex::builtin().items()) {
            if (item.chapter != chapter)
                continue;
            QStringList texts = item.notes;
            texts.push_back(item.text);
            for (const QString& t : texts) {
                for (auto m = code.globalMatch(t); m.hasNext();)
                    codes.insert(m.next().captured(0));
            }
        }
        const PdfDocument& doc = chapter_pdf(chapter);
        for (const QString& c : codes) {
            int hits = 0;
            for (int p = 0; p < doc.page_count(); ++p) {
                for (const PdfHit& hit : doc.search(p, c)) {
                    ++hits;
                    EXPECT_EQ(hit.size(), 1u) << "chapter " << chapter << " page " << p + 1
                                              << ": \"" << c.toStdString() << "\" wraps";
                }
            }
            EXPECT_GT(hits, 0) << "chapter " << chapter << ": \"" << c.toStdString()
                               << "\" not found";
            ++checked;
        }
    }
    EXPECT_GT(checked, 20);
}
