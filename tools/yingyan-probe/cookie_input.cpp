/*
 * Reads one line, drops the carriage return of a Windows line ending, and reports a line left
 * empty as no cookie.
 */
#include <iostream>

#include "probe_commands.h"

namespace yy::probe {

std::optional<std::string> read_cookie_line() {
    std::string cookie;
    std::getline(std::cin, cookie);
    if (cookie.ends_with('\r')) {
        cookie.pop_back();
    }
    if (cookie.empty()) {
        std::cerr << "yingyan-probe: no cookie text on the first line of standard input\n";
        return std::nullopt;
    }
    return cookie;
}

}  // namespace yy::probe
