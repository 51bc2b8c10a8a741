// The web page of the headless runner, end to end on loopback: `yingyan --headless --web` polls a
// local site every 5 s. Measured: a post the site adds → its event in an open page's stream (from
// the moment the page carrying it was served); the first load of the page as a browser makes it;
// the runner's CPU time and memory with 50 pages listening; detection while scripts ask the API
// 1 000 times a second.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "changing_site.h"
#include "support/command_output.h"
#include "support/event_stream_reader.h"
#include "support/temp_dir.h"
#include "web/web_init.h"

namespace {

using yy::bench::Clock;
using yy::bench::ms_between;
using yy::bench::TitleTimes;
using namespace std::chrono_literals;

// Calls `take` with each line a descriptor delivers, until its end.
void read_lines(int fd, const std::function<void(const std::string&)>& take) {
    std::string pending;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
        pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            take(pending.substr(0, end));
            pending.erase(0, end + 1);
        }
    }
}

// Waits (polling, up to `limit`) until `done` holds; whether it did.
bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds limit = 20s) {
    for (const auto deadline = Clock::now() + limit; !done();) {
        if (Clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(200us);
    }
    return true;
}

// `yingyan --headless --web 127.0.0.1:0 --dir DIR` on a folder set up with `yingyan config` to
// poll 活动资讯网 at a local site every 5 s; the title of each printed post and when it was
// printed.
class WebRunner {
  public:
    WebRunner() {
        yy::bench::set_config(data_.path(), "h开机自启", "真");
        yy::bench::set_config(data_.path(), "h监控间隔", "5");
        yy::bench::set_config(data_.path(), "h地址", site_.base_url());
        child_ = yy::test::spawn_with_piped_stdout(
            {YY_PROGRAM, "--headless", "--web", "127.0.0.1:0", "--dir", data_.path().string()}, {},
            true);
        if (!child_) {
            return;
        }
        out_ = std::thread([this] {
            read_lines(child_->stdout_fd, [this](const std::string& line) {
                std::vector<std::string> fields;
                std::istringstream split(line);
                for (std::string field; std::getline(split, field, '\t');) {
                    fields.push_back(field);
                }
                if (fields.size() == 4) {
                    printed_.saw(fields[2]);
                }
            });
        });
        err_ = std::thread([this] {
            static const std::regex address("网页访问\thttp://127\\.0\\.0\\.1:([0-9]+)/");
            read_lines(child_->stderr_fd, [this](const std::string& line) {
                if (std::smatch found; std::regex_search(line, found, address)) {
                    port_ = std::stoi(found[1]);
                }
            });
        });
    }
    ~WebRunner() {
        if (!child_) {
            return;
        }
        kill(child_->pid, SIGTERM);
        waitpid(child_->pid, nullptr, 0);
        out_.join();
        err_.join();
        close(child_->stdout_fd);
        close(child_->stderr_fd);
    }

    // Whether it serves the page and has fetched the site once.
    bool ready() {
        return child_ && wait_until([this] {
                   return port_ != 0 &&
                          site_.served().at(yy::bench::ChangingSite::kFirstTitle).has_value();
               });
    }
    pid_t pid() const { return child_->pid; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_.load()) + path;
    }
    yy::bench::ChangingSite& site() { return site_; }
    const TitleTimes& printed() const { return printed_; }

  private:
    yy::test::TempDir data_;
    yy::bench::ChangingSite site_;
    TitleTimes printed_;
    std::atomic<int> port_{0};
    std::optional<yy::test::ChildProcess> child_;
    std::thread out_, err_;
};

using Pages = std::vector<std::unique_ptr<yy::test::EventStreamReader>>;

// Pages listening for posts, each from a loopback address of its own (as other devices would
// be) from 127.0.0.`first` on; nothing when one did not connect within 10 s.
std::optional<Pages> open_pages(const WebRunner& runner, int count, int first) {
    Pages pages;
    for (int i = 0; i < count; ++i) {
        pages.push_back(std::make_unique<yy::test::EventStreamReader>(
            runner.url("/api/v1/events"), "127.0.0." + std::to_string(first + i)));
    }
    for (const auto& page : pages) {
        if (!page->wait_for("已连接", 10s)) {
            return std::nullopt;
        }
    }
    return pages;
}

