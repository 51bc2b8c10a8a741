#include "web/http_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>

#include "web/request_timeouts.h"
#include "web/text_cut.h"
#include "web/trust_store.h"

namespace yy {
namespace {

constexpr std::array<const char*, kHttpMethodCount> kMethodNames = {
    "GET", "POST", "HEAD", "PUT", "OPTIONS", "DELETE", "TRACE", "CONNECT"};
constexpr int kGet = 0;
constexpr int kPost = 1;
constexpr int kHead = 2;
// A chain of redirects longer than this is taken as a loop.
constexpr long kMaxRedirects = 10;
// Below this many bytes a second, a transfer counts as stalled (see request_timeouts()).
constexpr long kStallBytesPerSecond = 1;

using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

// Name lookups and TLS sessions shared by every request object of the process, so a worker's
// new connection to a host another worker reached needs neither a lookup nor a full handshake.
class SharedCache {
  public:
    SharedCache() : share_(curl_share_init()) {
        curl_share_setopt(share_, CURLSHOPT_LOCKFUNC, &SharedCache::lock);
        curl_share_setopt(share_, CURLSHOPT_UNLOCKFUNC, &SharedCache::unlock);
        curl_share_setopt(share_, CURLSHOPT_USERDATA, this);
        curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    }
    SharedCache(const SharedCache&) = delete;
    SharedCache& operator=(const SharedCache&) = delete;

    CURLSH* get() const { return share_; }

  private:
    static void lock(CURL*, curl_lock_data data, curl_lock_access, void* self) {
        static_cast<SharedCache*>(self)->mutex_of(data).lock();
    }
    static void unlock(CURL*, curl_lock_data data, void* self) {
        static_cast<SharedCache*>(self)->mutex_of(data).unlock();
    }
    std::mutex& mutex_of(curl_lock_data data) {
        return mutexes_[static_cast<std::size_t>(data) % mutexes_.size()];
    }

    CURLSH* share_;
    std::array<std::mutex, CURL_LOCK_DATA_LAST> mutexes_;
};

// Never destroyed: workers still running while the process exits may use it.
CURLSH* shared_cache() {
    static auto* cache = new SharedCache;
    return cache->get();
}

// What arrives, within the size cap. A new status line (after a redirect or an interim answer)
// starts the header lines afresh, so only the final answer's headers are kept.
struct Receiver {
    std::string body;
    std::vector<std::string> header_lines;
    std::size_t header_bytes = 0;

    static size_t on_body(char* data, size_t size, size_t count, void* self) {
        auto& receiver = *static_cast<Receiver*>(self);
        const std::size_t length = size * count;
        if (length > HttpRequest::kMaxAnswerBytes - receiver.body.size()) {
            return 0;
        }
        receiver.body.append(data, length);
        return length;
    }

    static size_t on_header(char* data, size_t size, size_t count, void* self) {
        auto& receiver = *static_cast<Receiver*>(self);
        const std::size_t length = size * count;
        receiver.header_bytes += length;
        if (receiver.header_bytes > HttpRequest::kMaxAnswerBytes) {
            return 0;
        }
        std::string_view line(data, length);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
            line.remove_suffix(1);
        }
        if (line.starts_with("HTTP/")) {
            receiver.header_lines.clear();
        } else if (!line.empty()) {
            receiver.header_lines.emplace_back(line);
        }
        return length;
    }

