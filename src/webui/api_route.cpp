#include "webui/api_route.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <utility>

namespace yy {

namespace {

constexpr std::string_view kPrefix = "/api/v1/";

using Resource = ApiRoute::Resource;

constexpr std::array<std::pair<std::string_view, Resource>, 13> kFixed = {{
    {"session", Resource::session},
    {"login", Resource::login},
    {"logout", Resource::logout},
    {"tokens", Resource::tokens},
    {"qr", Resource::qr},
    {"mail/test", Resource::mail_test},
    {"push/test", Resource::push_test},
    {"sources", Resource::sources},
    {"posts", Resource::posts},
    {"events", Resource::events},
    {"settings", Resource::settings},
    {"journal", Resource::journal},
    {"custom", Resource::custom_list},
}};

struct Action {
    std::string_view path;
    std::string_view method;
    Resource resource;
};

constexpr std::array<Action, 3> kActions = {{
    {"custom/try", "POST", Resource::custom_try},
    {"custom/import", "POST", Resource::custom_import},
    {"custom/export", "GET", Resource::custom_export},
}};

std::optional<ApiRoute> named(std::string_view rest) {
    constexpr std::string_view kSources = "sources/";
    constexpr std::string_view kSettings = "settings/";
    constexpr std::string_view kCustom = "custom/";
    constexpr std::string_view kTokens = "tokens/";
    if (rest.starts_with(kSources)) {
        std::string_view name = rest.substr(kSources.size());
        for (const auto& [end, resource] :
             {std::pair{std::string_view("/start"), Resource::source_start},
              std::pair{std::string_view("/stop"), Resource::source_stop}}) {
            if (name.size() > end.size() && name.ends_with(end)) {
                return ApiRoute{resource, std::string(name.substr(0, name.size() - end.size()))};
            }
        }
        return std::nullopt;
    }
    if (rest.starts_with(kSettings) && rest.size() > kSettings.size()) {
        return ApiRoute{Resource::setting, std::string(rest.substr(kSettings.size()))};
    }
    if (rest.starts_with(kTokens) && rest.size() > kTokens.size()) {
        return ApiRoute{Resource::token, std::string(rest.substr(kTokens.size()))};
    }
    if (rest.starts_with(kCustom) && rest.size() > kCustom.size()) {
        return ApiRoute{Resource::custom_source, std::string(rest.substr(kCustom.size()))};
    }
    return std::nullopt;
}

}  // namespace

bool is_api_path(std::string_view path) {
    return path.starts_with(kPrefix) || path == "/api/v1";
}

std::optional<ApiRoute> api_route(std::string_view method, std::string_view path) {
    if (!path.starts_with(kPrefix)) {
        return std::nullopt;
    }
    const std::string_view rest = path.substr(kPrefix.size());
    for (const auto& [fixed, resource] : kFixed) {
        if (rest == fixed) {
            return ApiRoute{resource, {}};
        }
    }
    for (const Action& action : kActions) {
        if (rest == action.path &&
            (method == action.method || (method == "HEAD" && action.method == "GET"))) {
            return ApiRoute{action.resource, {}};
        }
    }
    return named(rest);
}

std::optional<std::int64_t> query_number(std::string_view text) {
    constexpr std::int64_t kMost = std::int64_t{1} << 53;
    std::int64_t number = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || text.front() < '0' || text.front() > '9' || error != std::errc() ||
        end != text.data() + text.size() || number < 0 || number > kMost) {
        return std::nullopt;
    }
    return number;
}

}  // namespace yy
