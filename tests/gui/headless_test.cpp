// The monitors without a window, as a process of their own with no display at all: a new post
// on a local site gives the stdout line, the mail, the push and the run-log record, and SIGTERM
// ends the process at once with the run log whole.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "cli/config_command.h"
#include "store/instance_lock.h"
#include "store/journal_store.h"
#include "store/sqlite_db.h"
#include "support/command_output.h"
#include "support/event_stream_reader.h"
#include "support/list_pages.h"
#include "support/page_client.h"
#include "support/peer_query.h"
#include "support/poll.h"
#include "support/push_peer.h"
#include "support/smtp_peer.h"
#include "support/temp_dir.h"
#include "web/web_init.h"

namespace yy {
namespace {

using namespace std::chrono_literals;

// The page is written beside its place and then renamed over it, so the server, which may read at
// the same moment, finds the old page or the new one but no half-written one. The temporary stream
// closes at the end of its statement, before the rename.
void write_page(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path.string() + ".new", std::ios::binary) << text;
    std::filesystem::rename(path.string() + ".new", path);
}

// The tests watch this count to know how far the runner has come: a higher number than before
// means another fetch has reached the site.
int served(const test::PeerProcess& site) {
    return test::peer_count(site.base_url(), "served");
}

// Reads the child's stdout until a line holding `text` arrives.
bool read_line_with(int fd, const std::string& text, std::string& seen) {
    // The read blocks without a time limit and gives false when the child closes its end or the
    // read fails. Everything read stays in seen, including bytes after the match, so a later call
    // with the same string finds text that has already arrived without reading again.
    char buffer[1024];
    while (seen.find(text) == std::string::npos) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) {
            return false;
        }
        seen.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

// Ends the child with SIGTERM and closes its pipes; its wait status.
int terminated(test::ChildProcess& child) {
    kill(child.pid, SIGTERM);
    int status = 0;
    waitpid(child.pid, &status, 0);
    child.pid = -1;
    close(child.stdout_fd);
    if (child.stderr_fd >= 0) {
        close(child.stderr_fd);
    }
    return status;
}

// Ends the child with SIGTERM and expects a clean end within `limit` of the request.
void expect_clean_end_within(test::ChildProcess& child, std::chrono::seconds limit) {
    const auto asked = std::chrono::steady_clock::now();
    const int status = terminated(child);
    EXPECT_LT(std::chrono::steady_clock::now() - asked, limit);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The texts of the run log's records, oldest first.
std::vector<std::string> record_texts(const JournalStore& journal) {
    std::vector<std::string> records;
    for (const JournalRecord& r : journal.records()) {
        records.push_back(r.entry.record);
    }
    return records;
}

class HeadlessTest : public ::testing::Test {
  protected:
    // The display variables are removed from the test's own environment, which child processes
    // inherit by default, so a runner that needed a display would fail here even on a desktop.
    static void SetUpTestSuite() {
        init_web();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            unsetenv(name);
        }
    }

    // Runs the config command inside this process, also while a runner is using the folder. A
    // failed ASSERT leaves only this helper: the test is marked as failed but goes on.
    void set(const std::string& field, const std::string& value) {
        std::ostringstream out, err;
        ASSERT_EQ(run_config_command({"set", field, value, "--dir", data_.path().string()}, "/",
                                     out, err),
                  0)
            << field << " " << err.str();
    }

    // 活动资讯网 ticked to run every 5 s, its list page served from site_root_ by a local peer.
    test::PeerProcess ticked_site() {
        set("h开机自启", "真");
        set("h监控间隔", "5");
        return test::PeerProcess({"/usr/bin/python3", test::peer_script("http_peer.py"), "--root",
                                  site_root_.path().string()});
    }

    // The folders belong to the fixture and so outlive the peers and children, which are locals of
    // the test bodies.
    test::TempDir data_, site_root_;
};

TEST_F(HeadlessTest, NewPostReachesStdoutMailPushAndRunLogAndSigtermEndsAtOnce) {
    write_page(site_root_ / "zuixin", test::h_list_page({"旧帖"}));
    test::PeerProcess site = ticked_site();
    test::SmtpPeer smtp;
    test::PushPeer push;
    set("h邮件提醒", "真");
    set("h推送提醒", "真");
    set("QQ号码", "12345");
    set("授权码", "secretcode");
    set("接收方", "someone@example.com");
    set("bark.on", "真");
    set("bark.key", push.secret());
    set("bark.server", push.base_url() + "/bark");

    auto child =
        test::spawn_with_piped_stdout({YY_HEADLESS_CHILD, data_.path().string(), site.base_url(),
                                       std::to_string(smtp.port()), smtp.ca_file()});
    ASSERT_TRUE(child);
    ASSERT_TRUE(test::poll_until([&] { return served(site) >= 1; }, 60s));
    write_page(site_root_ / "zuixin", test::h_list_page({"新帖甲", "旧帖"}));

    std::string out;
    ASSERT_TRUE(read_line_with(child->stdout_fd, "\n", out));
    EXPECT_EQ(out, "05-12\t活动资讯网\t新帖甲\thttps://h.test/新帖甲.html\n");
    ASSERT_TRUE(test::poll_until([&] { return !push.pushes().empty(); }, 60s));
    EXPECT_EQ(push.pushes()[0].title, "【活动资讯网】新帖甲");
    ASSERT_TRUE(test::poll_until([&] { return smtp.saw("message_end"); }, 60s));
    EXPECT_EQ(smtp.values("subject"), std::vector<std::string>{"监控到的新的帖子：新帖甲"});

    const int passes = served(site);
    ASSERT_TRUE(test::poll_until([&] { return served(site) > passes; }, 60s));
    // Within a second of the stop request; the margin is for a loaded machine.
    expect_clean_end_within(*child, 3s);

    const auto journal = JournalStore::open(data_ / "Journal.edb");
    ASSERT_TRUE(journal);
    std::vector<std::string> records = record_texts(*journal);
    // The mail goes out on a queue of its own: its record comes whenever it was sent.
    ASSERT_EQ(records.size(), 5u);
    std::sort(records.begin() + 3, records.end());
    const std::vector<std::string> expected = {
        "1", "读取程序配置", "活动资讯网开始监控", "发送成功！新帖甲",
        "标题：新帖甲  时间：05-12  链接：https://h.test/新帖甲.html"};
    EXPECT_EQ(records, expected);
}

// Records in Journal.edb copied alone, without any side file; -1 when it is not whole.
int records_in_file_alone(const std::filesystem::path& journal) {
    // Only the main file is copied. Records that were still in a write-ahead log would be missing
    // from the copy, so the count shows what Journal.edb holds by itself.
    const test::TempDir copy;
    std::filesystem::copy_file(journal, copy / "Journal.edb");
    const auto alone = JournalStore::open(copy / "Journal.edb");
    return alone ? static_cast<int>(alone->records().size()) : -1;
}

TEST_F(HeadlessTest, ASecondRunnerOnTheFolderIsRefused) {
    write_page(site_root_ / "zuixin", test::h_list_page({"旧帖"}));
    test::PeerProcess site = ticked_site();
    auto child = test::spawn_with_piped_stdout(
        {YY_HEADLESS_CHILD, data_.path().string(), site.base_url(), "1", "/nonexistent"});
    ASSERT_TRUE(child);
    ASSERT_TRUE(test::poll_until([&] { return served(site) >= 1; }, 60s));

    const test::CommandOutput second = test::run_command(
        {YY_HEADLESS_CHILD, data_.path().string(), site.base_url(), "1", "/nonexistent"});
    EXPECT_EQ(second.exit_code, 1);
    EXPECT_NE(second.err.find("无窗口运行的鹰眼速递已在使用数据目录"), std::string::npos)
        << second.err;
    // The window's start is refused the same way.
    InstanceKind holder = InstanceKind::window;
    EXPECT_FALSE(InstanceLock::take(data_.path(), InstanceKind::window, holder));
    EXPECT_EQ(holder, InstanceKind::headless);

    terminated(*child);
    EXPECT_TRUE(InstanceLock::take(data_.path(), InstanceKind::window, holder));
}

TEST_F(HeadlessTest, SigtermInTheMiddleOfAFetchLeavesEveryRecordInJournalEdbAlone) {
    write_page(site_root_ / "page", test::h_list_page({"旧帖"}));
    std::ofstream(site_root_ / "zuixin.steps") << "200 page\nhang\n";
    test::PeerProcess site = ticked_site();
    auto child = test::spawn_with_piped_stdout(
        {YY_HEADLESS_CHILD, data_.path().string(), site.base_url(), "1", "/nonexistent"});
    ASSERT_TRUE(child);
    // The second request is the one that hangs.
    ASSERT_TRUE(test::poll_until([&] { return served(site) >= 2; }, 60s));
    const int status = terminated(*child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    for (const char* side : {"Journal.edb-wal", "Journal.edb-shm", "Journal.edb-journal"}) {
        EXPECT_FALSE(std::filesystem::exists(data_ / side)) << side;
    }
    Database db;
    ASSERT_TRUE(db.open(data_ / "Journal.edb", Database::Mode::existing));
    EXPECT_EQ(db.query_text("PRAGMA integrity_check"), "ok");
    db.close();
    // The placeholder, the configuration read and the start of 活动资讯网.
    EXPECT_EQ(records_in_file_alone(data_ / "Journal.edb"), 3);
}

// The run log of a folder whose runner has ended: its records, and whether it is whole on its own.
std::vector<std::string> ended_records(const std::filesystem::path& folder) {
    for (const char* side : {"Journal.edb-wal", "Journal.edb-shm", "Journal.edb-journal"}) {
        EXPECT_FALSE(std::filesystem::exists(folder / side)) << side;
    }
    const auto journal = JournalStore::open(folder / "Journal.edb");
    return journal ? record_texts(*journal) : std::vector<std::string>{};
}

// A push service that hangs holds the end no longer than a second, and what it could not send
// is one run-log record of its channel rather than lost without a word.
TEST_F(HeadlessTest, SigtermWithAHungPushServiceEndsAtOnceAndCountsWhatWasNotSent) {
    write_page(site_root_ / "zuixin", test::h_list_page({"旧帖"}));
    test::PeerProcess site = ticked_site();
    test::PushPeer push;
    set("h推送提醒", "真");
    set("bark.on", "真");
    set("bark.key", push.secret());
    set("bark.server", push.base_url() + "/bark");
    auto child = test::spawn_with_piped_stdout(
        {YY_HEADLESS_CHILD, data_.path().string(), site.base_url(), "1", "/nonexistent"});
    ASSERT_TRUE(child);
    ASSERT_TRUE(test::poll_until([&] { return served(site) >= 1; }, 60s));
    push.answer_with("hang");
    write_page(site_root_ / "zuixin", test::h_list_page({"新帖甲", "新帖乙", "新帖丙", "旧帖"}));
    std::string out;
    ASSERT_TRUE(read_line_with(child->stdout_fd, "新帖丙", out));

    // Within a second of the stop request; the margin is for a loaded machine (the alerts alone
    // used to get two seconds).
    expect_clean_end_within(*child, 2s);
    const std::vector<std::string> records = ended_records(data_.path());
    EXPECT_EQ(std::ranges::count(records, std::string("推送失败！Bark：程序结束，未发送 3 条")), 1)
        << records.size();
}

TEST_F(HeadlessTest, ASettingChangedWhileRunningIsSeenWithoutARestartAndProblemsGoToStderr) {
    write_page(site_root_ / "zuixin", test::h_list_page({"旧帖"}));
    test::PeerProcess site = ticked_site();
    set("h推送提醒", "真");
    auto child = test::spawn_with_piped_stdout(
        {YY_HEADLESS_CHILD, data_.path().string(), site.base_url(), "1", "/nonexistent"}, {}, true);
    ASSERT_TRUE(child);
    ASSERT_TRUE(test::poll_until([&] { return served(site) >= 1; }, 60s));
    // A push channel nobody listens on, switched on while the source runs.
    set("bark.key", "barksecret");
    set("bark.server", "http://127.0.0.1:1/barksecret");
    set("bark.on", "真");
    write_page(site_root_ / "zuixin", test::h_list_page({"新帖\t甲", "旧帖"}));

    std::string out, err;
    ASSERT_TRUE(read_line_with(child->stdout_fd, "\n", out));
    EXPECT_EQ(out, "05-12\t活动资讯网\t新帖\\t甲\thttps://h.test/新帖\\t甲.html\n");
    ASSERT_TRUE(read_line_with(child->stderr_fd, "\tBark\t", err)) << err;
    ASSERT_TRUE(read_line_with(child->stderr_fd, "\n", err));
    EXPECT_NE(err.find("\tBark\t连接被拒绝"), std::string::npos) << err;
    EXPECT_EQ(err.find("barksecret"), std::string::npos) << err;

    // SIGHUP reads the settings again; the runner goes on.
    kill(child->pid, SIGHUP);
    const int passes = served(site);
    ASSERT_TRUE(test::poll_until([&] { return served(site) > passes; }, 60s));
    const int status = terminated(*child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    const std::vector<std::string> records = ended_records(data_.path());
    EXPECT_EQ(std::ranges::count(records, std::string("活动资讯网开始监控")), 1);
    EXPECT_GE(std::ranges::count(records, std::string("读取程序配置")), 3);
    EXPECT_EQ(std::ranges::count_if(
                  records, [](const std::string& r) { return r.starts_with("标题：新帖"); }),
              1);
}

// The port of the web page from the runner's problem line "…\t网页访问\thttp://127.0.0.1:PORT/".
int web_port(int stderr_fd) {
    std::string seen;
    if (!read_line_with(stderr_fd, "/\n", seen)) {
        return 0;
    }
    const std::size_t colon = seen.rfind(':');
    return colon == std::string::npos ? 0 : std::atoi(seen.c_str() + colon + 1);
}

TEST_F(HeadlessTest, TheWebPageShowsANewPostLiveStopsASourceAndFollowsWebOn) {
    write_page(site_root_ / "zuixin", test::h_list_page({"旧帖"}));
    test::PeerProcess site = ticked_site();
    set("web.on", "真");
    set("web.address", "127.0.0.1:0");
    auto child = test::spawn_with_piped_stdout(
        {YY_HEADLESS_CHILD, data_.path().string(), site.base_url(), "1", "/nonexistent"}, {}, true);
    ASSERT_TRUE(child);
    const int port = web_port(child->stderr_fd);
    ASSERT_GT(port, 0);
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    test::EventStreamReader events(base + "/api/v1/events");
    ASSERT_TRUE(events.wait_for("已连接", 10s));
    ASSERT_TRUE(test::poll_until([&] { return served(site) >= 1; }, 60s));
    write_page(site_root_ / "zuixin", test::h_list_page({"新帖甲", "旧帖"}));
    EXPECT_TRUE(events.wait_for("\"title\":\"新帖甲\"", 60s));

    test::PageClient page(port);
    const std::string token =
        nlohmann::json::parse(page.send("GET", "/api/v1/session").body).value("token", "");
    const test::WebAnswer stopped =
        page.send("POST", "/api/v1/sources/" + test::escaped("活动资讯网") + "/stop", "",
                  {"X-CSRF-Token: " + token});
    EXPECT_EQ(stopped.status, 200) << stopped.body;
    const nlohmann::json sources = nlohmann::json::parse(page.send("GET", "/api/v1/sources").body);
    const auto h = std::ranges::find_if(
        sources, [](const nlohmann::json& row) { return row["name"] == "活动资讯网"; });
    ASSERT_NE(h, sources.end());
    EXPECT_FALSE((*h)["running"].get<bool>());
    // web.on switched off while it runs: the page goes, the monitors stay.
    set("web.on", "假");
    EXPECT_TRUE(
        test::poll_until([&] { return page.send("GET", "/api/v1/session").status == 0; }, 30s));
    EXPECT_EQ(waitpid(child->pid, nullptr, WNOHANG), 0);

    expect_clean_end_within(*child, 3s);
    const auto journal = JournalStore::open(data_ / "Journal.edb");
    ASSERT_TRUE(journal);
    const std::vector<std::string> records = record_texts(*journal);
    EXPECT_TRUE(std::ranges::any_of(
        records, [](const std::string& record) { return record == "活动资讯网停止监控"; }));
}

TEST_F(HeadlessTest, AWebPageBeyondThisMachineWithoutAPasswordIsRefusedWithStatus2) {
    set("h开机自启", "真");
    set("web.on", "真");
    set("web.address", "0.0.0.0:0");
    const test::CommandOutput refused = test::run_command(
        {YY_HEADLESS_CHILD, data_.path().string(), "http://127.0.0.1:1", "1", "/nonexistent"});
    EXPECT_EQ(refused.exit_code, 2);
    EXPECT_NE(refused.err.find("web.password"), std::string::npos) << refused.err;
}

// The three runs share one folder and build on each other: no settings at all, then settings with
// no source switched on, then a board switched on without a login. Each must end by itself with
// code 1 and its own message.
TEST_F(HeadlessTest, AFolderWithoutSettingsOrWithNothingToRunEndsWithAMessage) {
    const auto run = [this] {
        return test::run_command(
            {YY_HEADLESS_CHILD, data_.path().string(), "http://127.0.0.1:1", "1", "/nonexistent"});
    };
    const test::CommandOutput empty = run();
    EXPECT_EQ(empty.exit_code, 1);
    EXPECT_NE(empty.err.find("中没有 Config.edb"), std::string::npos) << empty.err;
    // A refused start must leave no trace, not even an empty database, in a folder that may have
    // been named by mistake.
    EXPECT_TRUE(std::filesystem::is_empty(data_.path()));

    set("h监控间隔", "5");
    const test::CommandOutput idle = run();
    EXPECT_EQ(idle.exit_code, 1);
    EXPECT_NE(idle.err.find("没有可以运行的监控来源"), std::string::npos) << idle.err;

    // A forum board without a stored login cannot run either; the forum is never asked.
    set("a开机自启", "真");
    const test::CommandOutput unlogged = run();
    EXPECT_EQ(unlogged.exit_code, 1);
    EXPECT_NE(unlogged.err.find("赚客大家谈\t赚客吧账号未登录，不监控"), std::string::npos)
        << unlogged.err;
    EXPECT_TRUE(ended_records(data_.path()).size() >= 2);
}

}  // namespace
}  // namespace yy
