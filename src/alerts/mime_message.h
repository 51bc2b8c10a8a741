#pragma once
#include <ctime>
#include <string>
#include <string_view>

namespace yy {

// One plain-text mail as it goes on the wire after DATA.
struct MailContent {
    std::string from;
    std::string to;
    std::string subject;
    std::string body;
};

// Headers with the subject as RFC 2047 words, then the body as base64 UTF-8 text, so no raw
// line of the message can start with a dot or carry a stray line break. `now` dates the mail.
std::string compose_message(const MailContent& mail, std::time_t now);

// The subject as UTF-8 "B" encoded words, folded so that no line exceeds 76 characters.
std::string encoded_subject(std::string_view subject);

}  // namespace yy
