#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/post_sink.h"
#include "webui/web_exchange.h"

namespace yy {

// A new post as the page gets it.
struct WebPost {
    std::int64_t id = 0;  // counts up from 1 in each run of the program
    NewPost post;
    std::string found;  // run-log time text of when it was found
};

// The new posts of this run, for /api/v1/posts and the event streams: the newest `capacity`
// are kept. Hears of posts on the workers' threads and only stores them: it never waits on a
// reader.
class PostFeed : public NewPostListener {
  public:
    explicit PostFeed(std::size_t capacity = 2000);

    void new_post(const NewPost& post) override;

    // The posts after `id`, newest first, at most `limit`.
    std::vector<WebPost> after(std::int64_t id, std::size_t limit) const;
    // Posts of the source found today, by the local date.
    int found_today(const std::string& source) const;
    // An event source that gives each post from now on once, as "event: post".
    std::shared_ptr<EventSource> events();
    // Called after each new post, outside the lock of the posts. A wake replaced (or cleared)
    // is never called again and has ended when this returns, so what it uses may go then.
    void on_post(std::function<void()> wake);

  private:
    std::size_t capacity_;
    mutable std::mutex mutex_;
    std::deque<WebPost> posts_;
    std::int64_t last_id_ = 0;
    std::map<std::string, int, std::less<>> today_;
    std::string today_date_;
    std::mutex wake_mutex_;  // held while the wake runs
    std::function<void()> wake_;
};

// Tells each new post on to a listener set later (the page's feed, once the page is served).
// Once `tell` returns, the listener it replaced is told nothing more, so it may go.
class PostRelay : public NewPostListener {
  public:
    void tell(NewPostListener* listener) {
        std::lock_guard lock(mutex_);
        to_ = listener;
    }
    void new_post(const NewPost& post) override {
        std::lock_guard lock(mutex_);
        if (to_ != nullptr) {
            to_->new_post(post);
        }
    }

  private:
    std::mutex mutex_;
    NewPostListener* to_ = nullptr;
};

// {"id","source","title","link","time","found"}
nlohmann::json post_json(const WebPost& post);

}  // namespace yy
