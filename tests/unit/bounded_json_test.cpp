/*
 * Checks that untrusted JSON is read within limits on size and nesting, and that each way of
 * failing has its own fault. The cases go through read_bounded_json with a byte limit, and a
 * refused text has to leave a null value behind.
 */
#include "web/bounded_json.h"

#include <gtest/gtest.h>

#include <string>

namespace yy {
namespace {

// Puts the number 1 inside the given number of brackets, so nested(2, "[", "]") gives [[1]].
std::string nested(int depth, const std::string& open, const std::string& close) {
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += open;
    }
    text += "1";
    for (int i = 0; i < depth; ++i) {
        text += close;
    }
    return text;
}

struct JsonCase {
    const char* name;
    std::string text;
    JsonFault fault;
};

TEST(BoundedJson, RefusesWhatWouldCostTheStackOrTheMemory) {
    const JsonCase cases[] = {
        {"plain object", R"({"errcode":0,"errmsg":"ok"})", JsonFault::none},
        {"arrays at the deepest nesting", nested(kJsonDeepestNesting, "[", "]"), JsonFault::none},
        {"arrays one deeper", nested(kJsonDeepestNesting + 1, "[", "]"), JsonFault::too_deep},
        {"objects one deeper", nested(kJsonDeepestNesting + 1, R"({"a":)", "}"),
         JsonFault::too_deep},
        {"an answer nested 100 000 deep", R"({"errcode":)" + nested(100000, "[", "]") + "}",
         JsonFault::too_deep},
        {"unclosed nesting 100 000 deep", std::string(100000, '['), JsonFault::too_deep},
        {"not json", "<html>502</html>", JsonFault::malformed},
        {"a number out of range", "[1e999]", JsonFault::out_of_range},
    };
    for (const JsonCase& c : cases) {
        // The limit of 1000000 bytes lies well above the longest case, about 200000 bytes, so the
        // deep ones fail for their depth and not their size.
        const BoundedJson read = read_bounded_json(c.text, 1000000);
        EXPECT_EQ(read.fault, c.fault) << c.name;
        EXPECT_EQ(read.value.is_null(), c.fault != JsonFault::none) << c.name;
    }
    // Valid JSON of 2002 bytes against a limit of 1000: size alone is enough to refuse it.
    EXPECT_EQ(read_bounded_json("[" + std::string(2000, ' ') + "]", 1000).fault,
              JsonFault::too_large);
}

TEST(BoundedJson, SaysWhereMalformedTextBroke) {
    const BoundedJson read = read_bounded_json(R"({"a": 1,, "b": 2})", 1000);
    EXPECT_EQ(read.fault, JsonFault::malformed);
    // Counted from 1: the first comma is byte 8, and the second, where a key should stand, is byte
    // 9.
    EXPECT_EQ(read.byte, 9u);
}

}  // namespace
}  // namespace yy