// Adds a post to the site; the times from its serving to its printed line and to its event having
// reached each page in turn (the last: in all of them), or nothing when one did not come within
// 20 s.
struct Delays {
    double printed_ms = 0;
    std::vector<double> event_ms;
};
std::optional<Delays> post_and_wait(WebRunner& runner, const std::string& title,
                                    const Pages& pages) {
    runner.site().add(title);
    std::vector<Clock::time_point> arrived;
    for (const auto& page : pages) {
        if (!page->wait_for(title, 20s)) {
            return std::nullopt;
        }
        arrived.push_back(Clock::now());
    }
    if (!wait_until([&] { return runner.printed().at(title).has_value(); })) {
        return std::nullopt;
    }
    const Clock::time_point served = *runner.site().served().at(title);
    Delays delays{ms_between(served, *runner.printed().at(title)), {}};
    for (const Clock::time_point at : arrived) {
        delays.event_ms.push_back(ms_between(served, at));
    }
    return delays;
}

double max_of(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::ranges::max_element(values);
}

std::size_t keep(char* data, std::size_t size, std::size_t count, void* text) {
    static_cast<std::string*>(text)->append(data, size * count);
    return size * count;
}
std::size_t count_bytes(char*, std::size_t size, std::size_t count, void* total) {
    *static_cast<std::size_t*>(total) += size * count;
    return size * count;
}

// The files a page or module names: stylesheets, scripts and modules it imports.
std::vector<std::string> files_named(const std::string& text) {
    static const std::regex named(R"re((?:href|src)="([^"#:]+)"|from '\./([^']+)')re");
    std::vector<std::string> files;
    for (std::sregex_iterator at(text.begin(), text.end(), named), end; at != end; ++at) {
        files.push_back("/" + ((*at)[1].matched ? (*at)[1].str() : (*at)[2].str()));
    }
    return files;
}

// One first load on a new connection: the page, every file it names (and they name), then the
// questions the page asks at its start (the session, then the 来源 view's sources); the bytes
// received, headers included.
std::size_t first_load(const WebRunner& runner, int& files) {
    CURL* curl = curl_easy_init();
    std::size_t bytes = 0;
    std::string body;
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &keep);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &count_bytes);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &bytes);
    std::vector<std::string> wanted = {"/"};
    std::set<std::string> fetched;
    while (!wanted.empty()) {
        const std::string path = wanted.back();
        wanted.pop_back();
        if (!fetched.insert(path).second) {
            continue;
        }
        body.clear();
        curl_easy_setopt(curl, CURLOPT_URL, runner.url(path).c_str());
        curl_easy_perform(curl);
        bytes += body.size();
        for (const std::string& file : files_named(body)) {
            wanted.push_back(file);
        }
    }
    for (const std::string path : {"/api/v1/session", "/api/v1/sources"}) {
        body.clear();
        curl_easy_setopt(curl, CURLOPT_URL, runner.url(path).c_str());
        curl_easy_perform(curl);
        bytes += body.size();
    }
    curl_easy_cleanup(curl);
    files = static_cast<int>(fetched.size());
    return bytes;
}

void BM_FirstLoadOfThePage(benchmark::State& state) {
    WebRunner runner;
    if (!runner.ready()) {
        state.SkipWithError("the runner did not serve the page or fetch the site");
        return;
    }
    std::size_t bytes = 0;
    int files = 0;
    for (auto _ : state) {
        bytes = first_load(runner, files);
    }
    state.counters["KB_sent"] = static_cast<double>(bytes) / 1000;
    state.counters["files"] = files;
}
BENCHMARK(BM_FirstLoadOfThePage)->Unit(benchmark::kMillisecond);

// The process's CPU time (user and system, every thread) and resident memory.
struct Usage {
    double cpu_seconds = 0;
    double rss_mib = 0;
};
Usage usage_of(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    // The fields after the command's name, which may hold spaces, in parentheses.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::vector<std::string> field((std::istream_iterator<std::string>(fields)), {});
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    Usage usage;
    usage.cpu_seconds = (std::stod(field[11]) + std::stod(field[12])) / ticks;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) {
            usage.rss_mib = std::stod(line.substr(6)) / 1024;
        }
    }
    return usage;
}

// The share of one core the process used over `span`.
double core_share(pid_t pid, std::chrono::seconds span) {
    const double before = usage_of(pid).cpu_seconds;
    std::this_thread::sleep_for(span);
    return (usage_of(pid).cpu_seconds - before) / static_cast<double>(span.count());
}

// Over 15 s, so that one keep-alive comment to every stream falls inside.
constexpr std::chrono::seconds kIdleSpan{15};
constexpr int kOpenPages = 50;

