// Set-Cookie reading and the cookie merge: response headers, a NUL, then the sent cookie text.
#include "fuzz_input.h"
#include "web/cookie_merge.h"
#include "web/cookie_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [headers, sent] = yy::fuzz::split_at_nul(yy::fuzz::bytes_of(data, size));
    const std::string received = yy::cookies_from_response(headers);
    const std::string merged = yy::merge(yy::strip_cookie_prefix(sent), received);
    // Every pair a server deleted is gone.
    if (merged.ends_with("=deleted") || merged.find("=deleted; ") != std::string::npos) {
        yy::fuzz::broken_promise();
    }
    return 0;
}
