// yingyan-probe as the maintainers run it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/command_output.h"
#include "support/forum_peer.h"
#include "support/list_pages.h"
#include "support/peer_process.h"
#include "support/temp_dir.h"
#include "web/web_init.h"

namespace yy {
namespace {

using test::run_command;

// Puts the program's path in front, so callers pass just the arguments. The result carries the
// exit code and both output streams, which the tests check separately: 0 for success, 1 for a
// negative or failed result, 2 for arguments or input the probe cannot use.
test::CommandOutput probe(std::vector<std::string> args) {
    args.insert(args.begin(), YY_PROBE_PATH);
    return run_command(args);
}

// Splits at newlines and drops whatever follows the last one: "a\nb" gives {"a"}, and empty text
// gives no lines. A line the probe failed to end with a newline would therefore be missing from
// the counts below.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (auto nl = text.find('\n'); nl != std::string::npos; nl = text.find('\n', from)) {
        lines.push_back(text.substr(from, nl - from));
        from = nl + 1;
    }
    return lines;
}

TEST(Probe, ExtractPrintsOneJsonLinePerPost) {
    const auto result = probe({"extract", "l", test::list_page_path(SourceId::l)});
    ASSERT_EQ(result.exit_code, 0);
    const auto lines = lines_of(result.out);
    // Fatal on a mismatch, because lines[0] is read next. The count of printed posts is separate
    // from matches_in_section, which is 4 here although two lines come out.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              R"({"title":"QQ超级会员 限时 8折开通","time":"05-12",)"
              R"("link":"http://www.qqyewu.com/news/2023/20585.html","read_permission":"",)"
              R"("replies":"","views":"","trade_type":"","goods_left":"","trade_status":"",)"
              R"("task_type":"","task_reward":"","task_left":"","category":"",)"
              R"("section":1,"match":1,"matches_in_section":4,"last_in_section":false})");
}

TEST(Probe, EscapesTextAsJson) {
    const test::TempDir dir;
    const auto path = dir.path() / "page.html";
    std::ofstream(path, std::ios::binary)
        << "<ul class=\"clear\">\n<li><span class=\"d\">05-12</span><a href=\"/p\" "
           "title=\"back\\slash\ttab\x01\" target=\"_blank\">x</a></li>\n <div "
           "class=\"iprev\">上一页</div>";
    // The temporary stream above is destroyed at the end of its statement, so the page is flushed
    // and closed before the probe opens it.
    const auto result = probe({"extract", "sbg", path.string()});
    ASSERT_EQ(result.exit_code, 0);
    EXPECT_NE(result.out.find(R"("title":"back\\slash\ttab\u0001")"), std::string::npos)
        << result.out;
}

TEST(Probe, RefusesBadIdsAndUnreadableFilesWithExitCode2) {
    EXPECT_EQ(probe({"extract", "z", test::list_page_path(SourceId::a)}).exit_code, 2);
    EXPECT_EQ(probe({"extract", "a", "/nonexistent/page.html"}).exit_code, 2);
    const test::TempDir dir;
    // A directory exists as a path but cannot be read as a page; it must fail like a missing file,
    // not pass as an empty page.
    EXPECT_EQ(probe({"extract", "a", dir.path().string()}).exit_code, 2);
    // The id has to match as a whole: "sbg" is known, and one extra letter makes it a bad id.
    EXPECT_EQ(probe({"fetch", "sbgx"}).exit_code, 2);
    EXPECT_EQ(probe({"fetch", "g", "--cookie", "-"}).exit_code, 2);
    EXPECT_EQ(probe({"nonsense"}).exit_code, 2);
    EXPECT_EQ(probe({}).exit_code, 2);
}

TEST(Probe, TimePrintsTheTimeScaleValue) {
    // Milliseconds since 1970, with the text read as UTC+8: 10:20 there is 02:20 UTC, which is
    // 1683858000 seconds.
    EXPECT_EQ(probe({"time", "2023年5月12日10时20分"}).out, "1683858000000\n");
    // A relative text is not worked out from the clock. It gives a fixed negative value, so this
    // expectation holds whenever the test runs.
    EXPECT_EQ(probe({"time", "3 分钟前"}).out, "-59011488000000\n");
}

TEST(Probe, SameDealTellsSameOrDifferentByExitCode) {
    // Brackets, spaces and the closing exclamation mark differ, yet the deal is the same. Below, a
    // changed amount (20 against 30) is enough to make it different.
    const auto same =
        probe({"same-deal", "【京东】满100减20自营图书", "京东 满100减20 自营图书！"});
    EXPECT_EQ(same.exit_code, 0);
    EXPECT_EQ(same.out, "same\n");
    const auto different = probe({"same-deal", "京东满100减20自营图书", "京东满100减30自营图书"});
    EXPECT_EQ(different.exit_code, 1);
    EXPECT_EQ(different.out, "different\n");
    // The titles name different shops, but the links given as third and fourth arguments are
    // equal, and that settles it as the same deal.
    EXPECT_EQ(probe({"same-deal", "京东领券", "淘宝领券", "https://x/1", "https://x/1"}).exit_code,
              0);
    EXPECT_EQ(probe({"same-deal", "only one"}).exit_code, 2);
}

