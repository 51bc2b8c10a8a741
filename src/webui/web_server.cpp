/*
 * Runs an HTTP server on libmicrohttpd and turns its C callbacks into calls of one handler. A
 * request passes through begin, which gathers headers and checks limits, then body collection,
 * then answer, which queues a plain body, opens an event stream or hands the work to a separate
 * thread. Idle streams and pending answers leave their connections suspended, and whoever has
 * something for them resumes them. One mutex guards the waiting streams, the pending jobs, the
 * wake counters and the stopping flag.
 */
#include "webui/web_server.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace yy {

namespace {

// Self only, no inline script or style, no framing, no plug-ins.
constexpr const char* kContentSecurityPolicy =
    "default-src 'self'; script-src 'self'; style-src 'self'; img-src 'self' data:; "
    "connect-src 'self'; font-src 'self'; object-src 'none'; base-uri 'none'; "
    "form-action 'self'; frame-ancestors 'none'";
// A lost stream tries again after this many milliseconds.
constexpr const char* kStreamStart = "retry: 2000\n: 已连接\n\n";
// A line that begins with a colon is a comment in an event stream, so the client ignores it while
// the connection still carries traffic.
constexpr const char* kKeepAlive = ": \n\n";
// Room for the headers besides the read and write buffers; the header limit itself is ours.
constexpr std::size_t kConnectionMemory = 64 << 10;
constexpr std::size_t kStreamBlock = 8 << 10;
constexpr std::chrono::milliseconds kLaterGrace{800};

// The lambda takes unsigned char because std::tolower is undefined for negative values, which
// bytes above 127 can be as plain char.
std::string lower(std::string text) {
    std::ranges::transform(text, text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string peer_of(MHD_Connection* connection, bool& loopback) {
    const MHD_ConnectionInfo* info =
        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    char text[INET6_ADDRSTRLEN] = {};
    loopback = false;
    // Without a known client address the peer is an empty string and does not count as loopback.
    if (info == nullptr || info->client_addr == nullptr) {
        return {};
    }
    if (info->client_addr->sa_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(info->client_addr);
        inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        loopback = (ntohl(v4->sin_addr.s_addr) >> 24) == 127;
    } else if (info->client_addr->sa_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(info->client_addr);
        inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
        loopback = IN6_IS_ADDR_LOOPBACK(&v6->sin6_addr);
    }
    return text;
}

void add_safety_headers(MHD_Response* response) {
    MHD_add_response_header(response, "Content-Security-Policy", kContentSecurityPolicy);
    MHD_add_response_header(response, "X-Frame-Options", "DENY");
    MHD_add_response_header(response, "X-Content-Type-Options", "nosniff");
    MHD_add_response_header(response, "Referrer-Policy", "no-referrer");
}

void add_headers(MHD_Response* response, const WebResponse& answer) {
    add_safety_headers(response);
    MHD_add_response_header(response, "Content-Type", answer.content_type.c_str());
    for (const auto& [name, value] : answer.headers) {
        MHD_add_response_header(response, name.c_str(), value.c_str());
    }
}

// The body's length as its header declares it; 0 without the header, the most for nonsense.
std::size_t declared_length(const WebRequest& request) {
    const std::string length = request.header("content-length");
    std::size_t bytes = 0;
    const auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), bytes);
    if (length.empty()) {
        return 0;
    }
    // The whole text must be a number that fits: "12x", "-1" and an overflowing value all give
    // SIZE_MAX, which exceeds the body limit and so ends in a 413.
    return error == std::errc() && end == length.data() + length.size() ? bytes : SIZE_MAX;
}

}  // namespace

// One request on its way: headers read, body gathered, answer made.
struct WebServer::Exchange {
    WebRequest request;
    std::size_t body_limit = 0;
    std::size_t header_bytes = 0;
    int header_hosts = 0;
    bool refused = false;  // answered before the body was read
    // Set once the answer is being made on another thread; answer uses it to tell the call after
    // the resume from the first one.
    std::shared_ptr<Later> later;
};

