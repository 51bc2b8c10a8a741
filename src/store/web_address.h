#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace yy {

// Where the web page listens: an IP address and a port ("127.0.0.1:8866", "[::1]:8866",
// "0.0.0.0:8866"; "localhost" stands for 127.0.0.1). Port 0 lets the system choose.
struct WebAddress {
    std::string ip;  // without brackets
    int port = 0;
    bool ipv6 = false;

    bool loopback() const;
    bool wildcard() const;  // every address of the machine
    // "127.0.0.1:8866", "[::1]:8866"
    std::string text() const;
    // The host as a Host header names it: "127.0.0.1", "[::1]".
    std::string host() const;
};

// Nothing when the text is not an IP address and port.
std::optional<WebAddress> parse_web_address(std::string_view text);

// Whether `host` (a Host header without its port, or a bare name) is an IPv4 or bracketed IPv6
// literal.
bool is_ip_literal(std::string_view host);

// The name part of a Host header value: "example.com:8866" → "example.com", "[::1]:80" → "[::1]".
std::string host_name_of(std::string_view host_header);

}  // namespace yy
