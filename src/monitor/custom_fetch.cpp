/*
 * Fetches a custom source's page and puts the result into words. try_custom_source makes one fetch
 * through fetch_custom_page, then either records the text of fetch_failure_reason or passes the
 * page on to extraction; trial_summary condenses the finished trial into one line. The three share
 * FetchOutcome, whose failed() decides whether a body is kept and whether extraction runs.
 */
#include "monitor/custom_fetch.h"

#include "web/page_charset.h"
#include "web/regex_matcher.h"
#include "web/request_timeouts.h"
#include "web/web_client.h"

namespace yy {

CustomPage fetch_custom_page(const CustomSource& source, int deadline_s, HttpRequest* connection) {
    RequestOptions options;
    options.url = source.url;
    options.deadline_s = deadline_s;
    if (!source.cookie.empty()) {
        options.cookies = source.cookie;
    }
    // A null or invalid connection is left out of the options, so the fetch runs without one to
    // reuse.
    if (connection != nullptr && connection->valid()) {
        options.reuse_object = *connection;
    }
    FetchResult result = WebClient::fetch(options);
    CustomPage page;
    page.content_type = std::string(header_value(result.headers, "Content-Type"));
    // The size is taken before the body is moved out below, so a summary can still give the size
    // of an error page whose body is dropped.
    page.outcome = FetchOutcome{result.status, result.error, result.body.size()};
    // An error page ("please wait", a login wall) may carry links a pattern takes for posts.
    if (!page.outcome.failed()) {
        page.body = std::move(result.body);
    }
    return page;
}

// An empty result means success, and try_custom_source relies on that to go on to extraction.
std::string fetch_failure_reason(const FetchOutcome& outcome) {
    if (outcome.error != TransportError::none) {
        return std::string(transport_error_text(outcome.error));
    }
    if (outcome.failed()) {
        return "HTTP " + std::to_string(outcome.status);
    }
    return {};
}

std::string trial_summary(const CustomTrial& trial) {
    const FetchOutcome& outcome = trial.outcome;
    if (outcome.error != TransportError::none) {
        return "抓取失败：" + trial.extraction.reason;
    }
    std::string line = "HTTP " + std::to_string(outcome.status) + "，" +
                       std::to_string(outcome.page_bytes) + " 字节";
    // Must come before the charset is read: extraction did not run for a failed fetch, so its
    // charset was never determined.
    if (outcome.failed()) {
        return line + "，抓取失败";
    }
    const PageCharset& charset = trial.extraction.charset;
    line += "，编码 " + std::string(charset.encoding.name) + "（" +
            std::string(charset_clue_words(charset.clue)) + "）";
    if (trial.extraction.posts.empty()) {
        return line + "，未取到帖子：" + trial.extraction.reason;
    }
    return line + "，" + std::to_string(trial.extraction.posts.size()) + " 条帖子";
}

CustomTrial try_custom_source(const CustomSource& source) {
    const CustomPage page =
        fetch_custom_page(source, list_fetch_deadline_s(source.settings.interval));
    CustomTrial trial{page.outcome, {}};
    if (const std::string failure = fetch_failure_reason(page.outcome); !failure.empty()) {
        trial.extraction.reason = failure;
        return trial;
    }
    RegexMatcher matcher;
    trial.extraction = extract_custom_posts(source, page.body, page.content_type, matcher);
    return trial;
}

}  // namespace yy
