#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace yy {

// Where a request under /api/v1/ goes: the resource and the name inside it. Names may hold any
// character, "/" too (the server has decoded the path already), so they are what lies between
// a known start and a known end rather than one path segment.
struct ApiRoute {
    enum class Resource {
        session,
        login,
        logout,
        tokens,
        token,
        sources,
        source_start,
        source_stop,
        posts,
        events,
        settings,
        setting,
        journal,
        custom_list,
        custom_source,
        custom_try,
        custom_import,
        custom_export,
        qr,
        mail_test,
        push_test,
    };
    Resource resource;
    std::string name;  // the source, setting or custom source named in the path
};

// The route of a request such as POST "/api/v1/sources/活动线报/start"; nothing for an unknown
// path. /custom/try and /custom/import (POST) and /custom/export (GET) are the actions on custom
// sources; other methods on these paths reach a source of that name.
std::optional<ApiRoute> api_route(std::string_view method, std::string_view path);

// Whether the path is under /api/v1/.
bool is_api_path(std::string_view path);

// A whole number 0 … 2^53 (an id, a limit) as a query gives it; nothing when it is not one.
std::optional<std::int64_t> query_number(std::string_view text);

}  // namespace yy
