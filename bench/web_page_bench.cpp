// The web page on loopback: a post found → its event in an open page's stream, and the first
// load of the page (every file it fetches), with the bytes sent.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "store/config_store.h"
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

// An open page's event stream: counts the posts it has received.
class StreamReader {
  public:
    explicit StreamReader(const std::string& url) : thread_([this, url] { read(url); }) {}
    ~StreamReader() {
        stop_ = true;
        thread_.join();
    }

    // Waits until more than `seen` posts have arrived; their number.
    int wait_beyond(int seen) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return posts_ > seen; });
        return posts_;
    }
    void wait_connected() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return connected_; });
    }

  private:
    static std::size_t take(char* data, std::size_t size, std::size_t count, void* self) {
        auto* reader = static_cast<StreamReader*>(self);
        const std::string_view text(data, size * count);
        {
            std::lock_guard lock(reader->mutex_);
            reader->connected_ = true;
            for (std::size_t at = text.find("event: post"); at != std::string_view::npos;
                 at = text.find("event: post", at + 1)) {
                ++reader->posts_;
            }
        }
        reader->changed_.notify_all();
        return reader->stop_ ? 0 : size * count;
    }

    void read(const std::string& url) {
        CURL* curl = curl_easy_init();
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &StreamReader::take);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
        curl_easy_perform(curl);
        curl_easy_cleanup(curl);
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    int posts_ = 0;
    bool connected_ = false;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

void BM_PostToOpenPage(benchmark::State& state) {
    ServedPage served;
    StreamReader reader(served.url("/api/v1/events"));
    reader.wait_connected();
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
