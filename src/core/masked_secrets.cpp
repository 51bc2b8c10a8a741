/*
 * Sweeps the text once per secret, left to right, on its own copies of both arguments.
 */
#include "core/masked_secrets.h"

#include <algorithm>
#include <functional>

namespace yy {

std::string masked_secrets(std::string text, std::vector<std::string> secrets) {
    std::ranges::sort(secrets, std::greater{}, &std::string::size);
    for (const std::string& secret : secrets) {
        if (secret.empty()) {
            continue;
        }
        // The search resumes past the three stars; otherwise a secret "*" would match its own mask
        // for ever.
        for (std::size_t at = text.find(secret); at != std::string::npos;
             at = text.find(secret, at + 3)) {
            text.replace(at, secret.size(), "***");
        }
    }
    return text;
}

}  // namespace yy
