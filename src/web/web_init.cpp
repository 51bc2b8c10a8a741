#include "web/web_init.h"

#include <curl/curl.h>

#include <mutex>

namespace yy {

void init_web() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace yy