// An answer made on a thread of its own while the connection is suspended.
struct WebServer::Later {
    // Guards response and abandoned. Whichever of the job's thread and stop sets its field first
    // also resumes the connection, so it is resumed once.
    std::mutex mutex;
    MHD_Connection* connection = nullptr;
    std::optional<WebResponse> response;
    bool abandoned = false;  // the server stops: the connection was resumed without the answer
};

// An event stream between two reads of its source.
struct WebServer::Stream {
    WebServer* server;
    MHD_Connection* connection;
    std::shared_ptr<EventSource> source;
    // Bytes not yet handed to the client; the source is read again only when this is empty.
    std::string pending;
    std::uint64_t keepalives_seen = 0;
};

// Static functions with the signatures libmicrohttpd expects; being a friend, the struct can reach
// the server's private members.
struct WebServerCallbacks {
    static MHD_Result access(void* self, MHD_Connection* connection, const char* url,
                             const char* method, const char*, const char* upload,
                             std::size_t* upload_size, void** context) {
        auto* server = static_cast<WebServer*>(self);
        auto* exchange = static_cast<WebServer::Exchange*>(*context);
        // The library calls this several times per request. The first call has no context yet and
        // comes before the body, so limits can be checked before anything is uploaded.
        if (exchange == nullptr) {
            exchange = new WebServer::Exchange();
            *context = exchange;
            exchange->request.method = method;
            exchange->request.path = url;
            return static_cast<MHD_Result>(server->begin(connection, *exchange));
        }
        if (*upload_size > 0) {
            // Setting the size to 0 reports the bytes as consumed; here they are dropped, as the
            // refusal is already queued.
            if (exchange->refused) {
                *upload_size = 0;
                return MHD_YES;
            }
            std::string& body = exchange->request.body;
            // Checked for each piece as well as in begin, because a chunked upload declares no
            // length and counts as 0 there.
            if (body.size() + *upload_size > exchange->body_limit) {
                return MHD_NO;  // cut off
            }
            body.append(upload, *upload_size);
            *upload_size = 0;
            return MHD_YES;
        }
        return static_cast<MHD_Result>(server->answer(connection, *exchange));
    }

    // Runs when a request ends, also when the connection broke off, so the exchange is freed on
    // either path.
    static void completed(void*, MHD_Connection*, void** context, MHD_RequestTerminationCode) {
        delete static_cast<WebServer::Exchange*>(*context);
        *context = nullptr;
    }

    static ssize_t read_stream(void* cls, std::uint64_t, char* buffer, std::size_t max) {
        auto* stream = static_cast<WebServer::Stream*>(cls);
        WebServer& server = *stream->server;
        // A new stream starts with its opening text pending, so the source is first asked after
        // that has been sent.
        if (stream->pending.empty()) {
            std::uint64_t wakes = 0;
            std::uint64_t keepalives = 0;
            {
                std::lock_guard lock(server.mutex_);
                if (server.stopping_) {
                    return MHD_CONTENT_READER_END_OF_STREAM;
                }
                // The wake count is taken before the source is read. If it was 7 and a post makes
                // it 8 after the source gave nothing, wait_for_events sees the difference and does
                // not suspend, so the post is not missed.
                wakes = server.wakes_;
                keepalives = server.keepalives_;
            }
            stream->pending = stream->source->next_events();
            // A keep-alive is sent only when there are no events, and at most once per tick, since
            // the stream remembers the count it last saw.
            if (stream->pending.empty() && keepalives != stream->keepalives_seen) {
                stream->pending = kKeepAlive;
            }
            stream->keepalives_seen = keepalives;
            if (stream->pending.empty()) {
                server.wait_for_events(*stream, wakes);
                return 0;
            }
        }
        // What does not fit stays pending: 20000 bytes with room for 8192 go out as 8192, 8192 and
        // 3616.
        const std::size_t n = std::min(max, stream->pending.size());
        std::memcpy(buffer, stream->pending.data(), n);
        stream->pending.erase(0, n);
        return static_cast<ssize_t>(n);
    }

