/*
 * Checks the steps from text to QR symbol one by one, then together through encode_qr. The whole
 * text gets one mode, mode and text give the number of data bytes, that number and the level give
 * the version, and all of them give the codewords. encode_qr returns either a QrSymbol or an
 * EncodeError, and std::get on the wrong one throws and so fails the test. The mask test works on
 * copies of a finished matrix, and the tests share no state, so their order is free.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "qr/qr_capacity.h"
#include "qr/qr_data.h"
#include "qr/qr_encoder.h"
#include "qr/qr_penalty.h"

namespace yy::qr {
namespace {

TEST(QrMode, ChosenFromTheWholeText) {
    // A single character outside a set moves the whole text to the wider mode: "0123a" is all
    // byte, not four digits followed by one byte.
    EXPECT_EQ(choose_mode("HELLO WORLD"), QrMode::alphanumeric);
    EXPECT_EQ(choose_mode("hello world"), QrMode::byte);
    EXPECT_EQ(choose_mode("01234567"), QrMode::numeric);
    EXPECT_EQ(choose_mode("$%*+-./: 09AZ"), QrMode::alphanumeric);
    EXPECT_EQ(choose_mode("0123a"), QrMode::byte);
    EXPECT_EQ(choose_mode("HTTPS://X.CN/A_B"), QrMode::byte);  // "_" is not in the set
    EXPECT_EQ(choose_mode("１２３"), QrMode::byte);            // full-width digits
    EXPECT_EQ(choose_mode("测试"), QrMode::byte);
}

TEST(QrVersion, KeepsThreeBytesInReserve) {
    EXPECT_EQ(choose_version(61, QrLevel::M), 4);
    EXPECT_EQ(choose_version(62, QrLevel::M), 5);
    // Version 40 at M holds 2334 data codewords; less the reserve of 3, 2331 bytes still fit and
    // 2332 find no version.
    EXPECT_EQ(choose_version(2331, QrLevel::M), 40);
    EXPECT_EQ(choose_version(2332, QrLevel::M), std::nullopt);

    // The same border seen through encode_qr, where each "a" is one data byte.
    const std::string bytes61(61, 'a');
    const auto symbol61 = std::get<QrSymbol>(encode_qr(bytes61, "M"));
    EXPECT_EQ(symbol61.version, 4);
    EXPECT_EQ(std::get<QrSymbol>(encode_qr(bytes61 + "a", "M")).version, 5);
}

TEST(QrVersion, DataBytesOfEachMode) {
    // Bits are rounded up to whole bytes: 27 bits make 4 and 61 bits make 8. Mode and count bits
    // are left out; the three bytes in reserve cover them, at most 4 + 16 bits in byte mode.
    EXPECT_EQ(data_byte_count(QrMode::numeric, "01234567"), 4);          // 10 + 10 + 7 bits
    EXPECT_EQ(data_byte_count(QrMode::alphanumeric, "HELLO WORLD"), 8);  // 5 x 11 + 6 bits
    EXPECT_EQ(data_byte_count(QrMode::byte, "测试"), 6);
}

// Data codewords of the standard's capacity table, for every level at the versions we decode.
TEST(QrCapacity, DataCodewordsMatchTheStandard) {
    struct Row {
        int version;
        int l, m, q, h;
    };
    for (const Row& r : {Row{1, 19, 16, 13, 9}, Row{2, 34, 28, 22, 16}, Row{7, 156, 124, 88, 66},
                         Row{10, 274, 216, 154, 122}, Row{27, 1468, 1128, 808, 628},
                         Row{40, 2956, 2334, 1666, 1276}}) {
        SCOPED_TRACE(r.version);
        EXPECT_EQ(data_codewords(r.version, QrLevel::L), r.l);
        EXPECT_EQ(data_codewords(r.version, QrLevel::M), r.m);
        EXPECT_EQ(data_codewords(r.version, QrLevel::Q), r.q);
        EXPECT_EQ(data_codewords(r.version, QrLevel::H), r.h);
    }
}

TEST(QrData, ChineseIsSixUtf8BytesWithoutEci) {
    // 4 mode bits, 8 count bits and 48 text bits make 60; the 4 terminator bits bring that to 64,
    // so codewords 0 to 7 are full. The other 8 of the 16 are padding that alternates between 0xEC
    // and 0x11.
    const auto codewords = build_data_codewords(QrMode::byte, "测试", 1, QrLevel::M);
    ASSERT_EQ(codewords.size(), 16U);
    EXPECT_EQ(codewords[0], 0x40);  // byte mode 0100, count high nibble 0000 (no ECI 0111)
    EXPECT_EQ(codewords[1], 0x6E);  // count low nibble 0110, then the first byte's 0xE6 ...
    EXPECT_EQ(codewords[7], 0x50);  // ... last byte 0x95 ends, terminator and padding bits
    EXPECT_EQ(codewords[8], 0xEC);
    EXPECT_EQ(codewords[9], 0x11);
}

TEST(QrEncode, EncodeErrorsInTheirOrder) {
    // Blank text is reported before a bad level, which the row with blanks and level "X" shows.
    // Ideographic spaces count as blank too.
    const EncodeError nothing{"二维码模块", "编码()", "没有编码内容"};
    const EncodeError bad_level{"二维码模块", "创建二维码()", "容错等级必须为L、M、Q、H四个之一。"};
    // The last two rows are one byte over the limit: 2334 - 3 = 2331 at M and 1276 - 3 = 1273 at
    // H.
    const EncodeError too_long{"编码类", "初始化二维码", ""};
    struct Case {
        std::string text;
        std::string level;
        EncodeError expected;
    };
    for (const Case& c :
         {Case{"", "M", nothing}, Case{"   ", "M", nothing}, Case{"　　", "M", nothing},
          Case{" 　 ", "X", nothing}, Case{"a", "X", bad_level}, Case{"a", "", bad_level},
          Case{"a", "MM", bad_level}, Case{std::string(2332, 'a'), "M", too_long},
          Case{std::string(1274, 'a'), "h", too_long}}) {
        // Cut to 8 bytes so that the rows of thousands of letters keep the trace readable.
        SCOPED_TRACE(c.text.substr(0, 8) + "/" + c.level);
        const auto result = encode_qr(c.text, c.level);
        ASSERT_TRUE(std::holds_alternative<EncodeError>(result));
        EXPECT_EQ(std::get<EncodeError>(result), c.expected);
    }
}

TEST(QrEncode, LevelLetterCaseIsIgnored) {
    for (const char* level : {"l", "m", "q", "h"}) {
        EXPECT_TRUE(std::holds_alternative<QrSymbol>(encode_qr("HELLO", level))) << level;
    }
    // 2331 bytes fit version 40 at M and at the roomier L, so an "m" taken for Q or H would fail
    // here.
    EXPECT_TRUE(std::holds_alternative<QrSymbol>(encode_qr(std::string(2331, 'a'), "m")));
}

TEST(QrFatal, TitleAndThreeLines) {
    EXPECT_EQ(error_title(), "程序运行异常提示");
    // The method line puts "()" after whatever name it is given, so a name that already ends in
    // "()" shows the pair twice. An empty message still keeps its label.
    EXPECT_EQ(error_text({"二维码模块", "编码()", "没有编码内容"}),
              "异常来源：[二维码模块]\r\n方法名称：编码()()\r\n异常信息：没有编码内容");
    EXPECT_EQ(error_text({"编码类", "初始化二维码", ""}),
              "异常来源：[编码类]\r\n方法名称：初始化二维码()\r\n异常信息：");
}

// Re-scores every mask on the same data: the chosen one scores lowest, the lower number on a
// tie.
TEST(QrMask, LowestPenaltyWins) {
    for (const char* text : {"HELLO WORLD", "https://www.zuanke8.com/thread-1-1-1.html", "0"}) {
        SCOPED_TRACE(text);
        const auto symbol = std::get<QrSymbol>(encode_qr(text, "M"));
        long chosen_score = penalty_score(symbol.modules);
        for (int mask = 0; mask < 8; ++mask) {
            QrMatrix other = symbol.modules;
            // Masking is an exclusive or, so applying the same mask again restores the unmasked
            // data.
            other.apply_mask(symbol.mask);  // undo
            other.apply_mask(mask);
            // The format bits carry the mask number and count in the penalty, so they must be
            // redrawn before scoring.
            other.draw_format(QrLevel::M, mask);
            const long score = penalty_score(other);
            // A lower mask with an equal score would have won the tie, so it has to be strictly
            // worse. The chosen mask itself comes out equal and passes the other branch.
            if (mask < symbol.mask) {
                EXPECT_GT(score, chosen_score) << mask;
            } else {
                EXPECT_GE(score, chosen_score) << mask;
            }
        }
    }
}

TEST(QrMatrix, AlignmentPositions) {
    EXPECT_TRUE(alignment_positions(1).empty());
    EXPECT_EQ(alignment_positions(2), (std::vector<int>{6, 18}));
    EXPECT_EQ(alignment_positions(7), (std::vector<int>{6, 22, 38}));
    // Version 32 is the odd one: 132 / 5 = 26.4 rounded up to an even step would be 28, but the
    // standard steps back from 138 by 26 and leaves 28 for the first gap.
    EXPECT_EQ(alignment_positions(32), (std::vector<int>{6, 34, 60, 86, 112, 138}));
    EXPECT_EQ(alignment_positions(40), (std::vector<int>{6, 30, 58, 86, 114, 142, 170}));
}

}  // namespace
}  // namespace yy::qr
