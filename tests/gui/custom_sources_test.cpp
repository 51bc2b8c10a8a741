// Custom sources end to end in `yingyan --headless`: one of each kind imported from a definition
// file reads its page from a local site; a new post there is printed, passes the source's words
// and is recorded in the run log under the source's name. A built-in source follows its address
// setting.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "cli/config_command.h"
#include "cli/sources_command.h"
#include "store/config_store.h"
#include "store/journal_store.h"
#include "support/command_output.h"
#include "support/gbk_text.h"
#include "support/list_pages.h"
#include "support/peer_process.h"
#include "support/peer_query.h"
#include "support/poll.h"
#include "support/temp_dir.h"
#include "web/web_init.h"

namespace yy {
namespace {

using namespace std::chrono_literals;

std::string fixture(const std::string& name) {
    return test::read_file_bytes(std::string(YY_FIXTURES_DIR) + "/" + name);
}

void write_page(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path.string() + ".new", std::ios::binary) << bytes;
    std::filesystem::rename(path.string() + ".new", path);
}

// The text with `addition` put in before the first `marker`.
std::string inserted(std::string text, const std::string& marker, const std::string& addition) {
    const auto at = text.find(marker);
    EXPECT_NE(at, std::string::npos) << marker;
    return text.insert(at, addition);
}

int served(const test::PeerProcess& site) {
    return test::peer_count(site.base_url(), "served");
}

// Reads the child's stdout until it holds every text.
bool read_until_all(int fd, const std::vector<std::string>& texts, std::string& seen) {
    char buffer[1024];
    const auto all_seen = [&] {
        return std::ranges::all_of(
            texts, [&](const std::string& t) { return seen.find(t) != std::string::npos; });
    };
    while (!all_seen()) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) {
            return false;
        }
        seen.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

std::string definitions(const std::string& site) {
    return R"([
  {"name": "好价社区", "url": ")" +
           site + R"(/forum-7-1.html", "kind": "regex",
   "start_marker": "<table summary=\"forum_7\"", "end_marker": "</table>",
   "pattern": "<a href=\"([^\"]*)\" class=\"s xst\">([\\s\\S]*?)</a>[\\s\\S]*?<span>(.*?)</span>",
   "title_group": 2, "link_group": 1, "time_group": 3, "interval": 5},
  {"name": "最新活动", "url": ")" +
           site + R"(/list/today/index.html", "kind": "xpath",
   "item_xpath": "//ul[@id='news']/li", "title_xpath": "a", "link_xpath": "a/@href",
   "time_xpath": "span[@class='date']", "interval": 5},
  {"name": "今日好价", "url": ")" +
           site + R"(/feed.xml", "kind": "feed", "interval": 5,
   "exclude": "广告"},
  {"name": "线报JSON", "url": ")" +
           site + R"(/feed.json", "kind": "feed", "interval": 5}
])";
}

class CustomSourcesTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        init_web();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            unsetenv(name);
        }
    }

    void command(int (*run)(const std::vector<std::string>&, const std::filesystem::path&,
                            std::ostream&, std::ostream&),
                 std::vector<std::string> args) {
        args.push_back("--dir");
        args.push_back(data_.path().string());
        std::ostringstream out, err;
        ASSERT_EQ(run(args, "/", out, err), 0) << err.str();
    }

    test::TempDir data_, site_root_, g_root_, files_;
};

