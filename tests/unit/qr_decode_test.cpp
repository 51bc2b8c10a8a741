// Every symbol we make must read back, byte for byte, with an independent decoder (zbarimg).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include "qr/png_file.h"
#include "qr/qr_picture.h"
#include "support/command_output.h"
#include "support/temp_dir.h"

namespace yy::qr {
namespace {

// The colours also serve as the defaults of DecodeCase, so they have to stand before it.
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};

struct DecodeCase {
    // Names the PNG file as well as the failure trace, so it may hold only characters that are
    // fine in a file name.
    std::string name;
    std::string text;
    std::string level;
    int side;  // picture width and height in pixels
    int version;
    QrMode mode;
    // Rows that end at the mode get black on white; a row that sets colours gives the background
    // first, in the order make_qr_picture takes them.
    Rgb background = kWhite;
    Rgb module = kBlack;
};

// Walks the alphabet in steps of 7 from index 3, so the digits come as 3, 0, 7, 4, 1 and so on. 7
// shares no factor with the lengths 10, 45 and 32 used here, so every character turns up before
// the pattern repeats. The alphabet must not be empty, because its size is the divisor.
std::string repeat_pattern(std::string_view alphabet, std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        text += alphabet[(i * 7 + 3) % alphabet.size()];
    }
    return text;
}

const std::string kDigits = "0123456789";
const std::string kAlnum = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
// The lower-case letters keep these texts out of alphanumeric mode, and as all characters are
// ASCII the length is also the byte count.
const std::string kBytes = "abcdefghijklmnopqrstuvwxyz<>?!@#";

// The repeat_pattern rows fill their version to the last usable byte: version 7 at L has 156 data
// codewords, less 3 in reserve gives 153. One more byte would need the next version, or at version
// 40 would not fit. The side of 724 gives version 40 whole modules of 4 pixels, as 724 / (177 + 4)
// = 4.
std::vector<DecodeCase> decode_cases() {
    return {
        {"numeric_v1_L", "01234567", "L", 200, 1, QrMode::numeric},
        {"alphanumeric_v1_Q", "HELLO WORLD", "q", 200, 1, QrMode::alphanumeric},
        {"byte_v1_H", "hello", "H", 200, 1, QrMode::byte},
        {"spaces_kept_v1_M", "  HELLO  ", "M", 200, 1, QrMode::alphanumeric},
        {"byte_v2_M", repeat_pattern(kBytes, 25), "M", 200, 2, QrMode::byte},
        {"numeric_v7_H", repeat_pattern(kDigits, 150), "H", 300, 7, QrMode::numeric},
        {"byte_v7_L", repeat_pattern(kBytes, 153), "L", 300, 7, QrMode::byte},
        {"alphanumeric_v10_Q", repeat_pattern(kAlnum, 219), "Q", 400, 10, QrMode::alphanumeric},
        {"byte_v27_M", repeat_pattern(kBytes, 1125), "M", 500, 27, QrMode::byte},
        {"numeric_v40_M", repeat_pattern(kDigits, 5594), "M", 724, 40, QrMode::numeric},
        {"byte_v40_L", repeat_pattern(kBytes, 2953), "L", 724, 40, QrMode::byte},
        {"byte_v40_H", repeat_pattern(kBytes, 1273), "H", 724, 40, QrMode::byte},
        {"chinese_utf8_bytes", "测试", "M", 200, 1, QrMode::byte},
        {"chinese_sentence", "鹰眼速递监控到新的线报：京东满199减100，速度！", "M", 300, 5,
         QrMode::byte},
        {"url", "https://www.zuanke8.com/thread-8123456-1-1.html", "M", 300, 4, QrMode::byte},
        {"window_picture_black_on_white", "https://www.zuanke8.com/forum.php?mod=viewthread", "M",
         300, 4, QrMode::byte},
        {"window_picture_grey_theme", "https://www.kxdao.net/thread-123456-1-1.html", "M", 300, 4,
         QrMode::byte, Rgb{241, 241, 241}, kBlack},
    };
}

class QrDecodeTest : public ::testing::Test {
  protected:
    // The text zbarimg reads from the picture, as raw bytes (no charset guessing).
    std::string decode(const RgbPicture& picture, const std::string& name) {
        // EXPECT is used in here because the ASSERT macros need a function that returns void.
        const std::string path = (dir_ / (name + ".png")).string();
        EXPECT_TRUE(write_png(picture, path));
        const test::CommandOutput read =
            test::run_command({"zbarimg", "--nodbus", "--raw", "-q", "-Sbinary", path});
        EXPECT_EQ(read.exit_code, 0) << name;
        return read.out;
    }

    // A new fixture is built for each test, so the two tests do not share a directory.
    test::TempDir dir_;
};

TEST_F(QrDecodeTest, EverySymbolReadsBackExactly) {
    for (const DecodeCase& c : decode_cases()) {
        SCOPED_TRACE(c.name);
        auto made = make_qr_picture(c.text, c.level, c.side, c.side, c.background, c.module);
        // An error here ends the whole loop, since std::get below would throw on the other
        // alternative.
        ASSERT_TRUE(std::holds_alternative<QrPicture>(made));
        const QrPicture& qr = std::get<QrPicture>(made);
        EXPECT_EQ(qr.version, c.version);
        EXPECT_EQ(qr.mode, c.mode);
        EXPECT_EQ(decode(qr.picture, c.name), c.text);
    }
}

// The dark theme paints light-grey modules on a dark ground, an inverted symbol: it reads
// back once its luminance is turned over.
TEST_F(QrDecodeTest, DarkThemeSymbolIsAnInvertedValidSymbol) {
    const std::string link = "https://www.x6d.com/html/123456.html";
    const Rgb ground{48, 48, 56};
    const Rgb grey{136, 136, 136};
    auto made = make_qr_picture(link, "M", 300, 300, ground, grey);
    ASSERT_TRUE(std::holds_alternative<QrPicture>(made));
    // Refers into `made`, which has to stay alive while the pixels are read.
    const RgbPicture& themed = std::get<QrPicture>(made).picture;
    RgbPicture inverted(themed.width(), themed.height(), kWhite);
    for (int y = 0; y < themed.height(); ++y) {
        for (int x = 0; x < themed.width(); ++x) {
            // The comparison is exact: a pixel in any other shade than the module grey stays
            // white.
            if (themed.pixel(x, y) == grey) {
                inverted.fill_rect(x, y, 1, 1, kBlack);
            }
        }
    }
    EXPECT_EQ(decode(inverted, "dark_theme"), link);
}

}  // namespace
}  // namespace yy::qr
