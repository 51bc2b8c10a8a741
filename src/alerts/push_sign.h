#pragma once
#include <string>
#include <string_view>

namespace yy {

// Base64 of HMAC-SHA256(key, message), as the group robots sign their webhook calls.
std::string hmac_sha256_base64(std::string_view key, std::string_view message);

// Base64 of the bytes, padded (RFC 2047 words, mail bodies, the forms of an SMTP login).
std::string base64_text(std::string_view bytes);

}  // namespace yy
