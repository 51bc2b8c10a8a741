/*
 * Serves canned replies over blocking loopback sockets. The constructor binds, listens and starts
 * the accepting thread, which records each connection under the mutex and starts a serving thread
 * for it. That thread cuts the incoming bytes into requests, passes each body to the callback and
 * sends the result back. Destruction runs in stages: stop accepting, wake the serving threads,
 * join them, then close the descriptors.
 */
#include "bench_http.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace yy::bench {

namespace {

// The body length a request's header announces; 0 when none.
std::size_t content_length(const std::string& header) {
    const std::size_t at = header.find("Content-Length:");
    // 15 is the length of "Content-Length:"; strtoul skips the blank after it and stops at the
    // line's end, so "Content-Length: 42" gives 42.
    return at == std::string::npos ? 0 : std::strtoul(header.c_str() + at + 15, nullptr, 10);
}

bool send_all(int connection, const std::string& data) {
    for (std::size_t sent = 0; sent < data.size();) {
        // send may take only part of the data, so the loop resumes at `sent`. MSG_NOSIGNAL turns a
        // vanished peer into an error return; a SIGPIPE would end the whole benchmark.
        const ssize_t n = send(connection, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

BenchHttpServer::BenchHttpServer(Answer answer) : answer_(std::move(answer)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port is still zero here, so the kernel picks a free one; getsockname writes it back into
    // `address`.
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 16) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        std::abort();
    }
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { accept_loop(); });
}

BenchHttpServer::~BenchHttpServer() {
    // Set before the shutdown, so that the accept it wakes finds the flag and leaves the loop.
    ending_ = true;
    shutdown(listener_, SHUT_RDWR);
    // Only the acceptor adds to `threads_`, so once it has ended the list can be walked without
    // the lock.
    acceptor_.join();
    {
        std::lock_guard lock(mutex_);
        for (int connection : connections_) {
            // Wakes a thread blocked in recv. The descriptor is closed only after the joins, so
            // its number cannot be reused while a thread still holds it.
            shutdown(connection, SHUT_RDWR);
        }
    }
    for (std::thread& thread : threads_) {
        thread.join();
    }
    for (int connection : connections_) {
        close(connection);
    }
    close(listener_);
}

void BenchHttpServer::accept_loop() {
    while (!ending_) {
        const int connection = accept(listener_, nullptr, nullptr);
        if (connection < 0) {
            continue;
        }
        std::lock_guard lock(mutex_);
        connections_.push_back(connection);
        threads_.emplace_back([this, connection] { serve(connection); });
    }
}

void BenchHttpServer::serve(int connection) {
    std::string received;
    char buffer[16384];
    for (;;) {
        const std::size_t end = received.find("\r\n\r\n");
        // Header, blank line and body together: a header ending at 60 with a length of 2 needs 60
        // + 4 + 2 = 66 bytes.
        const std::size_t wanted =
            end == std::string::npos ? 0 : end + 4 + content_length(received.substr(0, end));
        if (end == std::string::npos || received.size() < wanted) {
            const ssize_t n = recv(connection, buffer, sizeof buffer, 0);
            if (n <= 0) {
                return;
            }
            received.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        const std::string body = received.substr(end + 4, wanted - end - 4);
        // Bytes past this request stay, as they begin the next one on the same connection.
        received.erase(0, wanted);
        if (!answer_) {
            continue;
        }
        // Runs on the connection's own thread without a lock, so a callback that shares state must
        // guard it itself.
        const std::string reply = answer_(body);
        if (!send_all(connection,
                      "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n"
                      "Content-Length: " +
                          std::to_string(reply.size()) + "\r\n\r\n" + reply)) {
            return;
        }
    }
}

}  // namespace yy::bench