    static void free_stream(void* cls) { delete static_cast<WebServer::Stream*>(cls); }

    static MHD_Result each_header(void* cls, MHD_ValueKind, const char* key, const char* value) {
        auto* exchange = static_cast<WebServer::Exchange*>(cls);
        const std::string name = lower(key);
        const std::string text = value != nullptr ? value : "";
        // The 4 stands for the colon, space and line end around each header, so "host" with the
        // value "a" counts as 9 bytes.
        exchange->header_bytes += name.size() + text.size() + 4;
        exchange->header_hosts += name == "host" ? 1 : 0;
        // emplace keeps the first value of a repeated header, so a second Host shows only in the
        // count above.
        exchange->request.headers.emplace(name, text);
        return MHD_YES;
    }

    static MHD_Result each_value(void* cls, MHD_ValueKind, const char* key, const char* value) {
        // An argument without a value arrives as null and is stored as an empty string.
        static_cast<TextMap*>(cls)->emplace(key, value != nullptr ? value : "");
        return MHD_YES;
    }
};

WebServer::WebServer(Handler handler, std::function<bool(std::string_view path)> large_body,
                     WebLimits limits)
    : handler_(std::move(handler)), large_body_(std::move(large_body)), limits_(limits) {}

WebServer::~WebServer() {
    stop();
}

std::string WebServer::start(const WebAddress& address) {
    sockaddr_storage storage{};
    if (address.ipv6) {
        auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<std::uint16_t>(address.port));
        inet_pton(AF_INET6, address.ip.c_str(), &v6->sin6_addr);
    } else {
        auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
        v4->sin_family = AF_INET;
        v4->sin_port = htons(static_cast<std::uint16_t>(address.port));
        inet_pton(AF_INET, address.ip.c_str(), &v4->sin_addr);
    }
    // Suspending and resuming connections, on which streams and later answers rely, works only
    // with MHD_ALLOW_SUSPEND_RESUME set.
    const unsigned flags = MHD_USE_AUTO | MHD_USE_INTERNAL_POLLING_THREAD |
                           MHD_ALLOW_SUSPEND_RESUME | (address.ipv6 ? MHD_USE_IPv6 : 0);
    // The options are C varargs, so each value must have exactly the type the library reads, and
    // MHD_OPTION_END must close the list. The port argument is 0 because the socket address
    // carries the port.
    daemon_ = MHD_start_daemon(
        flags, 0, nullptr, nullptr, &WebServerCallbacks::access, this, MHD_OPTION_SOCK_ADDR,
        reinterpret_cast<sockaddr*>(&storage), MHD_OPTION_CONNECTION_LIMIT, limits_.connections,
        MHD_OPTION_PER_IP_CONNECTION_LIMIT, limits_.per_address, MHD_OPTION_CONNECTION_TIMEOUT,
        static_cast<unsigned>(limits_.idle.count()), MHD_OPTION_CONNECTION_MEMORY_LIMIT,
        kConnectionMemory, MHD_OPTION_THREAD_POOL_SIZE, limits_.threads,
        MHD_OPTION_NOTIFY_COMPLETED, &WebServerCallbacks::completed, nullptr, MHD_OPTION_END);
    if (daemon_ == nullptr) {
        return "无法在 " + address.text() + " 上开启网页访问：地址不可用或端口已被占用";
    }
    // Started only once the daemon runs; after a failed start daemon_ stays null and stop returns
    // without joining this thread.
    keepalive_ = std::thread([this] { keep_alive(); });
    return {};
}

int WebServer::port() const {
    if (daemon_ == nullptr) {
        return 0;
    }
    const MHD_DaemonInfo* info = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT);
    return info != nullptr ? info->port : 0;
}

