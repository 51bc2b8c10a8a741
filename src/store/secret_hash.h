#pragma once
#include <string>
#include <string_view>

namespace yy {

// A salted slow hash of a password, as stored in web.password:
// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>".
std::string hash_password(std::string_view password);
// Whether the password gives the stored hash. Takes the same time whether or not it does, and
// as long when `stored` is empty or damaged (it is then checked against a hash of nothing), so
// the time of a log-in tells nothing.
bool password_matches(std::string_view password, std::string_view stored);

// A fresh random token of 256 bits, as 64 hex digits.
std::string random_token();
// The SHA-256 of a token, as hex: how an API token is stored.
std::string token_digest(std::string_view token);
// Equality in a time that does not depend on where the texts differ.
bool same_secret(std::string_view a, std::string_view b);

}  // namespace yy
