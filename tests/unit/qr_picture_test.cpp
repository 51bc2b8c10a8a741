/*
 * Checks how a symbol is placed and painted: first the module size and margins from place_symbol,
 * then single pixels, replaced sizes and the error result of make_qr_picture. picture_of unwraps
 * the successful result for the painting tests, with level M and two fixed colours that differ, so
 * one pixel is enough to tell ground from module.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "qr/qr_picture.h"

namespace yy::qr {
namespace {

constexpr Rgb kGround{48, 48, 56};
constexpr Rgb kModule{136, 136, 136};

// Returns a value, so it can only use EXPECT; on an error std::get then throws, which ends the
// test.
QrPicture picture_of(const std::string& text, int width, int height) {
    auto made = make_qr_picture(text, "M", width, height, kGround, kModule);
    EXPECT_TRUE(std::holds_alternative<QrPicture>(made));
    return std::get<QrPicture>(std::move(made));
}

TEST(QrPlacement, WholePixelModulesNeverRoundedUp) {
    struct Case {
        int modules, width, height, module_size, left, top;
    };
    // The size is the smaller side divided by modules + 4, fraction dropped, and each margin is
    // half of what is left. For 21 modules in 400 x 250 that is 250 / 25 = 10, left (400 - 210) /
    // 2 = 95 and top (250 - 210) / 2 = 20. In the last row 100 / 181 gives 0, so the symbol has no
    // extent and both margins are 50.
    for (const Case& c : {Case{21, 300, 300, 12, 24, 24},  // version 1
                          Case{29, 300, 300, 9, 19, 19},   // version 3
                          Case{33, 300, 300, 8, 18, 18},   // version 4
                          Case{37, 300, 300, 7, 20, 20},   // version 5
                          Case{57, 300, 300, 4, 36, 36},   // version 10
                          Case{177, 300, 300, 1, 61, 61},  // version 40
                          Case{21, 400, 250, 10, 95, 20},  // the smaller side decides
                          Case{177, 100, 100, 0, 50, 50}}) {
        SCOPED_TRACE(c.modules);
        const QrPlacement at = place_symbol(c.modules, c.width, c.height);
        EXPECT_EQ(at.module_size, c.module_size);
        EXPECT_EQ(at.left, c.left);
        EXPECT_EQ(at.top, c.top);
    }
}

TEST(QrPicture, PaintsModulesCentredInTheTwoColours) {
    const QrPicture qr = picture_of(std::string(61, 'a'), 300, 300);  // version 4, 33 modules
    ASSERT_EQ(qr.version, 4);
    EXPECT_EQ(qr.module_size, 8);
    EXPECT_EQ(qr.picture.width(), 300);
    EXPECT_EQ(qr.picture.height(), 300);
    // The top-left finder: its dark ring starts at the margin of 18 pixels, then 8-pixel modules.
    EXPECT_EQ(qr.picture.pixel(17, 17), kGround);
    // Pixels 18 to 25 are the first module in both directions; 26 starts the second.
    EXPECT_EQ(qr.picture.pixel(18, 18), kModule);
    EXPECT_EQ(qr.picture.pixel(25, 25), kModule);
    EXPECT_EQ(qr.picture.pixel(26, 26), kGround);               // the light ring of the finder
    // The symbol is 33 x 8 = 264 pixels wide, so 281 is its last column and 282 is already ground.
    EXPECT_EQ(qr.picture.pixel(18 + 33 * 8 - 1, 18), kModule);  // top-right finder's corner
    EXPECT_EQ(qr.picture.pixel(18 + 33 * 8, 18), kGround);      // right margin
    EXPECT_EQ(qr.picture.pixel(299, 299), kGround);
}

TEST(QrPicture, SizesOfZeroOrLessBecomeOneHundred) {
    // Each side is replaced on its own: below, a width of 250 stays while the height of 0 becomes
    // 100.
    const QrPicture both = picture_of("HELLO", 0, -5);
    EXPECT_EQ(both.picture.width(), 100);
    EXPECT_EQ(both.picture.height(), 100);
    EXPECT_EQ(both.module_size, 4);  // 100 / 25
    const QrPicture one = picture_of("HELLO", 250, 0);
    EXPECT_EQ(one.picture.width(), 250);
    EXPECT_EQ(one.picture.height(), 100);
}

TEST(QrPicture, FatalInputPaintsNothing) {
    // An ideographic space followed by an ASCII one, so both kinds must count as blank in the same
    // text.
    const auto made = make_qr_picture("　 ", "M", 300, 300, kGround, kModule);
    ASSERT_TRUE(std::holds_alternative<EncodeError>(made));
    EXPECT_EQ(std::get<EncodeError>(made).message, "没有编码内容");
}

}  // namespace
}  // namespace yy::qr
