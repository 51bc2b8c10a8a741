// The web page on loopback: a post found → its event in an open page's stream, and the first
// load of the page (every file it fetches), with the bytes sent.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <sys/resource.h>

#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "store/config_store.h"
#include "support/event_stream_reader.h"
#include "support/stand_in_monitor.h"
#include "support/temp_dir.h"
#include "web/web_init.h"
#include "webui/web_assets.h"
#include "webui/web_page.h"

namespace {

// A served page on a folder of its own.
struct ServedPage {
    ServedPage() {
        yy::init_web();
        store.openAtStart();
        page.start();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(page.address().port) + path;
    }

    yy::test::TempDir dir;
    yy::ConfigStore store{dir.path()};
    yy::test::StandInMonitor monitor;
    yy::WebPage page{{.directory = dir.path(), .address = "127.0.0.1:0", .monitor = monitor}};
};

void BM_PostToOpenPage(benchmark::State& state) {
    ServedPage served;
    yy::test::EventStreamReader reader(served.url("/api/v1/events"));
    reader.wait_for("已连接", std::chrono::seconds(10));
    int seen = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        served.page.feed().new_post(
            {"活动资讯网", "京东 满100减50", "20:00", "https://example.com/1"});
        seen = reader.wait_beyond(seen);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // One more post lets the reader see its stop.
    served.page.feed().new_post({"活动资讯网", "end", "", "https://example.com/2"});
}
BENCHMARK(BM_PostToOpenPage)->UseManualTime()->Unit(benchmark::kMillisecond);

// Resident memory of this process, in KiB.
long resident_kib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmRSS:")) {
            return std::atol(line.c_str() + 6);
        }
    }
    return 0;
}

double cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// 50 open pages listening for posts while none come: the processor time of the program (the
// pages' readers idle in the same process) and the memory they add. Each page comes from a
// loopback address of its own, as 50 devices would, below the limit per address.
void BM_FiftyOpenPagesIdle(benchmark::State& state) {
    ServedPage served;
    for (auto _ : state) {
        const long before = resident_kib();
        std::vector<std::unique_ptr<yy::test::EventStreamReader>> pages;
        for (int i = 0; i < 50; ++i) {
            pages.push_back(std::make_unique<yy::test::EventStreamReader>(
                served.url("/api/v1/events"), "127.0.0." + std::to_string(10 + i)));
        }
        for (const auto& page : pages) {
            page->wait_for("已连接", std::chrono::seconds(10));
        }
        const long opened = resident_kib();
        const double cpu = cpu_seconds();
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(5));
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["cpu_percent_of_a_core"] = 100 * (cpu_seconds() - cpu) / wall;
        state.counters["added_MiB"] = static_cast<double>(opened - before) / 1024;
        for (const auto& page : pages) {
            page->ask_to_end();
        }
    }
}
BENCHMARK(BM_FiftyOpenPagesIdle)->Iterations(1)->Unit(benchmark::kSecond);

std::size_t discard(char*, std::size_t size, std::size_t count, void* total) {
    *static_cast<std::size_t*>(total) += size * count;
    return size * count;
}

void BM_FirstLoadOfThePage(benchmark::State& state) {
    ServedPage served;
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        CURL* curl = curl_easy_init();
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &discard);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &bytes);
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &discard);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &bytes);
        for (const yy::EmbeddedFile& file : yy::embedded_files()) {
            const std::string url = served.url(std::string(file.path));
            curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
            curl_easy_perform(curl);
        }
        for (const std::string path : {"/api/v1/session", "/api/v1/sources", "/api/v1/posts"}) {
            const std::string url = served.url(path);
            curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
            curl_easy_perform(curl);
        }
        curl_easy_cleanup(curl);
    }
    state.counters["bytes_sent"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FirstLoadOfThePage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