void BM_FiftyOpenPages(benchmark::State& state) {
    WebRunner runner;
    if (!runner.ready()) {
        state.SkipWithError("the runner did not serve the page or fetch the site");
        return;
    }
    for (auto _ : state) {
        const double rss_before = usage_of(runner.pid()).rss_mib;
        const double share_none = core_share(runner.pid(), kIdleSpan);
        const std::optional<Pages> pages = open_pages(runner, kOpenPages, 10);
        if (!pages) {
            state.SkipWithError("not every page's stream opened");
            return;
        }
        const double share_open = core_share(runner.pid(), kIdleSpan);
        const double rss_open = usage_of(runner.pid()).rss_mib;
        const auto delays = post_and_wait(runner, "五十页新帖", *pages);
        if (!delays) {
            state.SkipWithError("the post did not reach every page");
            return;
        }
        state.SetIterationTime(max_of(delays->event_ms) / 1000);
        state.counters["cpu_pct_no_page"] = share_none * 100;
        state.counters["cpu_pct_50_pages"] = share_open * 100;
        state.counters["rss_MiB_added"] = rss_open - rss_before;
        state.counters["event_ms_max"] = max_of(delays->event_ms);
    }
}
BENCHMARK(BM_FiftyOpenPages)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Scripts asking the API at a steady rate from several connections (as many as one address may
// open and fewer), each request kept to its slot; the answers that were not 200 are counted.
class ApiLoad {
  public:
    ApiLoad(const WebRunner& runner, int per_second) {
        for (int i = 0; i < kConnections; ++i) {
            threads_.emplace_back([this, &runner, per_second, i] {
                ask(runner, std::chrono::microseconds(1'000'000 * kConnections / per_second), i);
            });
        }
    }
    ~ApiLoad() {
        stop_ = true;
        for (std::thread& thread : threads_) {
            thread.join();
        }
    }
    int answered() const { return answered_; }
    int refused() const { return refused_; }

  private:
    static constexpr int kConnections = 8;

    void ask(const WebRunner& runner, std::chrono::microseconds period, int first) {
        static const std::vector<std::string> paths = {
            "/api/v1/sources", "/api/v1/posts", "/api/v1/journal", "/api/v1/settings/h监控间隔",
            "/api/v1/session"};
        CURL* curl = curl_easy_init();
        std::size_t bytes = 0;
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &count_bytes);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &bytes);
        auto slot = Clock::now();
        for (std::size_t n = static_cast<std::size_t>(first); !stop_; ++n) {
            std::this_thread::sleep_until(slot += period);
            curl_easy_setopt(curl, CURLOPT_URL, runner.url(paths[n % paths.size()]).c_str());
            long status = 0;
            if (curl_easy_perform(curl) == CURLE_OK) {
                curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
            }
            ++(status == 200 ? answered_ : refused_);
        }
        curl_easy_cleanup(curl);
    }

    std::atomic<bool> stop_{false};
    std::atomic<int> answered_{0}, refused_{0};
    std::vector<std::thread> threads_;
};

// A new post each iteration while one page listens: the time from its serving to its event in
// the page, or with scripts asking the API `api_per_second` times meanwhile, to its printed line.
void posts_to_an_open_page(benchmark::State& state, int api_per_second) {
    WebRunner runner;
    if (!runner.ready()) {
        state.SkipWithError("the runner did not serve the page or fetch the site");
        return;
    }
    const std::optional<Pages> page = open_pages(runner, 1, 2);
    if (!page) {
        state.SkipWithError("the event stream did not open");
        return;
    }
    const auto began = Clock::now();
    std::optional<ApiLoad> load;
    if (api_per_second > 0) {
        load.emplace(runner, api_per_second);
    }
    std::vector<double> printed, shown;
    for (auto _ : state) {
        const auto delays =
            post_and_wait(runner, "网页新帖" + std::to_string(printed.size()) + "号", *page);
        if (!delays) {
            state.SkipWithError("the post was not printed or did not reach the page");
            return;
        }
        printed.push_back(delays->printed_ms);
        shown.push_back(delays->event_ms[0]);
        state.SetIterationTime((load ? printed : shown).back() / 1000);
    }
    state.counters["line_ms_max"] = max_of(printed);
    state.counters["event_ms_max"] = max_of(shown);
    if (load) {
        state.counters["api_per_s"] =
            (load->answered() + load->refused()) / (ms_between(began, Clock::now()) / 1000);
        state.counters["api_not_200"] = load->refused();
    }
}
BENCHMARK_CAPTURE(posts_to_an_open_page, quiet, 0)
    ->UseManualTime()
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond);
// Three posts at 5-s polls: the load runs 10 s or more.
BENCHMARK_CAPTURE(posts_to_an_open_page, api_1000_per_s, 1000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    yy::init_web();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
