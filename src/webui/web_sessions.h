#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace yy {

// How long sessions and lock-outs last.
struct SessionTiming {
    std::chrono::seconds idle = std::chrono::hours(24 * 30);
    int failures = 5;  // failed log-ins in a row from one address …
    std::chrono::seconds lockout = std::chrono::minutes(10);  // … lock it out this long
};

// The page's log-in sessions and the addresses locked out after failed log-ins; callable from
// any thread. Sessions live in memory: they end on 退出, after `idle` unused, when the program
// ends, and all at once when the password changes. Only digests of session ids are kept.
class WebSessions {
  public:
    using Clock = std::chrono::steady_clock;

    struct Opened {
        std::string id;    // the cookie's value
        std::string csrf;  // the token changes must send
    };

    explicit WebSessions(SessionTiming timing = {},
                         std::function<Clock::time_point()> now = Clock::now);

    // A new session under the current password (its stored hash).
    Opened open(std::string_view password_hash);
    // The CSRF token of the live session with that id, which counts as used now; nothing when
    // there is none (never was, ended, or the password changed since).
    std::optional<std::string> find(std::string_view id, std::string_view password_hash);
    void close(std::string_view id);

    // A log-in from the address begins; false when the address is locked out. It counts as
    // failed until `succeeded`, so log-ins checked side by side get no more tries than log-ins
    // one after another.
    bool attempt(const std::string& address);
    void succeeded(const std::string& address);

  private:
    struct Session {
        std::string csrf;
        Clock::time_point used;
    };
    struct Failures {
        int count = 0;
        Clock::time_point locked_until{};
    };
    void forget_stale(std::string_view password_hash);

    SessionTiming timing_;
    std::function<Clock::time_point()> now_;
    std::mutex mutex_;
    std::string password_hash_;
    std::map<std::string, Session, std::less<>> sessions_;  // by the id's digest
    std::map<std::string, Failures, std::less<>> failures_;
};

}  // namespace yy
