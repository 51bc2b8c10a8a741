/*
 * Keeps the newest posts in memory and serves them to lists, daily counts and event streams.
 * `new_post` stores a post under the posts' lock, lets that go, and then runs the wake under a
 * second lock. An event stream holds no posts, only the last id it gave, and fetches what is newer
 * through `after` each time it is asked.
 */
#include "webui/post_feed.h"

#include <nlohmann/json.hpp>

#include "core/run_log_time.h"

namespace yy {

namespace {

// "2027年1月3日" of a run-log time text "2027年1月3日22时50分".
std::string date_of(const std::string& time_text) {
    constexpr std::string_view kDay = "日";
    const std::size_t day = time_text.find(kDay);
    return day == std::string::npos ? time_text : time_text.substr(0, day + kDay.size());
}

class FeedEvents : public EventSource {
  public:
    FeedEvents(const PostFeed& feed, std::int64_t seen) : feed_(feed), seen_(seen) {}

    std::string next_events() override {
        std::vector<WebPost> posts = feed_.after(seen_, SIZE_MAX);
        std::string text;
        for (auto post = posts.rbegin(); post != posts.rend(); ++post) {
            // `after` gives newest first, so the walk runs backwards: with 5 seen and 8, 7, 6
            // returned, the stream gets 6, 7, 8 and `seen_` ends at 8.
            text += "event: post\nid: " + std::to_string(post->id) +
                    "\ndata: " + json_text(post_json(*post)) + "\n\n";
            seen_ = post->id;
        }
        return text;
    }

  private:
    // Held by reference, so the feed must outlive its streams.
    const PostFeed& feed_;
    std::int64_t seen_;
};

}  // namespace

PostFeed::PostFeed(std::size_t capacity) : capacity_(capacity) {}

void PostFeed::new_post(const NewPost& post) {
    {
        std::lock_guard lock(mutex_);
        WebPost stored{++last_id_, post, run_log_time_now()};
        const std::string date = date_of(stored.found);
        // The first post of a new date clears every source's count before its own is added, so
        // that source starts at 1.
        if (date != today_date_) {
            today_.clear();
            today_date_ = date;
        }
        ++today_[post.source];
        posts_.push_back(std::move(stored));
        if (posts_.size() > capacity_) {
            posts_.pop_front();
        }
    }
    // Readers take the posts' lock, never this one, so a slow wake holds up no reader.
    std::lock_guard lock(wake_mutex_);
    if (wake_) {
        wake_();
    }
}

std::vector<WebPost> PostFeed::after(std::int64_t id, std::size_t limit) const {
    std::lock_guard lock(mutex_);
    std::vector<WebPost> posts;
    // Ids rise towards the back, so the walk from the newest can stop at the first id already
    // known.
    for (auto post = posts_.rbegin(); post != posts_.rend() && post->id > id; ++post) {
        if (posts.size() == limit) {
            break;
        }
        posts.push_back(*post);
    }
    return posts;
}

int PostFeed::found_today(const std::string& source) const {
    std::lock_guard lock(mutex_);
    const auto held = today_.find(source);
    // The counts stay until the next post arrives, so the date is compared here too: after
    // midnight yesterday's counts read as 0.
    return held != today_.end() && today_date_ == date_of(run_log_time_now()) ? held->second : 0;
}

std::shared_ptr<EventSource> PostFeed::events() {
    std::lock_guard lock(mutex_);
    // Starting from the last id leaves out the posts already stored.
    return std::make_shared<FeedEvents>(*this, last_id_);
}

void PostFeed::on_post(std::function<void()> wake) {
    std::lock_guard lock(wake_mutex_);
    wake_ = std::move(wake);
}

nlohmann::json post_json(const WebPost& post) {
    return {{"id", post.id},          {"source", post.post.source}, {"title", post.post.title},
            {"link", post.post.link}, {"time", post.post.time},     {"found", post.found}};
}

}  // namespace yy
