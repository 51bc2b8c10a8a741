#include "web/request_headers.h"

#include <gtest/gtest.h>

#include "web/request_timeouts.h"

namespace yy {
namespace {

constexpr const char* kUserAgent = "User-Agent: Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)";

TEST(DefaultHeaders, AppendedInOrderWhenMissing) {
    EXPECT_EQ(with_default_headers("", "http://h/p", false),
              std::string("\r\nAccept: */*\r\nReferer: http://h/p\r\nAccept-Language: zh-cn\r\n") +
                  kUserAgent);
    EXPECT_EQ(with_default_headers("user-agent: X\r\nACCEPT: a/b", "u", true),
              "user-agent: X\r\nACCEPT: a/b\r\nReferer: u\r\nAccept-Language: zh-cn\r\n"
              "Content-Type: application/x-www-form-urlencoded");
    // "Accept-Language:" does not count as "Accept:".
    EXPECT_EQ(with_default_headers("Accept-Language: en", "u", false),
              std::string("Accept-Language: en\r\nAccept: */*\r\nReferer: u\r\n") + kUserAgent);
}

TEST(NormaliseHeaderNames, CapitalisesEachPartAndDropsLinesWithoutColon) {
    EXPECT_EQ(normalise_header_names("\r\naccept-language: zh-cn\r\nno colon\r\nx-a-b:c: d\r\n"),
              "Accept-Language: zh-cn\r\nX-A-B:c: d");
    EXPECT_EQ(normalise_header_names("cONTENT-tYPE: x"), "CONTENT-TYPE: x");
    EXPECT_EQ(normalise_header_names("a--b: 1"), "A--B: 1");
    EXPECT_EQ(normalise_header_names(""), "");
}

using Fields = std::vector<std::pair<std::string, std::string>>;

Fields fields_of(std::string_view headers) {
    Fields fields;
    for (const HeaderField& f : header_fields(headers)) {
        fields.emplace_back(f.name, f.value);
    }
    return fields;
}

TEST(HeaderFields, OneLineOrManyLines) {
    EXPECT_EQ(fields_of("  X-One :  a: b  "), (Fields{{"X-One", "a: b"}}));
    EXPECT_EQ(fields_of("Connection: keep-alive"), Fields{});
    EXPECT_EQ(fields_of("no colon"), Fields{});
    EXPECT_EQ(
        fields_of("\r\nA: 1\r\n\r\nConnection: keep-alive\r\nconnection: keep-alive\r\n"
                  "Connection: close\r\nB:"),
        (Fields{{"A", "1"}, {"connection", "keep-alive"}, {"Connection", "close"}, {"B", ""}}));
}

TEST(RequestTimeouts, ZeroThreeAndMinusOne) {
    const struct {
        std::optional<int> timeout_s;
        long connect_ms, stall_s;
    } cases[] = {
        {std::nullopt, 15000, 15}, {0, 15000, 15},  {3, 3000, 3},
        {-5, 15000, 15},           {-1, 60000, 30}, {1, 1000, 1},
    };
    for (const auto& c : cases) {
        const RequestTimeouts t = request_timeouts(c.timeout_s);
        EXPECT_EQ(t.connect_ms, c.connect_ms) << c.timeout_s.value_or(999);
        EXPECT_EQ(t.stall_s, c.stall_s) << c.timeout_s.value_or(999);
    }
}

// Four intervals, never shorter than a request's own time-out nor longer than a minute.
TEST(RequestTimeouts, AListPageDeadlineFollowsTheInterval) {
    const std::pair<const char*, int> cases[] = {
        {"1", 15}, {"5", 20}, {"10", 40}, {"15", 60}, {"86400", 60}, {"", 15}, {"x", 15},
    };
    for (const auto& [interval, deadline] : cases) {
        EXPECT_EQ(list_fetch_deadline_s(interval), deadline) << interval;
    }
}

}  // namespace
}  // namespace yy