void WebServer::wake_streams() {
    std::lock_guard lock(mutex_);
    // Counted even when no stream waits, for the sake of a stream that has just read its source
    // and is about to suspend.
    ++wakes_;
    for (Stream* stream : waiting_) {
        MHD_resume_connection(stream->connection);
    }
    waiting_.clear();
}

void WebServer::wait_for_events(Stream& stream, std::uint64_t wakes) {
    std::lock_guard lock(mutex_);
    if (stopping_ || wakes != wakes_) {
        return;  // read again at once
    }
    // Suspending and joining the list happen under one lock, so a wake comes either before both,
    // and is seen in the count, or after both, and resumes the connection.
    MHD_suspend_connection(stream.connection);
    waiting_.push_back(&stream);
}

void WebServer::keep_alive() {
    std::unique_lock lock(mutex_);
    // wait_for gives false when the interval passes without a stop, which makes one tick, and true
    // as soon as stopping_ is set, which ends the thread.
    while (!stopping_cv_.wait_for(lock, limits_.keepalive, [this] { return stopping_; })) {
        ++keepalives_;
        ++wakes_;
        for (Stream* stream : waiting_) {
            MHD_resume_connection(stream->connection);
        }
        waiting_.clear();
    }
}

void WebServer::stop() {
    if (daemon_ == nullptr) {
        return;
    }
    std::vector<std::shared_ptr<Later>> later;
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so that resumed streams find it at their next read and end, and
        // run_later takes no further jobs.
        stopping_ = true;
        for (Stream* stream : waiting_) {
            MHD_resume_connection(stream->connection);
        }
        waiting_.clear();
        later.swap(later_);
    }
    stopping_cv_.notify_all();
    keepalive_.join();
    // Answers still being made get a moment, then their connections end without them.
    const auto deadline = std::chrono::steady_clock::now() + kLaterGrace;
    // The deadline is set once for the whole list: two slow jobs share the 800 ms, and past it
    // each remaining job is looked at just once.
    for (const std::shared_ptr<Later>& job : later) {
        for (;;) {
            std::lock_guard lock(job->mutex);
            if (job->response || std::chrono::steady_clock::now() >= deadline) {
                if (!job->response) {
                    // The resumed connection gets a 503 from answer, and the job's thread, finding
                    // this flag, drops its result without touching the connection.
                    job->abandoned = true;
                    MHD_resume_connection(job->connection);
                }
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // Comes last because libmicrohttpd requires suspended connections to be resumed before the
    // daemon is stopped.
    MHD_stop_daemon(daemon_);
    daemon_ = nullptr;
}

int WebServer::begin(MHD_Connection* connection, Exchange& exchange) {
    WebRequest& request = exchange.request;
    MHD_get_connection_values(connection, MHD_HEADER_KIND, &WebServerCallbacks::each_header,
                              &exchange);
    MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, &WebServerCallbacks::each_value,
                              &request.query);
    MHD_get_connection_values(connection, MHD_COOKIE_KIND, &WebServerCallbacks::each_value,
                              &request.cookies);
    request.peer = peer_of(connection, request.peer_loopback);
    // An empty large_body_ means that every path has the ordinary limit.
    exchange.body_limit =
        large_body_ && large_body_(request.path) ? limits_.large_body_bytes : limits_.body_bytes;
    std::optional<WebResponse> refusal;
    if (exchange.header_bytes > limits_.header_bytes) {
        refusal = error_response(431, "请求头过大");
    } else if (exchange.header_hosts > 1) {
        refusal = error_response(400, "请求头 Host 重复");
    } else if (declared_length(request) > exchange.body_limit) {
        refusal = error_response(413, "请求内容过大");
    }
    if (refusal) {
        // The refusal is queued before the body is read, and the connection closes after it, so
        // the unread body is not taken for a next request.
        exchange.refused = true;
        WebResponse closing = *refusal;
        closing.headers.emplace_back("Connection", "close");
        return queue(connection, closing);
    }
    return MHD_YES;
}

int WebServer::answer(MHD_Connection* connection, Exchange& exchange) {
    if (exchange.refused) {
        return MHD_YES;
    }
    if (exchange.later) {
        std::lock_guard lock(exchange.later->mutex);
        // Reached after the resume. Only the status, headers and body of the made response are
        // sent; its own events or later are not looked at. No response here means that stop
        // abandoned the job.
        if (exchange.later->response) {
            return queue(connection, *exchange.later->response);
        }
        return queue(connection, error_response(503, "程序正在退出"));
    }
    WebResponse response = handler_(exchange.request);
    if (response.later) {
        return run_later(connection, exchange, std::move(response.later));
    }
    return response.events ? queue_stream(connection, response) : queue(connection, response);
}

int WebServer::queue(MHD_Connection* connection, const WebResponse& answer) {
    // The body is copied, since the answer may be a temporary that is gone before the bytes are
    // sent.
    MHD_Response* response = MHD_create_response_from_buffer(
        answer.body.size(), const_cast<char*>(answer.body.data()), MHD_RESPMEM_MUST_COPY);
    if (response == nullptr) {
        return MHD_NO;
    }
    add_headers(response, answer);
    const MHD_Result queued =
        MHD_queue_response(connection, static_cast<unsigned>(answer.status), response);
    // Drops only this function's reference; a queued response is kept alive by the library until
    // it is sent.
    MHD_destroy_response(response);
    return queued;
}

int WebServer::queue_stream(MHD_Connection* connection, const WebResponse& answer) {
    auto* stream = new Stream{this, connection, answer.events, kStreamStart + answer.body, 0};
    {
        std::lock_guard lock(mutex_);
        // Starting from the current count keeps a new stream from sending a keep-alive for ticks
        // before its time.
        stream->keepalives_seen = keepalives_;
    }
    MHD_Response* response = MHD_create_response_from_callback(
        MHD_SIZE_UNKNOWN, kStreamBlock, &WebServerCallbacks::read_stream, stream,
        &WebServerCallbacks::free_stream);
    if (response == nullptr) {
        // Once a response exists it owns the stream and frees it through free_stream; without one
        // it must be freed here.
        delete stream;
        return MHD_NO;
    }
    add_headers(response, answer);
    MHD_add_response_header(response, "Cache-Control", "no-store");
    const MHD_Result queued =
        MHD_queue_response(connection, static_cast<unsigned>(answer.status), response);
    MHD_destroy_response(response);
    return queued;
}

int WebServer::run_later(MHD_Connection* connection, Exchange& exchange,
                         std::function<WebResponse()> make) {
    auto job = std::make_shared<Later>();
    job->connection = connection;
    {
        std::lock_guard lock(mutex_);
        // Tested under the lock with which stop takes the list, so a job is either in the list
        // stop waits for or refused here.
        if (stopping_) {
            return queue(connection, error_response(503, "程序正在退出"));
        }
        // Finished jobs are cleared out when a new one comes. A job's mutex is taken inside mutex_
        // here, so nothing may take them in the reverse order.
        std::erase_if(later_, [](const std::shared_ptr<Later>& done) {
            std::lock_guard done_lock(done->mutex);
            return done->response.has_value();
        });
        later_.push_back(job);
    }
    exchange.later = job;
    // Suspended before the thread starts, or a quick job could resume the connection before it was
    // suspended.
    MHD_suspend_connection(connection);
    // The thread is detached and shares ownership of the job, which therefore outlives the
    // exchange and the server's list if need be.
    std::thread([job, make = std::move(make)] {
        WebResponse response = make();
        std::lock_guard lock(job->mutex);
        if (!job->abandoned) {
            job->response = std::move(response);
            MHD_resume_connection(job->connection);
        }
    }).detach();
    return MHD_YES;
}

}  // namespace yy