TEST_F(CustomSourcesTest, EachKindAlertsItsNewPostsAndABuiltInSourceFollowsItsAddress) {
    std::filesystem::create_directories(site_root_ / "list" / "today");
    write_page(site_root_ / "forum-7-1.html", fixture("custom_forum.html"));
    write_page(site_root_ / "list" / "today" / "index.html", fixture("custom_relative.html"));
    write_page(site_root_ / "feed.xml", fixture("custom_rss.xml"));
    write_page(site_root_ / "feed.json", fixture("custom_feed.json"));
    write_page(g_root_ / "index.html", test::read_list_page(SourceId::g));
    test::PeerProcess site({"/usr/bin/python3", test::peer_script("http_peer.py"), "--root",
                            site_root_.path().string()});
    test::PeerProcess g_site(
        {"/usr/bin/python3", test::peer_script("http_peer.py"), "--root", g_root_.path().string()});

    const auto file = files_ / "sources.json";
    std::ofstream(file, std::ios::binary) << definitions(site.base_url());
    command(run_sources_command, {"import", file.string()});
    // Ticked for 自启 from a terminal, as on a server without a window.
    for (const char* name : {"今日好价", "好价社区", "最新活动", "线报JSON"}) {
        const test::CommandOutput enabled = test::run_command(
            {YY_PROGRAM, "sources", "enable", name, "--dir", data_.path().string()});
        ASSERT_EQ(enabled.exit_code, 0) << enabled.err;
    }
    command(run_config_command, {"set", "g地址", g_site.base_url()});
    command(run_config_command, {"set", "g开机自启", "真"});

    auto child =
        test::spawn_with_piped_stdout({YY_PROGRAM, "--headless", "--dir", data_.path().string()});
    ASSERT_TRUE(child);
    ASSERT_TRUE(test::poll_until([&] { return served(site) >= 4 && served(g_site) >= 1; }, 60s));

    write_page(site_root_ / "forum-7-1.html",
               inserted(fixture("custom_forum.html"), "<tbody id=\"normalthread_801\">",
                        test::to_gbk("<tbody id=\"normalthread_900\"><tr><th class=\"new\">"
                                     "<a href=\"thread-900-1-1.html\" class=\"s xst\">新帖 论坛"
                                     "</a></th><td class=\"by\"><em><span>2026-12-14 11:00"
                                     "</span></em></td></tr></tbody>\n")));
    write_page(site_root_ / "list" / "today" / "index.html",
               inserted(fixture("custom_relative.html"), "  <li><a href=\"/post/1.html\">",
                        "  <li><a href=\"../new/9.html\">新帖 活动</a>"
                        "<span class=\"date\">12-14 11:00</span></li>\n"));
    write_page(site_root_ / "feed.xml",
               inserted(fixture("custom_rss.xml"), "  <item>",
                        "  <item><title>广告 新帖</title><link>/p/888</link></item>\n"
                        "  <item><title>新帖 &amp; RSS</title><link>/p/999</link></item>\n"));
    write_page(site_root_ / "feed.json",
               inserted(fixture("custom_feed.json"), "    {\n      \"id\": \"301\"",
                        "    {\"title\": \"新帖 JSON\", \"url\": \"/items/999\"},\n"));

    std::string out;
    ASSERT_TRUE(read_until_all(
        child->stdout_fd,
        {"2026-12-14 11:00\t好价社区\t新帖 论坛\t" + site.base_url() + "/thread-900-1-1.html\n",
         "12-14 11:00\t最新活动\t新帖 活动\t" + site.base_url() + "/list/new/9.html\n",
         "\t今日好价\t新帖 & RSS\t" + site.base_url() + "/p/999\n",
         "\t线报JSON\t新帖 JSON\t" + site.base_url() + "/items/999\n"},
        out))
        << out;
    EXPECT_EQ(out.find("广告"), std::string::npos) << "the feed's exclude word holds";

    kill(child->pid, SIGTERM);
    int status = 0;
    waitpid(child->pid, &status, 0);
    child->pid = -1;
    close(child->stdout_fd);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    const auto journal = JournalStore::open(data_ / "Journal.edb");
    ASSERT_TRUE(journal);
    std::vector<std::string> new_post_remarks;
    std::vector<std::string> starts;
    for (const JournalRecord& r : journal->records()) {
        if (r.entry.type == "鹰眼速递") {
            new_post_remarks.push_back(r.entry.remark);
        } else if (r.entry.type == "开始监控") {
            starts.push_back(r.entry.record);
        }
    }
    std::ranges::sort(new_post_remarks);
    EXPECT_EQ(new_post_remarks,
              (std::vector<std::string>{"今日好价", "好价社区", "最新活动", "线报JSON"}));
    std::ranges::sort(starts);
    EXPECT_EQ(starts,
              (std::vector<std::string>{"今日好价开始监控", "好价社区开始监控", "最新活动开始监控",
                                        "爱Q生活网开始监控", "线报JSON开始监控"}));
}

TEST(TerminalHelp, NamesEveryCommandAndEndsItsLastLine) {
    const test::CommandOutput help = test::run_command({YY_PROGRAM, "--help"});
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_NE(help.out.find("yingyan sources enable|disable <名称>"), std::string::npos)
        << help.out;
    ASSERT_FALSE(help.out.empty());
    EXPECT_TRUE(help.out.ends_with("\n")) << help.out;
    EXPECT_FALSE(help.out.ends_with("\n\n")) << help.out;
}

}  // namespace
}  // namespace yy
