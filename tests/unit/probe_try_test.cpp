// yingyan-probe try: a custom source's definition tried on a saved page or on its address.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "support/command_output.h"
#include "support/encoded_text.h"
#include "support/local_zone.h"
#include "support/peer_process.h"
#include "support/temp_dir.h"

namespace yy {
namespace {

std::string fixture_path(const std::string& name) {
    return std::string(YY_FIXTURES_DIR) + "/" + name;
}

// Runs the built probe as a child process, with "try" placed before the caller's arguments. The
// tests judge it by exit code, standard output and standard error alone, so none of its code is
// called in this process.
test::CommandOutput probe_try(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {YY_PROBE_PATH, "try"};
    argv.insert(argv.end(), args.begin(), args.end());
    return test::run_command(argv);
}

// The name is the same on each call, so a second definition written into the same directory
// replaces the first. Tests that write several run the probe on one before they write the next.
std::string write_definition(const test::TempDir& dir, const std::string& json) {
    const auto path = dir / "definition.json";
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // file is complete before its path goes to the probe.
    std::ofstream(path, std::ios::binary) << json;
    return path.string();
}

// The address is pasted in without JSON escaping, so it must hold no quote or backslash.
std::string feed_definition(const std::string& url) {
    return R"({"name": "今日好价", "url": ")" + url + R"(", "kind": "feed"})";
}

TEST(ProbeTry, PrintsThePostsOfAPageFileInPageOrder) {
    // A POSIX zone string counts hours west of Greenwich, so CST-8 is eight hours ahead of UTC.
    // The expected times below are local times without a zone, so the zone is fixed before the
    // probe starts.
    const test::LocalZone china("CST-8");
    const test::TempDir dir;
    const auto result =
        probe_try({write_definition(dir, feed_definition("https://json.example/feed.json")),
                   fixture_path("custom_feed.json")});
    EXPECT_EQ(result.exit_code, 0);
    // One JSON object per line. A post without a time keeps its "time" field, as an empty string.
    EXPECT_EQ(result.out,
              R"({"title":"美团 外卖 红包 20 元","link":"https://json.example/items/301",)"
              R"("time":"2026-12-14 10:11"})"
              "\n"
              R"({"title":"饿了么 会员 1 分钱","link":"https://elsewhere.example/302",)"
              R"("time":"2026-12-14 10:12"})"
              "\n"
              R"({"title":"相对地址的条目","link":"https://json.example/items/304","time":""})"
              "\n");
    // Remarks for people go to standard error, which leaves standard output with nothing but the
    // posts.
    EXPECT_EQ(result.err, "yingyan-probe: charset UTF-8 (按内容判断)\nyingyan-probe: 3 posts\n");
}

TEST(ProbeTry, ExitsWith1AndTheReasonWhenNothingIsFound) {
    const test::TempDir dir;
    // An HTML page is tried with a definition of kind "feed". The charset is still reported,
    // before the reason for the failure.
    const auto result = probe_try({write_definition(dir, feed_definition("https://x.example/")),
                                   fixture_path("custom_relative.html")});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "yingyan-probe: charset UTF-8 (页面声明)\nyingyan-probe: 不是RSS/Atom/JSON Feed\n");
}

// Writes `text` into a named pipe and keeps it open, so its reader never sees an end, until
// stopped or, after a generous while, it gives up and closes it.
class EndlessPipe {
  public:
    // O_RDWR lets a named pipe open on Linux with no reader there yet, and since this end also
    // counts as a reader, a write after the probe has gone raises no SIGPIPE. O_NONBLOCK keeps a
    // full pipe from trapping the writer where it could not see a stop. O_CLOEXEC keeps the probe
    // from inheriting this end and so holding its own input open.
    EndlessPipe(const std::filesystem::path& path, std::string text)
        : fd_(open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC)), text_(std::move(text)) {
        // Started in the body, when the mutex, the condition variable and the flags that feed()
        // uses already exist.
        writer_ = std::thread([this] { feed(); });
    }
    // The thread closes the descriptor itself, so this only stops and joins it. Stopping a second
    // time does no harm.
    ~EndlessPipe() {
        stop();
        writer_.join();
    }

