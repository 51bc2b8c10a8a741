#pragma once
#include <string>

namespace yy::qr {

// An error after which the program must end at once: the window layer shows the box with
// fatal_title() and fatal_text() and then ends the process without saving.
struct FatalReport {
    std::string source;
    std::string method;
    std::string message;

    bool operator==(const FatalReport&) const = default;
};

std::string fatal_title();

// Three lines joined by CR LF: source, method (followed by "()") and message.
std::string fatal_text(const FatalReport& report);

}  // namespace yy::qr
