/*
 * Checks that a Result or Status holds either success or a reason to show the user, that values
 * can be moved out, and that only marked failures count as missing.
 */
#include "files/result.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Both returns convert to Result by themselves. Zero is refused along with the negatives.
files::Result<int> parse_positive(int n) {
    if (n <= 0)
        return files::fail(QStringLiteral("Số phải lớn hơn 0."));
    return n;
}

TEST(Result, CarriesTheValueOrTheReasonNeverBoth) {
    const auto good = parse_positive(3);
    ASSERT_TRUE(good.ok());
    EXPECT_EQ(good.value(), 3);
    EXPECT_TRUE(good.reason().isEmpty());

    const auto bad = parse_positive(-1);
    EXPECT_FALSE(bad);
    EXPECT_EQ(bad.reason(), QStringLiteral("Số phải lớn hơn 0."));
}

TEST(Result, MovesAValueThatCannotBeCopied) {
    files::Result<std::unique_ptr<int>> r(std::make_unique<int>(7));
    // The move lets value() hand over the pointer; a unique_ptr cannot be copied out.
    std::unique_ptr<int> taken = std::move(r).value();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(*taken, 7);
}

// Only a failure marked so counts as nothing at the path; a value never does.
TEST(Result, MissingOnlyWhenTheFailureSaysSo) {
    const files::Result<int> absent = files::Failure{QStringLiteral("Không tìm thấy file."), true};
    EXPECT_FALSE(absent);
    EXPECT_TRUE(absent.missing());
    EXPECT_EQ(absent.reason(), QStringLiteral("Không tìm thấy file."));
    // A failure made by fail() is not marked missing.
    EXPECT_FALSE(parse_positive(-1).missing());
    EXPECT_FALSE(parse_positive(3).missing());
}

TEST(Status, DoneOrTheReason) {
    // A default Status means success.
    const files::Status done;
    EXPECT_TRUE(done.ok());
    const files::Status refused = files::fail(QStringLiteral("Không ghi được file."));
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.reason(), QStringLiteral("Không ghi được file."));
}

} // namespace
