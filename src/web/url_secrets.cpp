#include "web/url_secrets.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

#include "web/url_resolve.h"

namespace yy {

namespace {

// Shorter query values ("x=1", "page=20") are settings, not secrets, and would mask every such
// piece of the text.
constexpr std::size_t kShortestSecretValue = 4;

struct UrlFree {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using Url = std::unique_ptr<CURLU, UrlFree>;

Url parsed_url(std::string_view text) {
    Url url(curl_url());
    if (!url || curl_url_set(url.get(), CURLUPART_URL, std::string(text).c_str(), 0) != CURLUE_OK) {
        return nullptr;
    }
    return url;
}

std::string url_part(const Url& url, CURLUPart part, unsigned int flags = 0) {
    char* text = nullptr;
    if (curl_url_get(url.get(), part, &text, flags) != CURLUE_OK || text == nullptr) {
        return {};
    }
    std::string result(text);
    curl_free(text);
    return result;
}

std::vector<std::string> query_values(const std::string& query) {
    std::vector<std::string> values;
    std::size_t start = 0;
    while (start <= query.size()) {
        const std::size_t end = std::min(query.find('&', start), query.size());
        const std::size_t equals = query.find('=', start);
        if (equals < end && end - equals > kShortestSecretValue) {
            values.push_back(query.substr(equals + 1, end - equals - 1));
        }
        start = end + 1;
    }
    return values;
}

}  // namespace

std::vector<std::string> url_secret_parts(std::string_view text) {
    const Url url = is_web_address(text) ? parsed_url(text) : nullptr;
    if (!url) {
        return {};
    }
    std::vector<std::string> parts;
    for (const unsigned int flags : {0u, static_cast<unsigned int>(CURLU_URLDECODE)}) {
        const std::string path = url_part(url, CURLUPART_PATH, flags);
        const std::string query = url_part(url, CURLUPART_QUERY, flags);
        parts.push_back(url_part(url, CURLUPART_USER, flags));
        parts.push_back(url_part(url, CURLUPART_PASSWORD, flags));
        parts.push_back(query.empty() ? std::string() : path + "?" + query);
        parts.push_back(path == "/" ? std::string() : path);
        parts.push_back(query);
        for (std::string& value : query_values(query)) {
            parts.push_back(std::move(value));
        }
    }
    std::erase(parts, std::string());
    return parts;
}

std::string request_target(std::string_view text) {
    const Url url = parsed_url(text);
    if (!url) {
        return {};
    }
    const std::string query = url_part(url, CURLUPART_QUERY);
    return url_part(url, CURLUPART_PATH) + (query.empty() ? "" : "?" + query);
}

}  // namespace yy
