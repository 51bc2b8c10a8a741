#pragma once
#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace yy::test {

// An open page's event stream (GET …/api/v1/events), read on a thread of its own: what has
// arrived, and the posts counted. Its destruction ends the stream within about a second.
class EventStreamReader {
  public:
    // `from`: the local address to connect from (one of 127.0.0.0/8), "" for any.
    explicit EventStreamReader(const std::string& url, const std::string& from = {})
        : thread_([this, url, from] { read(url, from); }) {}
    ~EventStreamReader() {
        ask_to_end();
        thread_.join();
    }
    // Begins the end without waiting for it (to end many at once).
    void ask_to_end() { stop_ = true; }

    // Waits until more than `seen` posts have arrived; their number.
    int wait_beyond(int seen) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return posts_ > seen || ended_; });
        return posts_;
    }
    // Waits up to `limit` until the text has arrived.
    bool wait_for(const std::string& text, std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit,
                                 [&] { return received_.find(text) != std::string::npos; });
    }

  private:
    static std::size_t take(char* data, std::size_t size, std::size_t count, void* self) {
        auto* reader = static_cast<EventStreamReader*>(self);
        const std::string_view text(data, size * count);
        {
            std::lock_guard lock(reader->mutex_);
            reader->received_.append(text);
            for (std::size_t at = text.find("event: post"); at != std::string_view::npos;
                 at = text.find("event: post", at + 1)) {
                ++reader->posts_;
            }
        }
        reader->changed_.notify_all();
        return reader->stop_ ? 0 : size * count;
    }

    // libcurl asks this about once a second also while nothing arrives.
    static int progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<EventStreamReader*>(self)->stop_ ? 1 : 0;
    }

    void read(const std::string& url, const std::string& from) {
        CURL* curl = curl_easy_init();
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        const std::string interface = "host!" + from;
        if (!from.empty()) {
            curl_easy_setopt(curl, CURLOPT_INTERFACE, interface.c_str());
        }
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &EventStreamReader::take);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &EventStreamReader::progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
        curl_easy_perform(curl);
        curl_easy_cleanup(curl);
        std::lock_guard lock(mutex_);
        ended_ = true;
        changed_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::string received_;
    int posts_ = 0;
    bool ended_ = false;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace yy::test
