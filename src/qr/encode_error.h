#pragma once
#include <string>

namespace yy::qr {

// Why a text could not be made into a QR code: the window shows it in an error box titled
// error_title() with error_text(), and the program goes on.
struct EncodeError {
    std::string source;
    std::string method;
    std::string message;

    bool operator==(const EncodeError&) const = default;
};

std::string error_title();

// Three lines joined by CR LF: source, method (followed by "()") and message.
std::string error_text(const EncodeError& report);

}  // namespace yy::qr
