#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "web/transport_error.h"

namespace yy {

// How one push to one channel went; `reason` says why it failed and never holds a secret.
struct PushOutcome {
    bool ok = false;
    std::string reason;
};

struct PushAnswer {
    int status = 0;  // 0: no answer within the time-out
    std::string body;
    TransportError error = TransportError::none;  // why there was no answer
    std::string target;  // the request's path and query, which the service's words may repeat
};

// Each push request may take this long at most, so a dead service never holds a worker longer.
inline constexpr int kPushTimeoutSeconds = 10;

// POSTs `body` to an http(s) address through WebClient with the given content type and extra
// header lines ("Name: value" each); nothing else is added.
PushAnswer post_push(const std::string& url, std::string_view content_type, std::string body,
                     const std::vector<std::string>& headers = {});

// The text percent-encoded for a query value or a path segment.
std::string url_encoded(std::string_view text);

// JSON text of a value; invalid UTF-8 becomes U+FFFD rather than failing.
std::string json_text(const nlohmann::json& value);

// The answer as JSON when it is a JSON object.
std::optional<nlohmann::json> json_answer(const PushAnswer& answer);

// The usual judgement: a 2xx answer whose JSON `field` equals `expected` is success; otherwise
// the reason names the status or the code and the service's message (`message_field`).
PushOutcome judged_by_code(const PushAnswer& answer, std::string_view field,
                           const nlohmann::json& expected, std::string_view message_field);
// A 2xx answer is success.
PushOutcome judged_by_status(const PushAnswer& answer);

// `reason` with every non-empty secret replaced by "***", then cut to a readable length.
std::string without_secrets(std::string reason, std::vector<std::string> secrets);

}  // namespace yy
