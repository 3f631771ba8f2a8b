// Searching the items: words in any order, diacritics optional, codes, and the ranking.
#include "annex/search.h"

#include <gtest/gtest.h>

namespace {

annex::Item item(int chapter, const char* code, const char* text,
                 std::vector<annex::PathEntry> path = {}) {
    annex::Item i;
    i.chapter = chapter;
    i.code = QString::fromUtf8(code);
    i.id = QStringLiteral("%1.%2").arg(chapter).arg(i.code);
    i.text = QString::fromUtf8(text);
    i.path = std::move(path);
    return i;
}

annex::PathEntry entry(const char* code, const char* text) {
    return {QString::fromUtf8(code), QString::fromUtf8(text)};
}

// Ids of the hits, "+" marking those found in the item's own text.
QStringList found(const annex::Annex& annex, const QString& query) {
    QStringList ids;
    for (const annex::Hit& h : annex::search(annex, query))
        ids.push_back((h.in_text ? QStringLiteral("+") : QString()) +
                      annex.items()[static_cast<std::size_t>(h.item)].id);
    return ids;
}

QString nfd(const char* text) {
    return QString::fromUtf8(text).normalized(QString::NormalizationForm_D);
}

} // namespace

TEST(Fold, DropsDiacriticsAndCaseInEitherNormalForm) {
    EXPECT_EQ(annex::fold(u"Gãy Thân XƯƠNG Đùi"), QStringLiteral("gay than xuong dui"));
    EXPECT_EQ(annex::fold(nfd("Gãy Thân XƯƠNG Đùi")), QStringLiteral("gay than xuong dui"));
    EXPECT_EQ(annex::fold(u"Tổn thương 1/3 (ổ khớp)"), QStringLiteral("ton thuong 1/3 (o khop)"));
    EXPECT_EQ(annex::lower_nfc(nfd("Gãy ĐÙI")), QStringLiteral("gãy đùi"));
    EXPECT_TRUE(annex::has_diacritics(u"đùi"));
    EXPECT_TRUE(annex::has_diacritics(nfd("gãy")));
    EXPECT_FALSE(annex::has_diacritics(u"Gay"));
}

