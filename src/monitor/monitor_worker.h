#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/alert_ports.h"
#include "core/journal_sink.h"
#include "core/post_sink.h"
#include "core/source.h"
#include "core/source_settings.h"
#include "core/stop_flag.h"
#include "custom_source.h"
#include "deal_ledger.h"
#include "health_watch.h"
#include "post_match.h"
#include "web/http_request.h"
#include "web/request_timeouts.h"

namespace yy {

class RegexMatcher;

// Where a worker's visible effects go. The objects must outlive the worker.
struct MonitorPorts {
    PostSink& lists;
    ToastPresenter& toasts;
    SoundPlayer& sound;
    MailSender& mail;
    JournalSink& journal;
    PushSender* push = nullptr;            // none: no pushes
    NewPostListener* new_posts = nullptr;  // none: the lists alone show new posts
    DealLedger* deals = nullptr;           // none: every source alerts each deal it finds
};

// What the controller hands a worker when it starts a source.
struct MonitorRun {
    Source source;
    // A copy of the source's current settings, taken where the settings live.
    std::function<SourceSettings()> settings;
    // A copy of the forum cookie text; asked for by the six forum boards only.
    std::function<std::string()> forum_cookie;
    std::shared_ptr<StopFlag> stop = std::make_shared<StopFlag>();
    int pass_number = 1;
    std::int64_t baseline_ms = 0;  // forum boards: only posts later than this are new
    // Where the run's health figures go, and the alert of a change of its state; may be empty.
    std::shared_ptr<HealthBoard> health_board{};
    HealthAlert health_alert{};
    // A custom source (source.id is custom): its page is read by its definition, and from the
    // second pass on a title must pass its include words (settings' keywords) and exclude words.
    std::shared_ptr<const CustomSource> custom{};
    // The custom source's exclude words as they are now, as its include words are read afresh;
    // empty: those of `custom`.
    std::function<std::string()> exclude_words{};
    // The longest a list-page fetch may take, whatever the interval (tests shorten it).
    int longest_fetch_s = kLongestListFetchSeconds;
};

// The polling loop of one source; run() is the thread body and returns once a stop is seen.
class MonitorWorker {
  public:
    MonitorWorker(MonitorRun run, MonitorPorts ports);

    void run();

  private:
    void run_pass(RegexMatcher& matcher);
    std::string fetch_page(FetchOutcome& outcome);
    std::vector<PostMatch> read_posts(std::string_view body, RegexMatcher& matcher,
                                      bool& match_limit_hit) const;
    void handle_post(const PostMatch& match);
    bool passes_forum_tests(const PostMatch& match, const SourceSettings& settings);
    // The other source that alerted the same deal lately, when merging is on.
    std::optional<std::string> seen_elsewhere(const Post& post);
    void raise_alerts(const Post& post, const SourceSettings& settings);
    void send_pass_pushes();
    bool stopped() const { return run_.stop->stop_requested(); }

    MonitorRun run_;
    MonitorPorts ports_;
    std::unordered_set<std::string> seen_titles_;
    HealthWatch health_;
    // Kept between passes, so the connection stays open as in a browser.
    HttpRequest connection_;
    // The last answer's Content-Type, which a custom source's charset may depend on.
    std::string content_type_;
    // The posts of this pass that asked for a push; sent together at the end of the pass.
    std::vector<PushPost> pass_pushes_;
};

}  // namespace yy