TEST(Probe, HotkeyPrintsModifiersAndKey) {
    const auto boss = probe({"hotkey", "Ctrl + Alt + C"});
    EXPECT_EQ(boss.exit_code, 0);
    EXPECT_EQ(boss.out, "3 67\n");
    // An unknown key is not a failure: the modifiers are kept (3 for Ctrl with Alt), the key
    // becomes 0, where C gave its character code 67, and the exit code stays 0. An empty text
    // exits with 1, and a missing argument with 2.
    const auto unknown = probe({"hotkey", "Ctrl + Alt + Enter"});
    EXPECT_EQ(unknown.exit_code, 0);
    EXPECT_EQ(unknown.out, "3 0\n");
    const auto empty = probe({"hotkey", ""});
    EXPECT_EQ(empty.exit_code, 1);
    EXPECT_EQ(empty.out, "0 0\n");
    EXPECT_EQ(probe({"hotkey"}).exit_code, 2);
}

TEST(Probe, FetchSaysHowTheFetchWentAndFailsWithoutPosts) {
    const test::TempDir root;
    // The copy takes the name that the probe requests under the base address for this board, so
    // the server finds it without further setup.
    std::filesystem::copy_file(test::list_page_path(SourceId::b), root.path() / "forum-19-1.html");
    const auto page_size = std::filesystem::file_size(root.path() / "forum-19-1.html");
    test::PeerProcess peer(
        {"/usr/bin/python3", test::peer_script("http_peer.py"), "--root", root.path().string()});

    const auto good = probe({"fetch", "b", "--base", peer.base_url()});
    EXPECT_EQ(good.exit_code, 0);
    EXPECT_EQ(lines_of(good.out).size(), 3u);
    EXPECT_EQ(good.err,
              "yingyan-probe: HTTP 200, " + std::to_string(page_size) + " bytes, 3 posts\n");

    // 科学刀's list page is not there: the server's 404 page has no posts.
    const auto missing = probe({"fetch", "j", "--base", peer.base_url()});
    // A 404 is still an answer, so the status line is printed with the size of the error body. The
    // exit code is 1 because no posts were found.
    EXPECT_EQ(missing.exit_code, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "yingyan-probe: HTTP 404, 9 bytes, 0 posts\n");

    // Nothing is expected to listen on port 1, so the connection is refused. With no HTTP status
    // to report, the message names the cause and the full address instead.
    const auto no_server = probe({"fetch", "b", "--base", "http://127.0.0.1:1"});
    EXPECT_EQ(no_server.exit_code, 1);
    EXPECT_EQ(no_server.out, "");
    EXPECT_EQ(no_server.err, "yingyan-probe: refused from http://127.0.0.1:1/forum-19-1.html\n");
}

// A page that drips in (2 bytes a second pass the stall check) ends at the deadline as a
// time-out, as a monitor's fetch does.
TEST(Probe, FetchOfADrippingPageEndsAtTheDeadline) {
    const test::TempDir root;
    std::ofstream(root.path() / "forum-19-1.html.steps") << "drip page.html\n";
    // 40 bytes at 2 a second would take about 20 seconds, far beyond the 2-second deadline below,
    // so the page cannot finish first.
    std::ofstream(root.path() / "page.html") << std::string(40, 'x');
    test::PeerProcess peer(
        {"/usr/bin/python3", test::peer_script("http_peer.py"), "--root", root.path().string()});
    const auto dripped = probe({"fetch", "b", "--base", peer.base_url(), "--deadline", "2"});
    EXPECT_EQ(dripped.exit_code, 1);
    EXPECT_EQ(dripped.err,
              "yingyan-probe: time-out from " + peer.base_url() + "/forum-19-1.html\n");
    // Deadlines of 61 and 0 are rejected as bad arguments, hence 2 and not the 1 of a failed
    // fetch.
    EXPECT_EQ(probe({"fetch", "b", "--deadline", "61"}).exit_code, 2);
    EXPECT_EQ(probe({"fetch", "b", "--deadline", "0"}).exit_code, 2);
}

