/*
 * Compares report::number_words with a table of Vietnamese words for 0 to 100, checks
 * percent_words on one value, and expects an empty string just outside the range. A number is its
 * own index into the table, so the order of the entries is part of the test.
 */
#include "report/number_words.h"

#include <array>

#include <gtest/gtest.h>

namespace {

// Written out by hand, one per number, not generated from rules.
const std::array<const char*, 101> WORDS{
    "không",         "một",           "hai",           "ba",
    "bốn",           "năm",           "sáu",           "bảy",
    "tám",           "chín",          "mười",          "mười một",
    "mười hai",      "mười ba",       "mười bốn",      "mười lăm",
    "mười sáu",      "mười bảy",      "mười tám",      "mười chín",
    "hai mươi",      "hai mươi mốt",  "hai mươi hai",  "hai mươi ba",
    "hai mươi tư",   "hai mươi lăm",  "hai mươi sáu",  "hai mươi bảy",
    "hai mươi tám",  "hai mươi chín", "ba mươi",       "ba mươi mốt",
    "ba mươi hai",   "ba mươi ba",    "ba mươi tư",    "ba mươi lăm",
    "ba mươi sáu",   "ba mươi bảy",   "ba mươi tám",   "ba mươi chín",
    "bốn mươi",      "bốn mươi mốt",  "bốn mươi hai",  "bốn mươi ba",
    "bốn mươi tư",   "bốn mươi lăm",  "bốn mươi sáu",  "bốn mươi bảy",
    "bốn mươi tám",  "bốn mươi chín", "năm mươi",      "năm mươi mốt",
    "năm mươi hai",  "năm mươi ba",   "năm mươi tư",   "năm mươi lăm",
    "năm mươi sáu",  "năm mươi bảy",  "năm mươi tám",  "năm mươi chín",
    "sáu mươi",      "sáu mươi mốt",  "sáu mươi hai",  "sáu mươi ba",
    "sáu mươi tư",   "sáu mươi lăm",  "sáu mươi sáu",  "sáu mươi bảy",
    "sáu mươi tám",  "sáu mươi chín", "bảy mươi",      "bảy mươi mốt",
    "bảy mươi hai",  "bảy mươi ba",   "bảy mươi tư",   "bảy mươi lăm",
    "bảy mươi sáu",  "bảy mươi bảy",  "bảy mươi tám",  "bảy mươi chín",
    "tám mươi",      "tám mươi mốt",  "tám mươi hai",  "tám mươi ba",
    "tám mươi tư",   "tám mươi lăm",  "tám mươi sáu",  "tám mươi bảy",
    "tám mươi tám",  "tám mươi chín", "chín mươi",     "chín mươi mốt",
    "chín mươi hai", "chín mươi ba",  "chín mươi tư",  "chín mươi lăm",
    "chín mươi sáu", "chín mươi bảy", "chín mươi tám", "chín mươi chín",
    "một trăm"};

// The table matters most where the units change form: 1 is "một" in 11 but "mốt" in 21, 4 is "bốn"
// in 14 but "tư" in 24, and 5 turns from "năm" into "lăm" in 15.
TEST(NumberWords, EveryWholePercentFromZeroToHundred) {
    // Both ends are included, hence 101 entries. One left out would shift those after it, and the
    // comparison would fail from that number on.
    for (int n = 0; n <= 100; ++n)
        EXPECT_EQ(report::number_words(n), QString::fromUtf8(WORDS[static_cast<std::size_t>(n)]))
            << n;
    EXPECT_EQ(report::percent_words(83), QStringLiteral("tám mươi ba phần trăm"));
}

TEST(NumberWords, OutsideTheRangeIsEmpty) {
    // -1 and 101 are the nearest values beyond each end, so a bound that is off by one is caught.
    EXPECT_TRUE(report::number_words(-1).isEmpty());
    EXPECT_TRUE(report::number_words(101).isEmpty());
}

} // namespace
