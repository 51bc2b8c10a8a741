// The mail message builder: sender, recipient, subject and body separated by NULs. No line of
// the message may begin with a dot, and every line ends in CR LF.
#include "alerts/mime_message.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [from, rest] = yy::fuzz::split_at_nul(yy::fuzz::bytes_of(data, size));
    const auto [to, rest2] = yy::fuzz::split_at_nul(rest);
    const auto [subject, body] = yy::fuzz::split_at_nul(rest2);
    const yy::MailContent mail{std::string(from), std::string(to), std::string(subject),
                               std::string(body)};
    const std::string message = yy::compose_message(mail, 1683858000);
    for (std::size_t at = 0; at < message.size(); ++at) {
        const bool line_start = at == 0 || message[at - 1] == '\n';
        if ((line_start && message[at] == '.') ||
            (message[at] == '\n' && (at == 0 || message[at - 1] != '\r')) ||
            (message[at] == '\r' && (at + 1 == message.size() || message[at + 1] != '\n'))) {
            yy::fuzz::broken_promise();
        }
    }
    return 0;
}
