#include <nlohmann/json.hpp>

#include "store/journal_store.h"
#include "web/bounded_json.h"
#include "webui/api_handlers.h"
#include "webui/monitor_port.h"
#include "webui/post_feed.h"
#include "webui/web_server.h"

namespace yy {

namespace {

constexpr std::size_t kPostsAnswer = 500;
constexpr std::int64_t kJournalPage = 100;

bool contains(const JournalEntry& entry, std::string_view text) {
    return text.empty() || entry.record.find(text) != std::string::npos ||
           entry.type.find(text) != std::string::npos ||
           entry.remark.find(text) != std::string::npos ||
           entry.time.find(text) != std::string::npos;
}

WebResponse bad_number(std::string_view key) {
    return error_response(400, std::string(key) + " 须为不小于0的整数");
}

}  // namespace

std::optional<std::string> body_text(const WebRequest& request, std::string_view key) {
    // The server has capped the body's size already; the reader bounds its nesting.
    const nlohmann::json body = read_bounded_json(request.body, WebLimits{}.large_body_bytes).value;
    if (!body.is_object() || !body.contains(key) || !body[std::string(key)].is_string()) {
        return std::nullopt;
    }
    return body[std::string(key)].get<std::string>();
}

WebResponse get_sources(WebApiSetup& setup) {
    MonitorPort& monitor = setup.monitor;
    PostFeed& feed = setup.feed;
    WebResponse waiting;
    waiting.later = [&monitor, &feed] {
        nlohmann::json rows = nlohmann::json::array();
        for (const SourceRow& row : monitor.sources()) {
            rows.push_back({{"id", row.id},
                            {"name", row.name},
                            {"kind", row.kind},
                            {"running", row.running},
                            {"health", row.health},
                            {"reason", row.reason},
                            {"interval", row.interval},
                            {"last_fetch", row.last_fetch},
                            {"outcome", row.outcome},
                            {"posts_today", feed.found_today(row.name)}});
        }
        return json_response(200, json_text(rows));
    };
    return waiting;
}

WebResponse start_or_stop(WebApiSetup& setup, const std::string& name, bool start) {
    MonitorPort& monitor = setup.monitor;
    WebResponse waiting;
    waiting.later = [&monitor, name, start] {
        const std::string refusal = start ? monitor.start(name) : monitor.stop(name);
        if (!refusal.empty()) {
            return error_response(409, refusal);
        }
        return json_response(200, json_text({{"name", name}, {"running", start}}));
    };
    return waiting;
}

WebResponse get_posts(WebApiSetup& setup, const WebRequest& request) {
    const std::string after = request.argument("after");
    const auto id = after.empty() ? std::optional<std::int64_t>(0) : query_number(after);
    if (!id) {
        return bad_number("after");
    }
    nlohmann::json posts = nlohmann::json::array();
    for (const WebPost& post : setup.feed.after(*id, kPostsAnswer)) {
        posts.push_back(post_json(post));
    }
    return json_response(200, json_text(posts));
}

WebResponse get_events(WebApiSetup& setup) {
    WebResponse stream;
    stream.content_type = "text/event-stream; charset=utf-8";
    stream.events = setup.feed.events();
    return stream;
}

// Newest first, 100 at a time: `before` is the id the next page starts under.
WebResponse get_journal(WebApiSetup& setup, const WebRequest& request) {
    const std::string before_text = request.argument("before");
    const auto before =
        before_text.empty() ? std::optional<std::int64_t>(INT64_MAX) : query_number(before_text);
    if (!before) {
        return bad_number("before");
    }
    const std::string text = request.argument("q");
    const std::string kind = request.argument("kind");
    const std::string date = request.argument("date");
    nlohmann::json records = nlohmann::json::array();
    const std::vector<JournalRecord> all =
        setup.journal != nullptr ? setup.journal->records() : std::vector<JournalRecord>{};
    for (auto record = all.rbegin(); record != all.rend(); ++record) {
        const JournalEntry& entry = record->entry;
        if (record->id >= *before || !contains(entry, text) ||
            (!kind.empty() && entry.type != kind) || !entry.time.starts_with(date)) {
            continue;
        }
        records.push_back({{"id", record->id},
                           {"record", entry.record},
                           {"kind", entry.type},
                           {"time", entry.time},
                           {"remark", entry.remark}});
        if (static_cast<std::int64_t>(records.size()) == kJournalPage) {
            break;
        }
    }
    return json_response(200, json_text(records));
}

}  // namespace yy
