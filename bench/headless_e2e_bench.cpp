// End to end without a window: a site polled every 5 s gets a new post; measured from the moment
// the page carrying it is served to the post's line on the runner's stdout, and to its push
// arriving at a local receiver. Once with a mail server that answers, once with one that accepts
// and never answers plus a second push channel that never answers, and once while the web page
// answers 1 000 API requests a second.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <numeric>
#include <optional>
#include <thread>

#include "bench_http.h"
#include "changing_site.h"
#include "support/command_output.h"
#include "support/smtp_peer.h"
#include "support/temp_dir.h"

namespace {

using yy::bench::Clock;
using yy::bench::ms_between;

// Reads the runner's stdout until a line holding `text`; the time it arrived.
std::optional<Clock::time_point> line_with(int fd, const std::string& text, std::string& seen) {
    char buffer[4096];
    // `seen` keeps everything read so far across calls, so text that came in with an earlier read
    // is found without another, and text split over two reads is still matched.
    while (seen.find(text) == std::string::npos) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        // End of output or a read error, as when the runner has exited, ends the wait without a
        // time.
        if (n <= 0) {
            return std::nullopt;
        }
        seen.append(buffer, static_cast<std::size_t>(n));
    }
    return Clock::now();
}

// The port of the runner's web page, from its problem line "…\t网页访问\thttp://127.0.0.1:PORT/".
int web_port(int stderr_fd) {
    std::string seen;
    char buffer[1024];
    // The slash and newline close the address, so the port's digits are complete once they are in.
    while (seen.find("/\n") == std::string::npos) {
        const ssize_t n = read(stderr_fd, buffer, sizeof buffer);
        if (n <= 0) {
            return 0;
        }
        seen.append(buffer, static_cast<std::size_t>(n));
    }
    return std::atoi(seen.c_str() + seen.rfind(':') + 1);
}

// Without a write callback libcurl prints bodies to stdout; returning less than the full size
// would make it fail the transfer.
std::size_t discard(char*, std::size_t size, std::size_t count, void*) {
    return size * count;
}

// Asks the page for its sources and posts, 1 000 times a second over one connection, until
// `stop`; how many answers came.
long load_web_page(int port, const std::atomic<bool>& stop) {
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &discard);
    const std::string sources = "http://127.0.0.1:" + std::to_string(port) + "/api/v1/sources";
    const std::string posts = "http://127.0.0.1:" + std::to_string(port) + "/api/v1/posts";
    long answered = 0;
    auto next = Clock::now();
    while (!stop) {
        // The count of answers picks the address, so the two alternate, and a failed request is
        // followed by one to the same address.
        curl_easy_setopt(curl, CURLOPT_URL, (answered % 2 == 0 ? sources : posts).c_str());
        answered += curl_easy_perform(curl) == CURLE_OK ? 1 : 0;
        // The deadline moves by a fixed millisecond, not from the time now: after a 3 ms answer
        // the next requests go out without sleeping until the pace is caught up.
        next += std::chrono::milliseconds(1);
        std::this_thread::sleep_until(next);
    }
    curl_easy_cleanup(curl);
    return answered;
}

enum class Around { healthy, dead_services, web_load };

