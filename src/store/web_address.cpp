#include "web_address.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace yy {

namespace {

bool valid_ipv4(const std::string& ip) {
    in_addr address{};
    return inet_pton(AF_INET, ip.c_str(), &address) == 1;
}

bool valid_ipv6(const std::string& ip) {
    in6_addr address{};
    return inet_pton(AF_INET6, ip.c_str(), &address) == 1;
}

std::optional<int> port_of(std::string_view text) {
    int port = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || port < 0 ||
        port > 65535) {
        return std::nullopt;
    }
    return port;
}

}  // namespace

bool WebAddress::loopback() const {
    if (ipv6) {
        in6_addr address{};
        return inet_pton(AF_INET6, ip.c_str(), &address) == 1 && IN6_IS_ADDR_LOOPBACK(&address);
    }
    return ip.starts_with("127.");
}

bool WebAddress::wildcard() const {
    return ip == "0.0.0.0" || ip == "::";
}

std::string WebAddress::host() const {
    return ipv6 ? "[" + ip + "]" : ip;
}

std::string WebAddress::text() const {
    return host() + ":" + std::to_string(port);
}

std::optional<WebAddress> parse_web_address(std::string_view text) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const auto port = port_of(text.substr(colon + 1));
    std::string_view host = text.substr(0, colon);
    if (!port) {
        return std::nullopt;
    }
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        std::string ip(host.substr(1, host.size() - 2));
        return valid_ipv6(ip) ? std::optional<WebAddress>({ip, *port, true}) : std::nullopt;
    }
    std::string ip = host == "localhost" ? "127.0.0.1" : std::string(host);
    return valid_ipv4(ip) ? std::optional<WebAddress>({ip, *port, false}) : std::nullopt;
}

bool is_ip_literal(std::string_view host) {
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        return valid_ipv6(std::string(host.substr(1, host.size() - 2)));
    }
    return valid_ipv4(std::string(host));
}

std::string host_name_of(std::string_view host_header) {
    std::string_view name = host_header;
    if (name.starts_with('[')) {
        const std::size_t close = name.find(']');
        name = close == std::string_view::npos ? name : name.substr(0, close + 1);
    } else if (const std::size_t colon = name.find(':'); colon != std::string_view::npos) {
        name = name.substr(0, colon);
    }
    std::string lower(name);
    std::ranges::transform(lower, lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace yy
