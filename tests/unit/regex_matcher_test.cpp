/*
 * Pins down how RegexMatcher searches, counts and replaces. execute() compiles a pattern, runs it
 * over a subject and stores the matches, which match_text, group_text and replace then read;
 * visit_matches hands each match to a callback and stores none. Matches and groups count from 1
 * and positions are byte offsets. A false result means a bad pattern, while a search without a hit
 * succeeds with a count of 0. Many tests reuse one matcher on purpose, because a new run must
 * replace what the last one left.
 */
#include "web/regex_matcher.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "web/decode_page.h"

namespace yy {
namespace {

// Collects whole matches only. A bad pattern is reported by EXPECT and gives an empty list, as
// does a pattern that finds nothing.
std::vector<std::string> all_matches(const std::string& pattern, const std::string& subject) {
    RegexMatcher matcher;
    EXPECT_TRUE(matcher.execute(pattern, subject)) << pattern;
    std::vector<std::string> texts;
    for (int m = 1; m <= matcher.match_count(); ++m) {
        texts.push_back(matcher.match_text(m));
    }
    return texts;
}

using Texts = std::vector<std::string>;

// Page text made by decode_page is searched without a second check and gives the same matches.
TEST(RegexMatcher, CheckedPageTextMatchesLikeAnyText) {
    // The bad byte stands before the third item, so the positions compared below agree only if
    // both ways turn it into text of the same length.
    const std::string page = "前 #京东# 中 #淘宝# 后 \xFF#x#";
    const PageText text = decode_page(page, Charset::utf8);
    RegexMatcher checked;
    RegexMatcher plain;
    ASSERT_TRUE(checked.execute("#(.*?)#", text.view()));
    ASSERT_TRUE(plain.execute("#(.*?)#", page));
    ASSERT_EQ(checked.match_count(), 3);
    ASSERT_EQ(plain.match_count(), 3);
    for (int m = 1; m <= 3; ++m) {
        long at_checked = 0;
        long at_plain = 0;
        EXPECT_EQ(checked.group_text(m, 1, &at_checked), plain.group_text(m, 1, &at_plain));
        EXPECT_EQ(at_checked, at_plain);
    }
    EXPECT_EQ(checked.replace("<$1>"), plain.replace("<$1>"));
}

TEST(RegexMatcher, ItemsBetweenHashesGiveOneMatchEach) {
    RegexMatcher matcher;
    ASSERT_TRUE(matcher.execute("#(.*?)#", "前 #京东# 中 #淘宝# 后"));
    // The search goes on behind the closing hash, so " 中 " between the two items is not a match of
    // its own.
    ASSERT_EQ(matcher.match_count(), 2);
    EXPECT_EQ(matcher.group_text(1, 1), "京东");
    EXPECT_EQ(matcher.group_text(2, 1), "淘宝");
    EXPECT_EQ(matcher.match_text(2), "#淘宝#");
    EXPECT_EQ(matcher.group_count(), 1);
}

TEST(RegexMatcher, DotStopsAtLineFeedButNotAtCarriageReturn) {
    EXPECT_EQ(all_matches("a.b", "a\nb"), Texts{});
    EXPECT_EQ(all_matches("a.b", "a\rb"), Texts{"a\rb"});
    EXPECT_EQ(all_matches("a[\\s\\S]b", "a\nb"), Texts{"a\nb"});
    // Greedy ".*" runs to the last possible place on the same line.
    EXPECT_EQ(all_matches("<a>.*</a>", "<a>1</a><a>2</a>\r\n<a>3</a>"),
              (Texts{"<a>1</a><a>2</a>", "<a>3</a>"}));
    // One "." consumes one Chinese character.
    EXPECT_EQ(all_matches("^..$", "京东"), Texts{"京东"});
}

TEST(RegexMatcher, OptionalReadingPermissionGroupIsEmptyWhenAbsent) {
    // On the first link \s+ takes "\r\n " and then has to give the last space back, because the
    // literal " - " behind it starts with one.
    const std::string pattern =
        "<a href=\"(.*?)\" class=\"s xst\">(.*?)</a>"
        "(?:\\s+ - \\[阅读权限 <span class=\"xw1\">(.*?)</span>])?";
    const std::string page =
        "<a href=\"t-1.html\" class=\"s xst\">京东 plus</a>\r\n - [阅读权限 <span "
        "class=\"xw1\">20</span>]\n"
        "<a href=\"t-2.html\" class=\"s xst\">淘宝红包</a>\n";
    RegexMatcher matcher;
    ASSERT_TRUE(matcher.execute(pattern, page));
    ASSERT_EQ(matcher.match_count(), 2);
    EXPECT_EQ(matcher.group_count(), 3);
    EXPECT_EQ(matcher.group_text(1, 3), "20");
    EXPECT_EQ(matcher.group_text(2, 1), "t-2.html");
    EXPECT_EQ(matcher.group_text(2, 2), "淘宝红包");
    long position = 0;
    EXPECT_EQ(matcher.group_text(2, 3, &position), "");
    // -1 tells a group that took no part from one that matched empty text.
    EXPECT_EQ(position, -1);
}

TEST(RegexMatcher, EmptyMatchesAdvanceOneCharacter) {
    // At 0 nothing matches, so the search steps on and finds "xx" at 1 to 3. Then come an empty
    // match before "b" and one at the end of the text. In the next line the step passes all three
    // bytes of "京", not one of them.
    EXPECT_EQ(all_matches("x*", "axxb"), (Texts{"", "xx", "", ""}));
    EXPECT_EQ(all_matches("x*", "京x"), (Texts{"", "x", ""}));
    EXPECT_EQ(all_matches("", ""), Texts{""});
    RegexMatcher matcher;
    ASSERT_TRUE(matcher.execute("x*", "京x"));
    // Starts at a value that is neither a real offset nor the -1 for "none", so a position left
    // unwritten would show.
    long position = -2;
    matcher.match_text(3, &position);
    EXPECT_EQ(position, 4);  // byte offset of the end
}

TEST(RegexMatcher, VisitedMatchesAreThoseOfExecuteAndNoneIsKept) {
    RegexMatcher matcher;
    Texts seen;
    Texts groups;
    // The offsets index the subject given to the callback. Each text is copied out, since the
    // subject of the first run is a temporary, and returning true asks for the next match.
    const auto collect = [&](std::string_view subject, const RegexMatcher::Match& match) {
        seen.emplace_back(subject.substr(match[0].begin, match[0].end - match[0].begin));
        groups.push_back(match[1].begin == std::string::npos ? "-" : "+");
        return true;
    };
    ASSERT_TRUE(matcher.visit_matches("(x)*", std::string("axxb京"), collect));
    EXPECT_EQ(seen, all_matches("(x)*", "axxb京"));
    // Group 1 is set only for "xx"; the empty matches before "a", "b" and "京" and at the end leave
    // it unset.
    EXPECT_EQ(groups, (Texts{"-", "+", "-", "-", "-"}));
    EXPECT_EQ(matcher.match_count(), 0);

    seen.clear();
    const PageText page = decode_page("<b>1</b><b>2</b><b>3</b>", Charset::utf8);
    const auto first_two = [&](std::string_view subject, const RegexMatcher::Match& match) {
        seen.emplace_back(subject.substr(match[0].begin, match[0].end - match[0].begin));
        // Turns false at the second match, so the third is never visited. Stopping early still
        // counts as success for visit_matches; only the bad pattern below returns false.
        return seen.size() < 2;
    };
    ASSERT_TRUE(matcher.visit_matches("<b>(.)</b>", page.view(), first_two));
    EXPECT_EQ(seen, (Texts{"<b>1</b>", "<b>2</b>"}));
    EXPECT_FALSE(matcher.visit_matches("((", page.view(), first_two));
}

TEST(RegexMatcher, OptionsFollowTheFlags) {
    RegexMatcher matcher;
    // By default case is ignored, "^" and "$" work on each line and all matches are found. The
    // flags behind the subject are, in order: match case, anchors per line, all matches, and #引号
    // standing for a double quote.
    EXPECT_TRUE(matcher.execute("JINGDONG", "jingdong"));
    EXPECT_EQ(matcher.match_count(), 1);
    EXPECT_TRUE(matcher.execute("JINGDONG", "jingdong", true));
    EXPECT_EQ(matcher.match_count(), 0);

    EXPECT_TRUE(matcher.execute("^b$", "a\nb\nc"));
    EXPECT_EQ(matcher.match_count(), 1);
    EXPECT_TRUE(matcher.execute("^b$", "a\nb\nc", false, false));
    EXPECT_EQ(matcher.match_count(), 0);
    EXPECT_TRUE(matcher.execute("a$", "a\n", false, false));  // "$" only at the very end
    EXPECT_EQ(matcher.match_count(), 0);

    EXPECT_TRUE(matcher.execute("\\d", "1 2 3", false, true, false));
    EXPECT_EQ(matcher.match_count(), 1);

    EXPECT_TRUE(matcher.execute("title=#引号(.*?)#引号", "title=\"x\"", false, true, true, true));
    EXPECT_EQ(matcher.group_text(1, 1), "x");
    // The current pattern is the one after the quotes were put in, not the one passed.
    EXPECT_EQ(matcher.current_pattern(), "title=\"(.*?)\"");
}

TEST(RegexMatcher, EscapesAreThoseOfVbscript) {
    // \v means the single character 0x0B, so the line feed in "a\nb" must not match. The literals
    // are split because "b" is a hex digit and would become part of the escape.
    EXPECT_EQ(all_matches("a\\vb",
                          "a\x0B"
                          "b a\nb"),
              Texts{"a\x0B"
                    "b"});
    // Here the backslash itself is escaped and the "v" is a plain letter, so this must not be read
    // as \v.
    EXPECT_EQ(all_matches("a\\\\vb", "a\\vb"), Texts{"a\\vb"});
    EXPECT_EQ(all_matches("a\\sb",
                          "a\tb a\xE3\x80\x80"
                          "b"),
              Texts{"a\tb"});  // ASCII only
    EXPECT_EQ(all_matches("\\u4eac", "北京"), Texts{"京"});
    // "京" is no word character and splits the text in two.
    EXPECT_EQ(all_matches("\\w+", "ab京c"), (Texts{"ab", "c"}));
    EXPECT_EQ(all_matches("(a)?\\1b", "b"), Texts{"b"});  // unset group matches empty
}

TEST(RegexMatcher, InvalidPatternFailsAndLeavesNothing) {
    RegexMatcher matcher;
    // Leaves a real match behind, so the checks below show that the failed call clears it.
    ASSERT_TRUE(matcher.execute("(a)", "a"));
    EXPECT_FALSE(matcher.execute("(a", "a"));
    EXPECT_EQ(matcher.match_count(), 0);
    EXPECT_EQ(matcher.group_count(), 0);
    EXPECT_EQ(matcher.match_text(1), "");
    EXPECT_EQ(matcher.group_text(1, 1), "");
    EXPECT_EQ(matcher.replace("x"), "");
    // The failed pattern is still reported as the current one.
    EXPECT_EQ(matcher.current_pattern(), "(a");
    // The same bad pattern fails again when repeated, and the matcher is usable once a good one
    // follows.
    EXPECT_FALSE(matcher.execute("(a", "a"));
    ASSERT_TRUE(matcher.execute("(a)", "a"));
    EXPECT_EQ(matcher.match_count(), 1);
}

TEST(RegexMatcher, OutOfRangeNumbersGiveEmptyText) {
    RegexMatcher matcher;
    ASSERT_TRUE(matcher.execute("(a)(b)?", "a"));
    long position = 0;
    // In turn: match 0, a match past the last, group 0, a group past the last, and negative
    // numbers. Group 0 is not the whole match here; match_text gives that.
    for (auto [m, g] : {std::pair{0, 1}, {2, 1}, {1, 0}, {1, 3}, {-1, -1}}) {
        EXPECT_EQ(matcher.group_text(m, g, &position), "");
        EXPECT_EQ(position, -1);
    }
    EXPECT_EQ(matcher.match_text(0), "");
}

TEST(RegexMatcher, PositionsAreByteOffsets) {
    RegexMatcher matcher;
    ASSERT_TRUE(matcher.execute("<(b)>", "京东<b>"));
    long position = 0;
    EXPECT_EQ(matcher.match_text(1, &position), "<b>");
    // The two Chinese characters take 3 bytes each, so "<" is at 6 and the group behind it at 7.
    EXPECT_EQ(position, 6);
    EXPECT_EQ(matcher.group_text(1, 1, &position), "b");
    EXPECT_EQ(position, 7);
}

TEST(RegexMatcher, ReplaceExpandsReferencesAsJavaScript) {
    RegexMatcher matcher;
    ASSERT_TRUE(matcher.execute("(\\w+)@(\\w+)", "x a@b, c@d."));
    EXPECT_EQ(matcher.replace("$2 at $1"), "x b at a, d at c.");
    // $& is the match, $` the text before it and $' the text after it. Both are cut from the
    // original subject: for the second match the text before is "x a@b, ", without the first
    // replacement.
    EXPECT_EQ(matcher.replace("[$&|$`|$']"), "x [a@b|x |, c@d.], [c@d|x a@b, |.].");
    // "$$" gives one dollar sign. $0 and $3 name no group and stay as written, and $10 is read as
    // group 1 followed by "0", because there are only two groups.
    EXPECT_EQ(matcher.replace("$$1 $0 $3 $10 $"), "x $1 $0 $3 a0 $, $1 $0 $3 c0 $.");
    ASSERT_TRUE(matcher.execute("(\\w+)@(\\w+)", "x a@b, c@d.", false, true, false));
    EXPECT_EQ(matcher.replace("<$1>"), "x <a>, c@d.");
    ASSERT_TRUE(matcher.execute("q", "abc"));
    // Without a match the subject comes back unchanged, unlike after a bad pattern, where the
    // result is empty.
    EXPECT_EQ(matcher.replace("z"), "abc");
}

TEST(RegexMatcher, InvalidUtf8AndNulBytesNeverCrash) {
    RegexMatcher matcher;
    // The length of 19 is given because the NUL byte would otherwise end the string early.
    ASSERT_TRUE(matcher.execute("<b>(.*?)</b>", std::string("<b>a\xFF\0b</b><b>\xE4</b>", 19)));
    ASSERT_EQ(matcher.match_count(), 2);
    // The bad byte becomes the three bytes of U+FFFD and the NUL is kept: 1 + 3 + 1 + 1 = 6. A
    // lead byte cut off from its followers, as in the second item, gives one replacement character
    // too.
    EXPECT_EQ(matcher.group_text(1, 1), std::string("a\xEF\xBF\xBD\0b", 6));
    EXPECT_EQ(matcher.group_text(2, 1), "\xEF\xBF\xBD");
}

TEST(RegexMatcher, PathologicalBacktrackingStopsAtTheMatchLimit) {
    // Without a limit this would backtrack for far longer than any poll interval.
    const std::string subject = "<b>ok</b> " + std::string(5000, 'a') + "!";
    RegexMatcher matcher;
    ASSERT_TRUE(matcher.execute("<b>(ok)</b>|(a+)+(a+)+(a+)+b", subject));
    // Reaching the limit is not a failure: execute still returns true and keeps the matches found
    // so far, and the flag tells that the search was cut short.
    EXPECT_TRUE(matcher.match_limit_hit());
    ASSERT_EQ(matcher.match_count(), 1);
    EXPECT_EQ(matcher.group_text(1, 1), "ok");

    ASSERT_TRUE(matcher.execute("a+b", "aab"));
    // The flag belongs to the last run and is cleared by the next one.
    EXPECT_FALSE(matcher.match_limit_hit());
}

TEST(RegexMatcher, MatchersOnSeveralThreadsWorkIndependently) {
    std::vector<std::thread> threads;
    // Sized before the threads start, so each writes its own element without a lock and none is
    // moved. They are read only after the joins.
    std::vector<int> counts(4);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &counts] {
            RegexMatcher matcher;
            std::string subject;
            // The upper bound is included, so thread t makes t * 100 + 1 items: 1, 101, 201 and
            // 301.
            for (int i = 0; i <= t * 100; ++i) {
                subject += "<li>" + std::to_string(i) + "</li>";
            }
            // Matches must not add up over the 20 runs; the count is that of the last one.
            for (int round = 0; round < 20; ++round) {
                matcher.execute("<li>(\\d+)</li>", subject);
            }
            counts[t] = matcher.match_count();
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 101, 201, 301}));
}

}  // namespace
}  // namespace yy