    void stop() {
        // Setting the flag under the lock means feed() cannot miss the wake-up between testing the
        // flag and going to sleep.
        const std::lock_guard lock(mutex_);
        stopped_ = true;
        stop_asked_.notify_all();
    }
    // Whether the reader was still waiting when the pipe gave up.
    bool gave_up() {
        // Settled once stop() has returned: a time-out that came first has set it already, and
        // after a stop feed() can only store false.
        const std::lock_guard lock(mutex_);
        return gave_up_;
    }

  private:
    void feed() {
        std::size_t sent = 0;
        while (sent < text_.size() && !is_stopped()) {
            // The pipe holds far less than the 3 MiB text, so a write may take only a part; `sent`
            // marks where the next one goes on.
            const ssize_t n = write(fd_, text_.data() + sent, text_.size() - sent);
            if (n > 0) {
                sent += static_cast<std::size_t>(n);
            } else {
                // No room left: wait for some, but at most 20 ms, so that a stop is noticed even
                // if the reader takes nothing more.
                pollfd room{fd_, POLLOUT, 0};
                poll(&room, 1, 20);
            }
        }
        std::unique_lock lock(mutex_);
        // wait_for returns the value of the predicate: true after a stop, false when 30 seconds
        // have passed without one, hence the negation.
        gave_up_ =
            !stop_asked_.wait_for(lock, std::chrono::seconds(30), [this] { return stopped_; });
        // A reader still waiting now gets its end of file, so a probe that reads on makes the test
        // fail instead of hang.
        close(fd_);
    }
    bool is_stopped() {
        const std::lock_guard lock(mutex_);
        return stopped_;
    }

    int fd_;
    std::string text_;
    std::mutex mutex_;
    std::condition_variable stop_asked_;
    bool stopped_ = false;
    bool gave_up_ = false;
    std::thread writer_;
};

// A definition over the largest file's size is refused by it after reading a byte past it,
// never reading on: a file, and a pipe that never ends, on which reading to the end would wait
// for ever.
TEST(ProbeTry, RefusesADefinitionOver2MiBReadingNoFurther) {
    const test::TempDir dir;
    // 3 << 20 is 3,145,728 spaces, 1 MiB over the limit of 2,097,152 bytes. Spaces after a bracket
    // are valid JSON so far, so the size is what stands out.
    const std::string over = "[" + std::string(3u << 20, ' ');
    const auto file = probe_try({write_definition(dir, over + "]")});
    EXPECT_EQ(file.exit_code, 2);
    EXPECT_EQ(file.err, "yingyan-probe: 定义文件大于 2 MiB\n");

    const auto pipe = dir / "stream.json";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EndlessPipe stream(pipe, over);
    const auto streamed = probe_try({pipe.string()});
    // Stopped only after the probe has ended, so gave_up() tells whether the probe ran into the 30
    // seconds.
    stream.stop();
    EXPECT_FALSE(stream.gave_up()) << "the probe waited for the end of the pipe";
    EXPECT_EQ(streamed.exit_code, 2);
    EXPECT_EQ(streamed.err, "yingyan-probe: 定义文件大于 2 MiB\n");
}

