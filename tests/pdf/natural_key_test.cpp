/*
 * Checks the keys that sort names with numbers in them the way a reader expects, and the helpers
 * that take a display name and an extension from a path. A key is a list of pieces in which text
 * and numbers alternate, and two keys are compared piece by piece. Because the first piece is text
 * in both, a number is only ever compared with a number. Each test but one runs a table of cases
 * and prints the failing input.
 */
#include "pdf/natural_key.h"

#include <gtest/gtest.h>

using namespace pdf;

TEST(NaturalKey, SplitsIntoAlternatingLowerCaseTextAndIntegers) {
    struct Case {
        QString text;
        QStringList pieces;
    };
    // A key starts and ends with a text piece, empty if need be, so "22" gives three pieces and an
    // empty string gives one. Numbers stay strings but lose their leading zeros: 01 becomes 1, and
    // 000 becomes a single 0.
    const std::vector<Case> cases = {
        {QString(), {QString()}},
        {QStringLiteral("22"), {QString(), QStringLiteral("22"), QString()}},
        {QStringLiteral("CHƯƠNG 01"), {QStringLiteral("chương "), QStringLiteral("1"), QString()}},
        {QStringLiteral("a000b0c"),
         {QStringLiteral("a"), QStringLiteral("0"), QStringLiteral("b"), QStringLiteral("0"),
          QStringLiteral("c")}},
        {QStringLiteral("Thongtu22/CHƯƠNG 10 CƠ QUAN.pdf"),
         {QStringLiteral("thongtu"), QStringLiteral("22"), QStringLiteral("/chương "),
          QStringLiteral("10"), QStringLiteral(" cơ quan.pdf")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(natural_key(c.text).pieces, c.pieces) << c.text.toStdString();
}

TEST(NaturalKey, OrdersByNumberValueAndLowerCaseText) {
    struct Case {
        const char* a;
        const char* b;
        std::strong_ordering order;
    };
    // Chapter 2 comes before chapter 10 although the character 1 sorts before 2. Names that differ
    // only in letter case or leading zeros compare equal, so equal keys do not mean equal strings.
    const std::vector<Case> cases = {
        {"x/CHƯƠNG 2.pdf", "x/CHƯƠNG 10.pdf", std::strong_ordering::less},
        {"Chuong 3", "chuong 3", std::strong_ordering::equal},
        {"chương 03", "CHƯƠNG 3", std::strong_ordering::equal},
        // Far beyond 64 bits, still by value.
        {"v99999999999999999999999999", "v100000000000000000000000000", std::strong_ordering::less},
        {"v00000000000000000000000000000007", "v8", std::strong_ordering::less},
        {"a", "a1", std::strong_ordering::less}, // the shorter key first
        {"a1", "a1b", std::strong_ordering::less},
        {"1", "a", std::strong_ordering::less}, // an empty text piece comes first
        {"b", "a9", std::strong_ordering::greater},
        {"Ă", "B", std::strong_ordering::greater}, // code points, not a collation
    };
    for (const Case& c : cases) {
        const NaturalKey a = natural_key(QString::fromUtf8(c.a));
        const NaturalKey b = natural_key(QString::fromUtf8(c.b));
        EXPECT_EQ(a <=> b, c.order) << c.a << " vs " << c.b;
        // The 0 of an ordering, neither a pointer nor a bool.
        // cppcheck-suppress compareBoolExpressionWithInt
        // NOLINTNEXTLINE(modernize-use-nullptr)
        EXPECT_EQ(b <=> a, 0 <=> (a <=> b)) << c.a << " vs " << c.b;
    }
}

TEST(NaturalKey, ComparesTextByCodePointsBeyondTheBasicPlane) {
    // U+1F600 is above U+FFFD as a code point, although its UTF-16 units are below.
    const NaturalKey emoji = natural_key(QString::fromUcs4(U"\U0001F600"));
    const NaturalKey replacement = natural_key(QString::fromUcs4(U"\uFFFD"));
    // In UTF-16 the emoji begins with the unit D83D, which is below FFFD, so comparing unit by
    // unit would give the opposite order.
    EXPECT_GT(emoji, replacement);
}

TEST(PathNames, PrettyNameAndExtensionFollowTheDotRule) {
    struct Case {
        QString path;
        QString pretty;
        QString extension;
    };
    // Only the part after the last slash or backslash counts, so the dot in "folder.v2/name"
    // starts no extension. The extension runs from the last dot and keeps its letter case, but
    // needs something other than dots before it: "..pdf" has none, "..a.pdf" has ".pdf". In each
    // row the pretty name and the extension together give back that last part of the path.
    const std::vector<Case> cases = {
        {QStringLiteral("Thongtu22/CHƯƠNG 01 XƯƠNG SỌ VÀ HỆ THẦN KINH.pdf"),
         QStringLiteral("CHƯƠNG 01 XƯƠNG SỌ VÀ HỆ THẦN KINH"), QStringLiteral(".pdf")},
        {QStringLiteral("a.b.pdf"), QStringLiteral("a.b"), QStringLiteral(".pdf")},
        {QStringLiteral("dir\\sub/x y.PDF"), QStringLiteral("x y"), QStringLiteral(".PDF")},
        {QStringLiteral("back\\slash.pdf"), QStringLiteral("slash"), QStringLiteral(".pdf")},
        {QStringLiteral("folder.v2/name"), QStringLiteral("name"), QString()},
        {QStringLiteral("x/.pdf"), QStringLiteral(".pdf"), QString()},
        {QStringLiteral("..pdf"), QStringLiteral("..pdf"), QString()},
        {QStringLiteral("..a.pdf"), QStringLiteral("..a"), QStringLiteral(".pdf")},
        {QStringLiteral("trailing."), QStringLiteral("trailing"), QStringLiteral(".")},
        {QStringLiteral("Thongtu22/"), QString(), QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pretty_name(c.path), c.pretty) << c.path.toStdString();
        EXPECT_EQ(path_extension(c.path), c.extension) << c.path.toStdString();
    }
}