// The cookie goes in on standard input and to the board; on the command line, where other users
// could read it, it is refused. It is never shown.
TEST(Probe, FetchTakesTheCookieFromStandardInputOnly) {
    init_web();
    const test::ForumPeer forum;
    forum.serve("/forum-19-1.html", test::read_list_page(SourceId::b));
    const test::TempDir dir;
    const std::string input = (dir / "cookie.txt").string();
    // Just the first line is the cookie. The CRLF and the second line are there to show that
    // neither gets into the request.
    std::ofstream(input) << "auth=1; sid=2\r\nsecond line\n";
    const auto fetch = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {YY_PROBE_PATH, "fetch", "b", "--base", forum.base_url()});
        return test::run_command(args, input);
    };

    const auto good = fetch({"--cookie", "-"});
    EXPECT_EQ(good.exit_code, 0);
    EXPECT_EQ(lines_of(good.out).size(), 3u);
    // The \r\n belongs to the search: a carriage return kept from the input would give
    // "sid=2\r\r\n", and an appended second line would also break the match.
    EXPECT_NE(forum.last_request().find("auth=1; sid=2\r\n"), std::string::npos)
        << forum.last_request();

    // Taken after the good fetch, so an unchanged count later proves that the refused runs sent no
    // request.
    const int served = forum.served();
    const auto on_command_line = fetch({"--cookie", "auth=1"});
    EXPECT_EQ(on_command_line.exit_code, 2);
    EXPECT_EQ(forum.served(), served);
    // The same file is rewritten, and the next run reads it anew. A blank first line is an error,
    // not a fetch without a cookie.
    std::ofstream(input, std::ios::trunc) << "\n";
    EXPECT_EQ(fetch({"--cookie", "-"}).exit_code, 2);
    EXPECT_EQ(forum.served(), served);
    // Covers both the accepted cookie and the refused one, so an error message that echoed the bad
    // argument would fail here.
    for (const auto& result : {good, on_command_line}) {
        EXPECT_EQ(result.out.find("auth=1"), std::string::npos);
        EXPECT_EQ(result.err.find("auth=1"), std::string::npos);
    }
}

TEST(Probe, UpdatePagePrintsWhatTheProgramReadsFromAVersionPage) {
    const test::TempDir dir;
    const auto page = dir / "version.html";
    // Each value sits between its own marks: the version between capital O's, the link between the
    // 网址 marks, the announcement between bars, and the notes between 开头 and 结尾. In the notes, the
    // first #...# piece is the version heading and takes number 1, so 修复 is printed as item 2.
    std::ofstream(page, std::ios::binary)
        << "OV1.7O【网址#】http://h.example/doc【网址@】|维护\"通知\"|"
           "【开头】#V1.7#\n#修复#【结尾】";
    const auto result = probe({"update-page", page.string()});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.out,
              R"({"version":"V1.7","current":true,"help_link":"http://h.example/doc",)"
              R"("announcement":"维护\"通知\"",)"
              R"("notes":"【最新版本：】V1.7\r\n\r\n【更新说明：】\r\n\r\n2、修复\r\n\r\n"})"
              "\n");

    // Opening the file again empties it first. The marks are case-sensitive: with small o's no
    // version is found, and "current" is false.
    std::ofstream(page, std::ios::binary) << "oV1.7o";
    EXPECT_NE(probe({"update-page", page.string()}).out.find(R"("version":"","current":false)"),
              std::string::npos);
    EXPECT_EQ(probe({"update-page", (dir / "missing.html").string()}).exit_code, 2);
    EXPECT_EQ(probe({"update-page", dir.path().string()}).exit_code, 2);
    EXPECT_EQ(probe({"update-page"}).exit_code, 2);
}

}  // namespace
}  // namespace yy

namespace yy {
namespace {

// The cookie goes in on standard input; the answer is the account line or the check's message.
TEST(Probe, AccountChecksACookieFromStandardInput) {
    init_web();
    const test::ForumPeer forum;
    forum.serve("/index.php", test::ForumPeer::member_page("会员甲", "321"));
    const test::TempDir dir;
    const std::string input = (dir / "cookie.txt").string();
    // Here the line starts with the header's name, as when copied from a request; the probe must
    // not send that name twice.
    std::ofstream(input) << "Cookie: auth=abc; sid=1\r\nsecond line\n";
    const auto account = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {YY_PROBE_PATH, "account"});
        return test::run_command(args, input);
    };
    const auto passed = account({"--base", forum.base_url()});
    EXPECT_EQ(passed.exit_code, 0);
    EXPECT_EQ(passed.out, "账号：会员甲 积分：321\n");
    // The leading \r\n ties the match to the start of a header line. Two spaces after the colon
    // are part of the expected bytes.
    EXPECT_NE(forum.last_request().find("\r\nCookie:  auth=abc; sid=1\r\n"), std::string::npos)
        << forum.last_request();

    // A member page with empty points does not pass the check, even though the name is there.
    // Standard output stays empty, so an account line appears there just on success.
    forum.serve("/index.php", test::ForumPeer::member_page("会员甲", ""));
    const auto refused = account({"--base", forum.base_url()});
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(account({"--base", "http://127.0.0.1:1"}).exit_code, 1);

    EXPECT_EQ(account({"--base"}).exit_code, 2);
    // This command does not accept a cookie as an argument, so it stops with 2 before any check of
    // the account.
    EXPECT_EQ(account({"--cookie", "auth=abc"}).exit_code, 2);
    std::ofstream(input, std::ios::trunc) << "\n";
    EXPECT_EQ(account({"--base", forum.base_url()}).exit_code, 2);
}

}  // namespace
}  // namespace yy