// Sets up the services, starts the runner as a child process, then adds one post per iteration and
// waits for both its line and its push. Served and push times are recorded on the servers' threads
// in `TitleTimes`, line times on this one.
void new_post_to_line_and_push(benchmark::State& state, Around around) {
    const bool dead_services = around == Around::dead_services;
    yy::bench::ChangingSite site;
    yy::bench::TitleTimes pushes;
    // Runs on the receiver's connection threads. `site` and `pushes` are declared before `phone`,
    // so they outlive it.
    yy::bench::BenchHttpServer phone([&site, &pushes](const std::string& body) {
        for (const std::string& title : site.titles()) {
            if (body.find(title) != std::string::npos) {
                pushes.saw(title);
            }
        }
        return std::string("{}");
    });
    // A null answer makes a server silent. Both exist in every case, but the runner is pointed at
    // them only with dead services.
    yy::bench::BenchHttpServer dead_mail(nullptr);
    yy::bench::BenchHttpServer dead_phone(nullptr);
    std::optional<yy::test::SmtpPeer> smtp;
    if (!dead_services) {
        smtp.emplace();
    }
    const yy::test::TempDir data;
    for (const auto& [field, value] :
         std::vector<std::pair<std::string, std::string>>{{"h开机自启", "真"},
                                                          {"h监控间隔", "5"},
                                                          {"h邮件提醒", "真"},
                                                          {"h推送提醒", "真"},
                                                          {"QQ号码", "12345"},
                                                          {"授权码", "secretcode"},
                                                          {"接收方", "someone@example.com"},
                                                          {"ntfy.on", "真"},
                                                          {"ntfy.server", phone.base_url()},
                                                          {"ntfy.topic", "bench"}}) {
        yy::bench::set_config(data.path(), field, value);
    }
    if (dead_services) {
        yy::bench::set_config(data.path(), "bark.on", "真");
        yy::bench::set_config(data.path(), "bark.key", "bench");
        yy::bench::set_config(data.path(), "bark.server", dead_phone.base_url());
    }
    if (around == Around::web_load) {
        yy::bench::set_config(data.path(), "web.on", "真");
        // Port 0 leaves the choice to the system, which is why `web_port` reads the real one from
        // the runner's stderr.
        yy::bench::set_config(data.path(), "web.address", "127.0.0.1:0");
    }
    // The mail port is the answering peer's if there is one, otherwise the silent server's. Stderr
    // is read only under web load, so only that case passes true at the end.
    auto child =
        yy::test::spawn_with_piped_stdout({YY_HEADLESS_CHILD, data.path().string(), site.base_url(),
                                           std::to_string(smtp ? smtp->port() : dead_mail.port()),
                                           smtp ? smtp->ca_file() : "/nonexistent"},
                                          {}, around == Around::web_load);
    if (!child) {
        state.SkipWithError("the headless runner did not start");
        return;
    }
    std::atomic<bool> stop_load{false};
    long web_answers = 0;
    const auto load_start = Clock::now();
    std::thread load;
    if (around == Around::web_load) {
        const int port = web_port(child->stderr_fd);
        load = std::thread(
            [port, &stop_load, &web_answers] { web_answers = load_web_page(port, stop_load); });
    }
    // The first post goes in only after the runner has fetched the page once, which keeps its
    // start-up out of the iterations.
    while (!site.served().at(yy::bench::ChangingSite::kFirstTitle)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::string out;
    std::vector<double> to_line, to_push;
    int n = 0;
    for (auto _ : state) {
        // A new number each time keeps the title out of `out` until its own post is printed.
        const std::string title = "新帖" + std::to_string(++n);
        site.add(title);
        const auto line = line_with(child->stdout_fd, title, out);
        // The push time is taken by the receiver, so this polling step adds nothing to the figure.
        // With no line there is no wait.
        while (line && !pushes.at(title)) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        const auto served = site.served().at(title);
        if (!line || !served) {
            state.SkipWithError("no line for the new post");
            break;
        }
        to_line.push_back(ms_between(*served, *line));
        to_push.push_back(ms_between(*served, *pushes.at(title)));
        // Manual time is in seconds, so 250 ms is passed as 0.25. It covers served to line only
        // and leaves out the wait for the runner's next poll.
        state.SetIterationTime(to_line.back() / 1000);
    }
    // Only the web load case has a thread here. `web_answers` is a plain variable written by that
    // thread, so it is read only after the join.
    if (load.joinable()) {
        stop_load = true;
        load.join();
        state.counters["web_requests_per_s"] =
            static_cast<double>(web_answers) /
            std::chrono::duration<double>(Clock::now() - load_start).count();
        close(child->stderr_fd);
    }
    // The read end of stdout stays open until the child has ended, so its last lines do not hit a
    // broken pipe; `waitpid` also reaps it.
    kill(child->pid, SIGTERM);
    waitpid(child->pid, nullptr, 0);
    close(child->stdout_fd);
    // Both vectors grow together, so one check covers both. When the first post fails they are
    // empty, and there is no maximum to read and no count to divide by.
    if (!to_line.empty()) {
        state.counters["line_ms_max"] = *std::max_element(to_line.begin(), to_line.end());
        state.counters["push_ms_avg"] = std::accumulate(to_push.begin(), to_push.end(), 0.0) /
                                        static_cast<double>(to_push.size());
        state.counters["push_ms_max"] = *std::max_element(to_push.begin(), to_push.end());
    }
}

}  // namespace

// The count is fixed because manual time adds up only milliseconds per post: left to itself, the
// library would repeat to fill its minimum time, with a real wait for a poll in each iteration.
BENCHMARK_CAPTURE(new_post_to_line_and_push, healthy_services, Around::healthy)
    ->UseManualTime()
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(new_post_to_line_and_push, dead_mail_and_silent_push, Around::dead_services)
    ->UseManualTime()
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(new_post_to_line_and_push, web_page_under_load, Around::web_load)
    ->UseManualTime()
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
