/*
 * Pins down by example how leading numbers are read, how flags map to 真 and 假, and which blanks
 * are trimmed.
 */
#include "core/text_rules.h"

#include <gtest/gtest.h>

namespace yy {
namespace {

TEST(LeadingInteger, TakesTheNumberATextBeginsWith) {
    EXPECT_EQ(leading_integer("10"), 10);
    EXPECT_EQ(leading_integer("  25秒"), 25);
    EXPECT_EQ(leading_integer("-3"), -3);
    EXPECT_EQ(leading_integer("+7x"), 7);
    EXPECT_EQ(leading_integer(""), 0);
    EXPECT_EQ(leading_integer("abc"), 0);
    // The sign has to touch the digits.
    EXPECT_EQ(leading_integer("- 3"), 0);
    // A number too large for int stops at the largest int instead of wrapping round.
    EXPECT_EQ(leading_integer("99999999999999"), 2147483647);
}

TEST(Flags, OnlyZhenReadsAsYes) {
    EXPECT_TRUE(flag_from_text("真"));
    EXPECT_FALSE(flag_from_text("假"));
    EXPECT_FALSE(flag_from_text("true"));
    EXPECT_FALSE(flag_from_text(" 真"));
    EXPECT_EQ(flag_text(true), "真");
    EXPECT_EQ(flag_text(false), "假");
}

TEST(TrimBlanks, RemovesSpacesAndTabsAtBothEnds) {
    EXPECT_EQ(trim_blanks(" \ta b\t "), "a b");
    EXPECT_EQ(trim_blanks("  "), "");
    EXPECT_EQ(trim_blanks(""), "");
    // Line breaks are not blanks here, so they also shield whatever follows them.
    EXPECT_EQ(trim_blanks("\r\nx"), "\r\nx");
}

}  // namespace
}  // namespace yy
