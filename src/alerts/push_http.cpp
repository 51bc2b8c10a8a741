#include "alerts/push_http.h"

#include <curl/curl.h>

#include "alerts/push_message.h"
#include "core/masked_secrets.h"
#include "web/bounded_json.h"
#include "web/url_secrets.h"
#include "web/web_client.h"

namespace yy {

namespace {

constexpr int kPost = 1;
constexpr std::size_t kReasonChars = 120;
// A service's answer is a few hundred bytes; a larger one is not read as JSON.
constexpr std::size_t kLargestJsonAnswer = 64 * 1024;

bool status_ok(int status) {
    return status >= 200 && status < 300;
}

// A service's own words, as one line without the blanks around it.
std::string one_line(std::string_view text) {
    std::string line;
    for (char c : text) {
        line += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    }
    const std::size_t first = line.find_first_not_of(' ');
    return first == std::string::npos ? std::string()
                                      : line.substr(first, line.find_last_not_of(' ') + 1 - first);
}

// The service's words unless they repeat the request, whose address may carry a secret.
std::string unless_echoed(std::string message, const PushAnswer& answer) {
    const bool echoed =
        answer.target.size() > 1 && message.find(answer.target) != std::string::npos;
    return echoed ? std::string() : message;
}

// What a service says in a failed answer: the message of its JSON (Telegram's description,
// Bark's message, ntfy's error, ...), or its plain text; an HTML error page says nothing useful.
std::string service_message(const PushAnswer& answer) {
    if (const auto parsed = json_answer(answer)) {
        for (const char* field : {"description", "message", "error", "errmsg", "msg"}) {
            if (parsed->contains(field) && (*parsed)[field].is_string()) {
                return unless_echoed(one_line((*parsed)[field].get<std::string>()), answer);
            }
        }
        return {};
    }
    const std::string text = one_line(answer.body);
    return text.starts_with('<') || text.starts_with('{') ? std::string()
                                                          : unless_echoed(text, answer);
}

// Connection refused, unknown host and time-out told apart; a refused request keeps what the
// service said about it.
std::string failed_status(const PushAnswer& answer) {
    if (answer.status != 0) {
        const std::string message = service_message(answer);
        return "HTTP状态" + std::to_string(answer.status) + (message.empty() ? "" : "，" + message);
    }
    const std::string_view why = transport_error_text(answer.error);
    return why.empty() ? "无应答" : std::string(why);
}

std::string value_text(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : json_text(value);
}

}  // namespace

PushAnswer post_push(const std::string& url, std::string_view content_type, std::string body,
                     const std::vector<std::string>& headers) {
    if (!openable_link(url)) {
        return {};
    }
    RequestOptions options;
    options.url = url;
    options.method = kPost;
    options.body_text = std::move(body);
    options.extra_headers = "Content-Type: " + std::string(content_type);
    for (const std::string& header : headers) {
        options.extra_headers += "\r\n" + header;
    }
    options.add_default_headers = false;
    options.normalise_headers = false;
    options.timeout_s = kPushTimeoutSeconds;
    // Connecting and waiting for the answer together, not each in turn.
    options.deadline_s = kPushTimeoutSeconds;
    FetchResult answer = WebClient::fetch(options);
    return PushAnswer{answer.status, std::move(answer.body), answer.error, request_target(url)};
}

std::string url_encoded(std::string_view text) {
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    if (escaped == nullptr) {
        return {};
    }
    std::string result(escaped);
    curl_free(escaped);
    return result;
}

std::string json_text(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<nlohmann::json> json_answer(const PushAnswer& answer) {
    BoundedJson parsed = read_bounded_json(answer.body, kLargestJsonAnswer);
    if (parsed.fault != JsonFault::none || !parsed.value.is_object()) {
        return std::nullopt;
    }
    return std::move(parsed.value);
}

PushOutcome judged_by_code(const PushAnswer& answer, std::string_view field,
                           const nlohmann::json& expected, std::string_view message_field) {
    if (!status_ok(answer.status)) {
        return {false, failed_status(answer)};
    }
    const auto parsed = json_answer(answer);
    if (!parsed || !parsed->contains(field)) {
        return {false, "应答无法识别"};
    }
    const nlohmann::json& code = (*parsed)[std::string(field)];
    if (code == expected) {
        return {true, {}};
    }
    std::string reason = std::string(field) + "=" + value_text(code);
    if (parsed->contains(message_field)) {
        reason += "，" + one_line(value_text((*parsed)[std::string(message_field)]));
    }
    return {false, reason};
}

PushOutcome judged_by_status(const PushAnswer& answer) {
    return status_ok(answer.status) ? PushOutcome{true, {}}
                                    : PushOutcome{false, failed_status(answer)};
}

std::string without_secrets(std::string reason, std::vector<std::string> secrets) {
    // Masked before it is cut, so a secret the cut would halve is still recognised.
    return cut_chars(masked_secrets(std::move(reason), std::move(secrets)), kReasonChars);
}

}  // namespace yy
