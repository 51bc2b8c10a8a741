// yingyan-probe qr: writes the picture and tells what it chose.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/command_output.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class QrProbeTest : public ::testing::Test {
  protected:
    // Each test gets its own fixture and directory, so a picture written by one test cannot be
    // taken for the output of another.
    yy::test::TempDir dir_;
};

TEST_F(QrProbeTest, WritesThePictureAndPrintsItsChoices) {
    const std::string out = (dir_ / "qr.png").string();
    const std::string text(61, 'a');
    const auto probe = yy::test::run_command(
        {YY_PROBE, "qr", text, "--level", "m", "--size", "300", "--out", out});
    EXPECT_EQ(probe.exit_code, 0);
    // The mask number is left open between the two checks. 61 bytes fill version 4 at M, whose 33
    // modules give 300 / 37 = 8 pixels each.
    EXPECT_TRUE(probe.out.starts_with("version 4\nmode byte\nmask ")) << probe.out;
    EXPECT_TRUE(probe.out.ends_with("\nmodule size 8\n")) << probe.out;
    const auto read =
        yy::test::run_command({"zbarimg", "--nodbus", "--raw", "-q", "-Sbinary", out});
    EXPECT_EQ(read.out, text);
}

TEST_F(QrProbeTest, RefusesWhatCannotBeEncodedOrWritten) {
    const std::string out = (dir_ / "qr.png").string();
    // In turn: blank text, unknown level, size too large, option without its value, no output
    // path, and an output path in a directory that was not made.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"qr", "   ", "--out", out},
          std::vector<std::string>{"qr", "abc", "--level", "X", "--out", out},
          std::vector<std::string>{"qr", "abc", "--size", "99999", "--out", out},
          std::vector<std::string>{"qr", "abc", "--size"}, std::vector<std::string>{"qr", "abc"},
          std::vector<std::string>{"qr", "abc", "--out", (dir_ / "no" / "qr.png").string()}}) {
        std::vector<std::string> argv{YY_PROBE};
        argv.insert(argv.end(), args.begin(), args.end());
        // args[1] is the text to encode; every row has at least these two elements.
        EXPECT_EQ(yy::test::run_command(argv).exit_code, 2) << args[1];
    }
    // The first three rows name this path, so a refusal must come without leaving a picture
    // behind.
    EXPECT_FALSE(fs::exists(out));
}

}  // namespace
