#include "secret_hash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <vector>

namespace yy {

namespace {

constexpr std::string_view kScheme = "pbkdf2-sha256";
constexpr int kIterations = 600000;
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;

std::string hex(const unsigned char* bytes, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 15];
    }
    return text;
}

std::vector<unsigned char> unhex(std::string_view text) {
    std::vector<unsigned char> bytes;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        unsigned value = 0;
        const auto [end, error] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
        if (error != std::errc() || end != text.data() + i + 2) {
            return {};
        }
        bytes.push_back(static_cast<unsigned char>(value));
    }
    return text.size() % 2 == 0 ? bytes : std::vector<unsigned char>{};
}

std::array<unsigned char, kHashBytes> derive(std::string_view password,
                                             const std::vector<unsigned char>& salt,
                                             int iterations) {
    std::array<unsigned char, kHashBytes> out{};
    PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                      static_cast<int>(salt.size()), iterations, EVP_sha256(), out.size(),
                      out.data());
    return out;
}

std::vector<unsigned char> random_bytes(std::size_t count) {
    std::vector<unsigned char> bytes(count);
    if (RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) {
        throw std::runtime_error("no random bytes");
    }
    return bytes;
}

struct StoredHash {
    int iterations = kIterations;
    std::vector<unsigned char> salt;
    std::vector<unsigned char> hash;
};

// Nothing usable in `stored`: a hash that no password gives, at the usual cost.
std::optional<StoredHash> read_stored(std::string_view stored) {
    std::array<std::string_view, 4> parts;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::size_t end = i + 1 < parts.size() ? stored.find('$') : stored.size();
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        parts[i] = stored.substr(0, end);
        stored.remove_prefix(std::min(stored.size(), end + 1));
    }
    StoredHash hash;
    const auto [end, error] =
        std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), hash.iterations);
    hash.salt = unhex(parts[2]);
    hash.hash = unhex(parts[3]);
    const bool usable = parts[0] == kScheme && error == std::errc() &&
                        end == parts[1].data() + parts[1].size() && hash.iterations >= 1000 &&
                        hash.iterations <= 10 * kIterations && !hash.salt.empty() &&
                        hash.hash.size() == kHashBytes;
    return usable ? std::optional<StoredHash>(hash) : std::nullopt;
}

}  // namespace

std::string hash_password(std::string_view password) {
    const std::vector<unsigned char> salt = random_bytes(kSaltBytes);
    const auto hash = derive(password, salt, kIterations);
    return std::string(kScheme) + "$" + std::to_string(kIterations) + "$" +
           hex(salt.data(), salt.size()) + "$" + hex(hash.data(), hash.size());
}

bool password_matches(std::string_view password, std::string_view stored) {
    const std::optional<StoredHash> known = read_stored(stored);
    const StoredHash used =
        known ? *known : StoredHash{kIterations, std::vector<unsigned char>(kSaltBytes, 0), {}};
    const auto hash = derive(password, used.salt, used.iterations);
    const bool equal = used.hash.size() == hash.size() &&
                       CRYPTO_memcmp(hash.data(), used.hash.data(), hash.size()) == 0;
    return known.has_value() && equal;
}

std::string random_token() {
    const std::vector<unsigned char> bytes = random_bytes(32);
    return hex(bytes.data(), bytes.size());
}

std::string token_digest(std::string_view token) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(token.data()), token.size(), digest.data());
    return hex(digest.data(), digest.size());
}

bool same_secret(std::string_view a, std::string_view b) {
    // Digests of equal length, so the comparison's time does not show the lengths either.
    const std::string da = token_digest(a);
    const std::string db = token_digest(b);
    return CRYPTO_memcmp(da.data(), db.data(), da.size()) == 0;
}

}  // namespace yy
