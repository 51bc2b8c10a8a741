#include "core/gbk.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

namespace yy {
namespace {

TEST(GbkToUtf8, DecodesGbkAndGb18030) {
    EXPECT_EQ(gbk_to_utf8("\xBE\xA9\xB6\xAB abc"), "京东 abc");
    // A four-byte GB18030 sequence outside GBK: U+20000.
    EXPECT_EQ(gbk_to_utf8("\x95\x32\x82\x36"), "\xF0\xA0\x80\x80");
}

TEST(GbkToUtf8, KeepsTrailBytesInTheAsciiRangeWithTheirCharacter) {
    // 丂 is 81 40 ("@"), 丄 81 41 ("A"); the ASCII around them passes through unchanged.
    EXPECT_EQ(gbk_to_utf8("<\x81\x40\x81\x41>x"), "<丂丄>x");
    EXPECT_EQ(gbk_to_utf8("a\x95\x32\x82\x36\xBE\xA9"
                          "b"),
              "a\xF0\xA0\x80\x80京b");
    // A lead byte before a digit that starts no four-byte sequence: only the lead is replaced.
    EXPECT_EQ(gbk_to_utf8("\x81"
                          "5<b>"),
              "\xEF\xBF\xBD"
              "5<b>");
}

TEST(GbkToUtf8, ReplacesInvalidBytesAndKeepsTheRest) {
    EXPECT_EQ(gbk_to_utf8("a\xFF"
                          "b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(gbk_to_utf8("ab\xBE"), "ab\xEF\xBF\xBD");
    EXPECT_EQ(gbk_to_utf8(std::string_view("a\0b", 3)), std::string("a\0b", 3));
}

// Every two-byte character decodes as iconv's GB18030 decodes it, also between ASCII.
// Runs of Chinese text far longer than any buffer, with four-byte characters and bad bytes
// among them, come out whole and in order.
TEST(GbkToUtf8, LongRunsOfEitherKindComeOutWhole) {
    std::string gbk;
    std::string expected;
    for (int i = 0; i < 500; ++i) {
        gbk += "\xBE\xA9";
        expected += "京";
        if (i % 97 == 0) {
            gbk += "\x95\x32\x82\x36";
            expected += "\xF0\xA0\x80\x80";
        }
        if (i % 131 == 0) {
            gbk += "\xFF";
            expected += "\xEF\xBF\xBD";
        }
    }
    EXPECT_EQ(gbk_to_utf8(gbk + "x" + gbk), expected + "x" + expected);
    const std::string markup(10000, 'a');
    EXPECT_EQ(gbk_to_utf8(gbk + markup + gbk + markup), expected + markup + expected + markup);
}

TEST(GbkToUtf8, EveryTwoByteCharacterAsIconvDecodesIt) {
    iconv_t reference = iconv_open("UTF-8", "GB18030");
    ASSERT_NE(reference, reinterpret_cast<iconv_t>(-1));
    int characters = 0;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            char out[8];
            char* from = in;
            char* to = out;
            std::size_t in_left = 2;
            std::size_t out_left = sizeof out;
            iconv(reference, nullptr, nullptr, nullptr, nullptr);
            if (iconv(reference, &from, &in_left, &to, &out_left) == static_cast<std::size_t>(-1)) {
                continue;
            }
            ++characters;
            const std::string expected = "<" + std::string(out, to) + ">";
            ASSERT_EQ(gbk_to_utf8("<" + std::string(in, 2) + ">"), expected)
                << lead << " " << trail;
        }
    }
    iconv_close(reference);
    EXPECT_GT(characters, 21000);
}

TEST(IsValidUtf8, AcceptsOnlyWellFormedText) {
    EXPECT_TRUE(is_valid_utf8(""));
    EXPECT_TRUE(is_valid_utf8("京东 PLUS \xF0\x9F\x98\x80 0123456789abcdef"));
    EXPECT_FALSE(is_valid_utf8("0123456789abcdef\xC0\xAF"));
    EXPECT_FALSE(is_valid_utf8("\xED\xA0\x80"));
    EXPECT_FALSE(is_valid_utf8("abcdefgh\xE4\xBA"));
}

TEST(ValidUtf8, ReplacesEveryInvalidSequence) {
    EXPECT_EQ(valid_utf8("京东"), "京东");
    EXPECT_EQ(valid_utf8("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");                  // overlong
    EXPECT_EQ(valid_utf8("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // surrogate
    EXPECT_EQ(valid_utf8("x\xE4\xBA"), "x\xEF\xBF\xBD\xEF\xBF\xBD");                // cut off
    EXPECT_EQ(valid_utf8("\xF0\x9F\x98\x80"), "\xF0\x9F\x98\x80");
}

TEST(GbkByteLength, CountsOneForAsciiAndTwoForOthers) {
    EXPECT_EQ(gbk_byte_length(""), 0u);
    EXPECT_EQ(gbk_byte_length("abc"), 3u);
    EXPECT_EQ(gbk_byte_length("京东a"), 5u);
    EXPECT_EQ(gbk_byte_length("\xF0\x9F\x98\x80"), 2u);
}

}  // namespace
}  // namespace yy
