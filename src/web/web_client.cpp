#include "web/web_client.h"

#include <algorithm>

#include "web/cookie_merge.h"
#include "web/cookie_text.h"
#include "web/request_headers.h"
#include "web/text_cut.h"

namespace yy {
namespace {

constexpr int kPost = 1;

bool holds_line_break(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// A header set again replaces the earlier value in its place.
void set_header(std::vector<HeaderField>& headers, HeaderField field) {
    const auto same = std::find_if(headers.begin(), headers.end(), [&](const HeaderField& h) {
        return equals_ignore_case(h.name, field.name);
    });
    if (same != headers.end()) {
        same->value = std::move(field.value);
    } else {
        headers.push_back(std::move(field));
    }
}

// Completes the caller's header and cookie texts into what is sent, kept in `sent`, and gives
// the headers to send.
std::vector<HeaderField> request_headers(const RequestOptions& options, int method,
                                         FetchResult& sent) {
    sent.sent_headers = options.extra_headers;
    if (options.add_default_headers) {
        sent.sent_headers =
            with_default_headers(std::move(sent.sent_headers), options.url, method == kPost);
    }
    if (options.normalise_headers) {
        sent.sent_headers = normalise_header_names(sent.sent_headers);
    }
    std::vector<HeaderField> headers;
    if (options.cookies) {
        sent.sent_cookies = strip_cookie_prefix(*options.cookies);
        headers.push_back({"Cookie", *sent.sent_cookies});
    }
    for (HeaderField& field : header_fields(sent.sent_headers)) {
        set_header(headers, std::move(field));
    }
    return headers;
}

// No header may carry a line break: it would let page or user text add headers of its own.
bool safe_to_send(const HttpExchange& exchange) {
    return std::none_of(exchange.headers.begin(), exchange.headers.end(),
                        [](const HeaderField& h) {
                            return holds_line_break(h.name) || holds_line_break(h.value);
                        }) &&
           !holds_line_break(exchange.user) && !holds_line_break(exchange.password);
}

HttpExchange exchange_for(const RequestOptions& options, FetchResult& sent) {
    HttpExchange exchange;
    exchange.method = options.method >= 0 && options.method < kHttpMethodCount ? options.method : 0;
    exchange.headers = request_headers(options, exchange.method, sent);
    exchange.url = options.url;
    exchange.body = options.body_bytes.empty() ? options.body_text : options.body_bytes;
    exchange.proxy = options.proxy;
    if (!options.proxy.empty() && !options.proxy_user.empty()) {
        exchange.user = options.proxy_user;
        exchange.password = options.proxy_password;
        exchange.credentials_for_proxy = options.proxy_auth_mode == 1;
    }
    exchange.timeout_s = options.timeout_s;
    exchange.deadline_s = options.deadline_s;
    exchange.follow_redirects = !options.no_redirect;
    return exchange;
}

}  // namespace

FetchResult WebClient::fetch(const RequestOptions& options) {
    std::optional<HttpRequest> own;
    HttpRequest& request = options.reuse_object ? options.reuse_object->get() : own.emplace();
    FetchResult result;
    if (!request.valid()) {
        return result;
    }
    const HttpExchange exchange = exchange_for(options, result);
    // A refused request ends like one that got no answer; only its error says why.
    HttpAnswer answer;
    if (safe_to_send(exchange)) {
        answer = request.perform(exchange);
    } else {
        answer.error = TransportError::not_sent;
    }
    result.body = std::move(answer.body);
    result.headers = std::move(answer.headers);
    result.status = answer.status;
    result.error = answer.error;
    if (!options.read_cookies) {
        return result;
    }
    result.cookies = cookies_from_response(result.headers);
    if (options.merge_cookies && result.sent_cookies) {
        result.cookies = merge(*result.sent_cookies, result.cookies);
    }
    return result;
}

}  // namespace yy