    std::string headers_text() const {
        std::string text;
        for (const std::string& line : header_lines) {
            text.append(text.empty() ? "" : "\r\n").append(line);
        }
        return text;
    }
};

bool has_field(const std::vector<HeaderField>& headers, std::string_view name) {
    return std::any_of(headers.begin(), headers.end(), [name](const HeaderField& field) {
        return equals_ignore_case(field.name, name);
    });
}

// The exact request headers; libcurl's own Accept, Content-Type and Expect are switched off
// unless the caller sends them, so only what the caller asked for goes out.
HeaderList header_list(const std::vector<HeaderField>& headers) {
    curl_slist* list = nullptr;
    const auto add = [&list](const std::string& line) {
        if (curl_slist* grown = curl_slist_append(list, line.c_str())) {
            list = grown;
        }
    };
    for (const HeaderField& field : headers) {
        // "Name;" is libcurl's way to send a header with an empty value.
        add(field.value.empty() ? field.name + ";" : field.name + ": " + field.value);
    }
    for (const char* name : {"Accept", "Content-Type", "Expect"}) {
        if (!has_field(headers, name)) {
            add(std::string(name) + ":");
        }
    }
    return HeaderList(list, curl_slist_free_all);
}

void set_method_and_body(CURL* curl, const HttpExchange& exchange) {
    const int method = exchange.method;
    if (method == kHead) {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
        return;
    }
    if (!exchange.body.empty() || method == kPost) {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(exchange.body.size()));
        curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS,
                         exchange.body.empty() ? "" : exchange.body.data());
    }
    if (method != kPost && (method != kGet || !exchange.body.empty())) {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, kMethodNames[method]);
    }
}

void set_proxy_and_credentials(CURL* curl, const HttpExchange& exchange) {
    // An empty proxy also keeps proxies named in the environment out.
    curl_easy_setopt(curl, CURLOPT_PROXY, exchange.proxy.c_str());
    if (exchange.user.empty()) {
        return;
    }
    if (exchange.credentials_for_proxy) {
        // Sent at once as a Basic Proxy-Authorization, and only ever to the proxy.
        curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, exchange.user.c_str());
        curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, exchange.password.c_str());
        curl_easy_setopt(curl, CURLOPT_PROXYAUTH, CURLAUTH_BASIC);
    } else {
        // For the server: answered only when it asks for them.
        curl_easy_setopt(curl, CURLOPT_USERNAME, exchange.user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, exchange.password.c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_ANY);
    }
}

void set_transport(CURL* curl, const HttpExchange& exchange) {
    const RequestTimeouts timeouts = request_timeouts(exchange.timeout_s);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeouts.connect_ms);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, kStallBytesPerSecond);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, timeouts.stall_s);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS,
                     exchange.deadline_s ? std::max(1L, long{*exchange.deadline_s}) * 1000L : 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // HTTP/1.1 keeps response header names as the server wrote them.
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, exchange.follow_redirects ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    share_trust_store(curl);
    curl_easy_setopt(curl, CURLOPT_SHARE, shared_cache());
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(HttpRequest::kMaxAnswerBytes));
}

TransportError transport_error(CURLcode code) {
    switch (code) {
        case CURLE_OK:
            return TransportError::none;
        case CURLE_OPERATION_TIMEDOUT:
            return TransportError::timed_out;
        case CURLE_COULDNT_CONNECT:
            return TransportError::refused;
        case CURLE_COULDNT_RESOLVE_HOST:
            return TransportError::host_not_found;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
            return TransportError::certificate;
        case CURLE_FILESIZE_EXCEEDED:
        case CURLE_WRITE_ERROR:  // only the size cap of the receiver refuses data
            return TransportError::too_large;
        default:
            return TransportError::no_answer;
    }
}

}  // namespace

HttpRequest::HttpRequest() : handle_(curl_easy_init()) {}

HttpRequest::~HttpRequest() {
    curl_easy_cleanup(handle_);
}

HttpAnswer HttpRequest::perform(const HttpExchange& exchange) {
    CURL* curl = handle_;
    curl_easy_reset(curl);
    Receiver receiver;
    const HeaderList headers = header_list(exchange.headers);
    curl_easy_setopt(curl, CURLOPT_URL, exchange.url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    set_method_and_body(curl, exchange);
    set_proxy_and_credentials(curl, exchange);
    set_transport(curl, exchange);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Receiver::on_body);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &receiver);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Receiver::on_header);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &receiver);

    HttpAnswer answer;
    answer.error = transport_error(curl_easy_perform(curl));
    if (answer.error != TransportError::none) {
        return answer;
    }
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    answer.status = static_cast<int>(status);
    answer.headers = receiver.headers_text();
    answer.body = std::move(receiver.body);
    return answer;
}

}  // namespace yy
