// The parts of a web request the page reads itself, over arbitrary texts: the route of a path,
// numbers of a query, the host of a Host header and a listening address. A route's name is
// always what lies inside the path; a parsed address reads back as the same address.
#include <string>

#include "fuzz_input.h"
#include "store/web_address.h"
#include "webui/api_route.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [method, rest] = yy::fuzz::split_at_nul(yy::fuzz::bytes_of(data, size));
    const std::string path(rest);
    if (const auto route = yy::api_route(method, path)) {
        if (!yy::is_api_path(path) || path.find(route->name) == std::string::npos) {
            yy::fuzz::broken_promise();
        }
    }
    if (const auto number = yy::query_number(path);
        number && std::to_string(*number) != path && !path.starts_with('0')) {
        yy::fuzz::broken_promise();
    }
    const std::string host = yy::host_name_of(path);
    if (host.size() > path.size()) {
        yy::fuzz::broken_promise();
    }
    static_cast<void>(yy::is_ip_literal(host));
    if (const auto address = yy::parse_web_address(path)) {
        const auto again = yy::parse_web_address(address->text());
        if (!again || again->ip != address->ip || again->port != address->port ||
            again->ipv6 != address->ipv6) {
            yy::fuzz::broken_promise();
        }
    }
    return 0;
}