TEST(Search, RulesOnTheRealAnnex) {
    const annex::Annex& annex = annex::Annex::builtin();
    const struct {
        const char* query;
        const char* must_find; // an id among the hits, or "" for no hits at all
        bool in_text;
    } cases[] = {
        // Words of the row in any order, typed without diacritics.
        {"gay xuong dui", "7.VII.10", true},
        {"dui xuong gay", "7.VII.10", true},
        {"  dui\txuong\u00a0gay, ", "7.VII.10", true},
        {"GAY THAN XUONG DUI", "7.VII.10", true},
        {"Gãy thân xương đùi", "7.VII.10", true},
        // Not a phrase: the row says "Gãy thân xương đùi".
        {"gãy xương đùi", "7.VII.10", true},
        // Words from the path: an item under "Gãy thân xương đùi".
        {"gay xuong dui can lech", "7.VII.10.2", false},
        // A section row is found like any other.
        {"mui xoang", "12.II", true},
        {"Bàn chân và khớp cổ chân", "7.IX", true},
        // Codes: with the chapter, alone, in lower case, with the trailing point.
        {"7 III.1.2", "7.III.1.2", true},
        {"III.1.2", "7.III.1.2", true},
        {"iii.1.2.", "7.III.1.2", true},
        {"12 I.5.2", "12.I.5.2~2", true},
        {"10 XV", "10.XV", true},
        // An eyesight cell by both eyes' vision.
        {"thi luc mot mat 5/10 mat kia duoi 1/20", "10.XV:3-9", true},
        // Wrong diacritics find nothing ("gày" is not "gãy").
        {"gày thân xương đùi", "", false},
        {"xyzzy", "", false},
        {"   ", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        const std::vector<annex::Hit> hits = annex::search(annex, QString::fromUtf8(c.query));
        if (!*c.must_find) {
            EXPECT_TRUE(hits.empty());
            continue;
        }
        const int index = annex.index_of(QString::fromUtf8(c.must_find));
        ASSERT_GE(index, 0);
        const auto hit = std::find_if(hits.begin(), hits.end(),
                                      [&](const annex::Hit& h) { return h.item == index; });
        ASSERT_NE(hit, hits.end());
        EXPECT_EQ(hit->in_text, c.in_text);
    }
}

TEST(Search, CodesFindTheirItemsOnly) {
    const annex::Annex& annex = annex::Annex::builtin();
    EXPECT_EQ(found(annex, QStringLiteral("7 III.1.2")), QStringList{QStringLiteral("+7.III.1.2")});
    EXPECT_EQ(found(annex, QStringLiteral("12 I.5.2")),
              (QStringList{QStringLiteral("+12.I.5.2"), QStringLiteral("+12.I.5.2~2")}));
    // Without a chapter: that code in every chapter that has it, in chapter order.
    const QStringList everywhere = found(annex, QStringLiteral("III.1.2"));
    EXPECT_GT(everywhere.size(), 3);
    for (const QString& id : everywhere)
        EXPECT_TRUE(id.endsWith(QStringLiteral(".III.1.2"))) << id.toStdString();
}

TEST(Search, NfdQueriesAndNfdTextsMatchLikeNfc) {
    const annex::Annex& real = annex::Annex::builtin();
    EXPECT_EQ(found(real, nfd("Gãy thân xương đùi")),
              found(real, QStringLiteral("Gãy thân xương đùi")));
    EXPECT_FALSE(found(real, nfd("Gãy thân xương đùi")).isEmpty());

    const annex::Annex annex({item(1, "I", nfd("Gãy thân xương đùi").toUtf8().constData())});
    EXPECT_EQ(found(annex, QStringLiteral("gãy đùi")), QStringList{QStringLiteral("+1.I")});
    EXPECT_EQ(found(annex, QStringLiteral("gay dui")), QStringList{QStringLiteral("+1.I")});
}

// A word typed without diacritics is matched in the text with them, folded on the way: a
// mark that composes with nothing is skipped inside a word and does not start one, and
// every text of the annex folds alike whether lowered first or not.
TEST(Search, FoldedWordsMatchInTextsKeptWithDiacritics) {
    const annex::Annex annex({item(1, "I", "Gãy x\u0301ương \u0301đùi"),
                              item(1, "II", "Sẹo", {entry("A", "Vùng CỔ\u0308 trước")})});
    struct Case {
        const char* query;
        QStringList ids;
    };
    const Case cases[] = {
        {"xuong", {QStringLiteral("+1.I")}},
        {"uong", {}},
        {"dui", {QStringLiteral("+1.I")}},
        {"gay xuo", {QStringLiteral("+1.I")}},
        {"seo co truoc", {QStringLiteral("1.II")}},
        {"seo co", {QStringLiteral("1.II")}},
        {"o", {}},
        {"cổ̈", {QStringLiteral("1.II")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(found(annex, QString::fromUtf8(c.query)), c.ids) << c.query;

    for (const annex::Item& i : annex::Annex::builtin().items()) {
        EXPECT_EQ(annex::fold(annex::lower_nfc(i.text)), annex::fold(i.text)) << i.id.toStdString();
        for (const annex::PathEntry& p : i.path)
            EXPECT_EQ(annex::fold(annex::lower_nfc(p.text)), annex::fold(p.text));
    }
}

TEST(Search, OwnTextBeforePathThenChapterAndSourceOrder) {
    const annex::Annex annex({
        item(1, "I", "Gãy xương"),
        item(1, "I.1", "Can tốt", {entry("I", "Gãy xương")}),
        item(1, "I.2", "Gãy xương can xấu", {entry("I", "Gãy xương")}),
        item(2, "I", "Đùi"),
        item(2, "I.1", "Gãy xương đùi", {entry("I", "Đùi")}),
        item(2, "I.2", "Mất đoạn", {entry("I", "Đùi"), entry("I.1", "Gãy xương")}),
    });
    // In own text: 1.I, 1.I.2, 2.I.1 (chapter, then source order); through the path only:
    // 1.I.1 and 2.I.2.
    EXPECT_EQ(found(annex, QStringLiteral("xuong gay")),
              (QStringList{"+1.I", "+1.I.2", "+2.I.1", "1.I.1", "2.I.2"}));
    // A word in the text and one in the path: a path-only hit.
    EXPECT_EQ(found(annex, QStringLiteral("dui mat")), QStringList{"2.I.2"});
    // Diacritics typed are kept: "đùi" is not "dụi", "xuong" finds "xương".
    EXPECT_EQ(found(annex, QStringLiteral("dụi")), QStringList{});
    EXPECT_EQ(found(annex, QStringLiteral("đùi gãy")), (QStringList{"+2.I.1", "2.I.2"}));
    // A word matches from the start of a word: what is being typed already finds, the
    // inside of a word does not.
    EXPECT_EQ(found(annex, QStringLiteral("xuo ga")),
              (QStringList{"+1.I", "+1.I.2", "+2.I.1", "1.I.1", "2.I.2"}));
    EXPECT_EQ(found(annex, QStringLiteral("uong")), QStringList{});
    EXPECT_EQ(found(annex, QStringLiteral("ương")), QStringList{});
    // A code that is no item falls back to the words (and here finds none).
    EXPECT_EQ(found(annex, QStringLiteral("I.9")), QStringList{});
    EXPECT_EQ(found(annex, QStringLiteral("2 I.1")), QStringList{"+2.I.1"});
}

TEST(Search, WordsMatchWordsAndOnlyACodeMatchesCodes) {
    const annex::Annex& annex = annex::Annex::builtin();
    const struct {
        const char* query;
        int count;
        const char* first;
    } cases[] = {
        // The facial nerve: not the nerves I to VI under the heading coded VII.4.
        {"dây thần kinh số VII", 4, "1.VII.4.14"},
        // "II" is a word of the fingers' rows, not the start of a code.
        {"ngón II", 47, "+7.VI.2.1.1"},
        // "7" is a word here, found only where a row says 7.
        {"7 gãy", 1, "11.II.1.2.4"},
        // A numeral alone is a word, in either case.
        {"vi", 246, "+1.V.3.12"},
        {"VI", 246, "+1.V.3.12"},
        // With its chapter, a numeral is a code, in either case.
        {"10 XV", 101, "+10.XV"},
        {"10 xv", 101, "+10.XV"},
        {"7 VII", 1, "+7.VII"},
        {"7 vii", 1, "+7.VII"},
        // Hyphens and dashes join words only.
        {"gãy-xương", 164, "+3.II.1"},
        {"gãy–xương", 164, "+3.II.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        const QStringList ids = found(annex, QString::fromUtf8(c.query));
        EXPECT_EQ(ids.size(), c.count);
        ASSERT_FALSE(ids.isEmpty());
        EXPECT_EQ(ids.front(), QString::fromUtf8(c.first));
    }
}

TEST(Search, CaseAndDashesChangeNothing) {
    const annex::Annex& annex = annex::Annex::builtin();
    const std::pair<const char*, const char*> same[] = {
        {"DÂY THẦN KINH SỐ vii", "dây thần kinh số VII"},
        {"10 xv", "10 XV"},
        {"7 vii", "7 VII"},
        {"iii.1.2", "III.1.2"},
        {"gãy-xương đùi", "gãy xương đùi"},
        {"gay - xuong dui.", "gay xuong dui"},
    };
    for (const auto& [a, b] : same) {
        SCOPED_TRACE(a);
        const QStringList expected = found(annex, QString::fromUtf8(b));
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(found(annex, QString::fromUtf8(a)), expected);
    }
}

TEST(Search, HeadingsGiveTheirWordsNotTheirCodes) {
    const annex::Annex annex({
        item(1, "VII", "Dây thần kinh sọ"),
        item(1, "VII.1", "Dây số I", {entry("VII", "Dây thần kinh sọ")}),
        item(1, "VII.7", "Dây số VII", {entry("VII", "Dây thần kinh sọ")}),
    });
    EXPECT_EQ(found(annex, QStringLiteral("day so vii")), QStringList{"+1.VII.7"});
    EXPECT_EQ(found(annex, QStringLiteral("so i than")), QStringList{"1.VII.1"});
    EXPECT_EQ(found(annex, QStringLiteral("vii")), QStringList{"+1.VII.7"});
    EXPECT_EQ(found(annex, QStringLiteral("1 vii")), QStringList{"+1.VII"});
}
