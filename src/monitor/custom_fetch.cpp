#include "monitor/custom_fetch.h"

#include "web/page_charset.h"
#include "web/regex_matcher.h"
#include "web/web_client.h"

namespace yy {

CustomPage fetch_custom_page(const CustomSource& source, HttpRequest* connection) {
    RequestOptions options;
    options.url = source.url;
    if (!source.cookie.empty()) {
        options.cookies = source.cookie;
    }
    if (connection != nullptr && connection->valid()) {
        options.reuse_object = *connection;
    }
    CustomPage page;
    page.body = WebClient::fetch(options);
    page.content_type = std::string(header_value(options.response_headers, "Content-Type"));
    page.outcome = FetchOutcome{options.status, options.error, page.body.size()};
    return page;
}

std::string fetch_failure_reason(const FetchOutcome& outcome) {
    if (outcome.error != TransportError::none) {
        return std::string(transport_error_text(outcome.error));
    }
    if (outcome.failed()) {
        return "HTTP " + std::to_string(outcome.status);
    }
    return {};
}

CustomTrial try_custom_source(const CustomSource& source) {
    const CustomPage page = fetch_custom_page(source);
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
