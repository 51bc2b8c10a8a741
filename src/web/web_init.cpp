#include "web/web_init.h"

#include <curl/curl.h>

#include <mutex>

namespace yy {

namespace {

struct Authority {
    std::mutex mutex;
    std::string path;
};

// Never destroyed: workers still running while the process exits may ask for it.
Authority& authority() {
    static auto* shared = new Authority;
    return *shared;
}

}  // namespace

void init_web() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void set_test_certificate_authority(std::string pem_path) {
    std::lock_guard lock(authority().mutex);
    authority().path = std::move(pem_path);
}

std::string test_certificate_authority() {
    std::lock_guard lock(authority().mutex);
    return authority().path;
}

}  // namespace yy
