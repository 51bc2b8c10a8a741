#pragma once
#include <string_view>

namespace yy {

// Why a request got no usable answer, in terms a user can act on.
enum class TransportError {
    none,
    no_answer,       // the connection broke or closed without an answer
    timed_out,       // no connection or no data within the time-out
    refused,         // nobody listens at that address and port
    certificate,     // the server's TLS certificate could not be verified
    host_not_found,  // the host name does not resolve
    too_large,       // the answer was over the size cap
    not_sent,        // a header or cookie text held a line break
};

// Plain English words, for the command-line tools.
std::string_view transport_error_words(TransportError error);

// The same in the program's own language, for its windows and the run log.
std::string_view transport_error_text(TransportError error);

}  // namespace yy
