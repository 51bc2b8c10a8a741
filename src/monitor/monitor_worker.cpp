#include "monitor_worker.h"

#include <algorithm>
#include <chrono>

#include "alert_texts.h"
#include "core/run_log_time.h"
#include "core/text_rules.h"
#include "core/time_scale.h"
#include "custom_fetch.h"
#include "extract_posts.h"
#include "keywords.h"
#include "list_page_fetch.h"
#include "post_rows.h"
#include "web/regex_matcher.h"

namespace yy {

namespace {

// A custom page is one section: its posts in page order.
std::vector<PostMatch> as_post_matches(std::vector<Post> posts) {
    std::vector<PostMatch> matches;
    matches.reserve(posts.size());
    const int count = static_cast<int>(posts.size());
    for (int i = 0; i < count; ++i) {
        matches.push_back(
            {std::move(posts[static_cast<std::size_t>(i)]), 1, i + 1, count, i + 1 == count});
    }
    return matches;
}

std::int64_t now_in_whole_seconds_ms() {
    LocalDateTime now = local_now();
    now.millisecond = 0;
    return time_scale_ms(now);
}

}  // namespace

MonitorWorker::MonitorWorker(MonitorRun run, MonitorPorts ports)
    : run_(std::move(run)),
      ports_(ports),
      health_(run_.source, run_.health_board, ports_.journal, run_.health_alert) {}

void MonitorWorker::run() {
    RegexMatcher matcher;
    while (!stopped()) {
        run_pass(matcher);
        ++run_.pass_number;
        run_.stop->wait_for(seconds_text_ms(run_.settings().interval));
    }
}

void MonitorWorker::run_pass(RegexMatcher& matcher) {
    // From the second pass on the list shows only alerted posts; 拾贝阁 clears per post instead.
    if (run_.pass_number == 2 && run_.source.id != SourceId::sbg) {
        ports_.lists.clear_list(run_.source.id, *run_.stop);
    }
    if (stopped()) {
        return;
    }
    FetchOutcome outcome;
    const std::string body = fetch_page(outcome);
    if (stopped()) {
        return;
    }
    bool match_limit_hit = false;
    const auto posts = read_posts(body, matcher, match_limit_hit);
    // Extraction is the slowest step of a pass: a stop may have come meanwhile.
    if (stopped()) {
        return;
    }
    if (match_limit_hit) {
        ports_.journal.append(match_limit_journal_entry(run_.source, run_log_time_now()));
    }
    pass_pushes_.clear();
    if (!run_.source.base_address.empty() && !stopped()) {
        health_.pass_done(outcome, body, posts.size());
    }
    for (const PostMatch& match : posts) {
        if (!seen_titles_.insert(match.post.title).second) {
            continue;
        }
        if (stopped()) {
            break;
        }
        handle_post(match);
    }
    // Also after a stop: the posts already alerted and journaled are pushed or, when the end
    // comes first, counted as unsent by their channel.
    send_pass_pushes();
}

void MonitorWorker::send_pass_pushes() {
    if (ports_.push != nullptr && !pass_pushes_.empty()) {
        ports_.push->push_posts(pass_pushes_);
    }
    pass_pushes_.clear();
}

std::string MonitorWorker::fetch_page(FetchOutcome& outcome) {
    if (run_.source.base_address.empty()) {
        return {};
    }
    const int deadline_s =
        std::min(list_fetch_deadline_s(run_.settings().interval), run_.longest_fetch_s);
    if (run_.custom) {
        CustomPage page = fetch_custom_page(*run_.custom, deadline_s, &connection_);
        outcome = page.outcome;
        content_type_ = std::move(page.content_type);
        return std::move(page.body);
    }
    const std::string cookie =
        is_forum_board(run_.source.id) && run_.forum_cookie ? run_.forum_cookie() : std::string();
    ListPage page = fetch_list_page(run_.source, cookie, deadline_s, &connection_);
    outcome = page.outcome;
    return std::move(page.body);
}

std::vector<PostMatch> MonitorWorker::read_posts(std::string_view body, RegexMatcher& matcher,
                                                 bool& match_limit_hit) const {
    if (!run_.custom) {
        return extract_posts(run_.source, body, matcher, &match_limit_hit);
    }
    CustomExtraction extraction = extract_custom_posts(*run_.custom, body, content_type_, matcher);
    match_limit_hit = extraction.limit_hit;
    return as_post_matches(std::move(extraction.posts));
}

void MonitorWorker::handle_post(const PostMatch& match) {
    const Source& source = run_.source;
    if (run_.pass_number == 1) {
        ports_.lists.append_row(source.id, source_row_cells(source, match.post), *run_.stop);
        return;
    }
    const SourceSettings settings = run_.settings();
    if (is_forum_board(source.id) && !passes_forum_tests(match, settings)) {
        return;
    }
    if (run_.custom &&
        !title_passes_words(settings.keywords,
                            run_.exclude_words ? run_.exclude_words() : run_.custom->exclude,
                            match.post.title)) {
        return;
    }
    if (source.id == SourceId::sbg && run_.pass_number == 2) {
        ports_.lists.clear_list(source.id, *run_.stop);
    }
    const std::optional<std::string> seen_on = seen_elsewhere(match.post);
    if (!seen_on) {
        raise_alerts(match.post, settings);
    }
    if (stopped()) {
        return;
    }
    ports_.journal.append(post_journal_entry(source, match.post, run_log_time_now()));
    health_.new_post();
    ports_.lists.append_row(source.id, source_row_cells(source, match.post), *run_.stop);
    if (source.id != SourceId::sbg) {
        ports_.lists.append_aggregated_row(
            also_seen(aggregated_row_cells(source, match.post), seen_on), *run_.stop);
        if (ports_.new_posts != nullptr && !stopped()) {
            ports_.new_posts->new_post(new_post_of(source, match.post));
        }
    }
}

bool MonitorWorker::passes_forum_tests(const PostMatch& match, const SourceSettings& settings) {
    if (post_time_ms(match.post.time) <= run_.baseline_ms) {
        return false;
    }
    if (match.last_in_section) {
        run_.baseline_ms = now_in_whole_seconds_ms() - seconds_text_ms(settings.interval).count();
    }
    return settings.keywords.empty() || keywords_match(settings.keywords, match.post.title);
}

std::optional<std::string> MonitorWorker::seen_elsewhere(const Post& post) {
    if (ports_.deals == nullptr) {
        return std::nullopt;
    }
    return ports_.deals->seen_elsewhere(run_.source.name, deal_print(post.title, post.link));
}

void MonitorWorker::raise_alerts(const Post& post, const SourceSettings& settings) {
    const Source& source = run_.source;
    if (settings.popup_alert) {
        // The toast queue spaces the toasts and drops them after a stop.
        ToastRequest toast = post_toast(source, post, leading_integer(settings.popup_stay));
        toast.stop = run_.stop;
        ports_.toasts.raise(toast);
    }
    if (settings.sound_alert && !stopped()) {
        ports_.sound.play_alert_sound();
    }
    if (settings.mail_alert && !stopped()) {
        ports_.mail.send_alert(post_mail(source, post, settings.keywords));
    }
    if (settings.push_alert && !stopped()) {
        pass_pushes_.push_back(post_push(source, post));
    }
}

}  // namespace yy