TEST(ProbeTry, ExitsWith2ForABadDefinitionNamingTheField) {
    const test::TempDir dir;
    const auto bad = probe_try(
        {write_definition(dir, R"({"name": "x", "url": "file:///etc/passwd", "kind": "feed"})")});
    EXPECT_EQ(bad.exit_code, 2);
    EXPECT_NE(bad.err.find("url"), std::string::npos) << bad.err;
    // A field the probe does not know is refused by name, not skipped.
    const auto unknown = probe_try({write_definition(
        dir, R"({"name": "x", "url": "https://x.example/", "kind": "feed", "script": "rm"})")});
    EXPECT_EQ(unknown.exit_code, 2);
    EXPECT_NE(unknown.err.find("script"), std::string::npos) << unknown.err;
    // A missing file and a missing argument end with 2 as well; 1 is kept for a good definition
    // whose page gives no posts.
    EXPECT_EQ(probe_try({(dir / "missing.json").string()}).exit_code, 2);
    EXPECT_EQ(probe_try({}).exit_code, 2);
    // Two definitions in one array, each well formed, are refused together: one try takes one
    // definition.
    const auto two = write_definition(dir, "[" + feed_definition("https://a.example/") + "," +
                                               R"({"name": "b", "url": "https://b.example/",)"
                                               R"( "kind": "feed"}])");
    EXPECT_EQ(probe_try({two}).exit_code, 2);
}

TEST(ProbeTry, FetchesTheAddressWithoutAPageFile) {
    const test::TempDir root;
    std::filesystem::create_directories(root / "forum");
    std::filesystem::copy_file(fixture_path("custom_forum.html"), root / "forum" / "list.html");
    test::PeerProcess peer(
        {"/usr/bin/python3", test::peer_script("http_peer.py"), "--root", root.path().string()});
    const test::TempDir dir;
    // Backslashes pass through the raw string untouched and are then read by JSON: \" becomes a
    // quote and [\\s\\S] reaches the regex as [\s\S], which also matches line breaks. The groups
    // count from 1 in pattern order: link, title, time.
    const std::string definition = R"({"name": "好价社区", "url": ")" + peer.base_url() +
                                   R"(/forum/list.html", "kind": "regex",
        "start_marker": "<table summary=\"forum_7\"", "end_marker": "</table>",
        "pattern": "<a href=\"([^\"]*)\" class=\"s xst\">([\\s\\S]*?)</a>[\\s\\S]*?<span>(.*?)</span>",
        "title_group": 2, "link_group": 1, "time_group": 3})";
    const auto result = probe_try({write_definition(dir, definition)});
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.err, "yingyan-probe: charset GBK (页面声明)\nyingyan-probe: 4 posts\n");
    EXPECT_NE(result.out.find(R"({"title":"京东 满199减100 & 叠加券","link":")" + peer.base_url() +
                              R"(/forum/thread-801-1-1.html","time":"2026-12-14 10:01"})"),
              std::string::npos)
        << result.out;

    // No page came back, so there is no charset line, just the status.
    const auto missing =
        probe_try({write_definition(dir, feed_definition(peer.base_url() + "/gone.xml"))});
    EXPECT_EQ(missing.exit_code, 1);
    EXPECT_EQ(missing.err, "yingyan-probe: HTTP 404\n");
}

// One page per encoding, its charset in the answer's header or in the page (a UTF-16 page by its
// byte order mark): the probe names it.
TEST(ProbeTry, NamesTheCharsetOfEachPageItFetches) {
    const test::TempDir root;
    const auto& samples = test::charset_samples();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Even samples name their charset in the header, odd ones in the page, so each sample has
        // one of the two.
        const bool in_header = i % 2 == 0;
        const auto page = root / ("list" + std::to_string(i));
        std::ofstream(page, std::ios::binary) << test::sample_list_page(samples[i], !in_header);
        if (in_header) {
            std::ofstream(page.string() + ".headers")
                << "Content-Type: text/html; charset=" << samples[i].label << "\n";
        }
    }
    test::PeerProcess peer(
        {"/usr/bin/python3", test::peer_script("http_peer.py"), "--root", root.path().string()});
    const test::TempDir dir;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const std::string definition = R"({"name": "编码", "url": ")" + peer.base_url() + "/list" +
                                       std::to_string(i) + R"(", "kind": "xpath",
            "item_xpath": "//li", "title_xpath": "a", "link_xpath": "a/@href"})";
        const auto result = probe_try({write_definition(dir, definition)});
        // A byte order mark outweighs the header.
        const bool by_bom = std::string_view(samples[i].name).starts_with("UTF-16");
        EXPECT_EQ(result.exit_code, 0) << samples[i].label << ": " << result.err;
        // The label is what was sent, the name is what the probe must print. For example, sample 0
        // expects "HTTP 头" unless it is UTF-16, and sample 1 expects "页面声明".
        EXPECT_EQ(result.err, "yingyan-probe: charset " + std::string(samples[i].name) + " (" +
                                  (i % 2 == 0 && !by_bom ? "HTTP 头" : "页面声明") +
                                  ")\nyingyan-probe: 1 posts\n");
        EXPECT_EQ(result.out, R"({"title":")" + std::string(samples[i].text) + R"(","link":")" +
                                  peer.base_url() + R"(/deal/1.html","time":""})" + "\n");
    }
}

}  // namespace
}  // namespace yy
