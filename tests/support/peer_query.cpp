#include "support/peer_query.h"

#include <cstdlib>

#include "web/web_client.h"

namespace yy::test {

std::optional<std::string> peer_answer(const std::string& base_url, std::string_view what) {
    RequestOptions options;
    options.url = base_url + "/peer/" + std::string(what);
    options.timeout_s = 10;
    FetchResult result = WebClient::fetch(options);
    if (result.status != 200) {
        return std::nullopt;
    }
    return std::move(result.body);
}

int peer_count(const std::string& base_url, std::string_view what) {
    return std::atoi(peer_answer(base_url, what).value_or("").c_str());
}

}  // namespace yy::test
