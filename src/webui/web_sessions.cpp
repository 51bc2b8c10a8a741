/*
 * Keeps log-in sessions and counts of failed log-ins in memory under one mutex. Opening and
 * finding a session first drop the stale ones, so expiry needs no timer. A log-in calls attempt
 * before the password is checked and succeeded after it proves right.
 */
#include "webui/web_sessions.h"

#include <algorithm>

#include "store/secret_hash.h"

namespace yy {

namespace {

// Bounds on what a flood of log-ins can make the program keep.
constexpr std::size_t kMostSessions = 256;
constexpr std::size_t kMostAddresses = 4096;

}  // namespace

WebSessions::WebSessions(SessionTiming timing, std::function<Clock::time_point()> now)
    : timing_(timing), now_(std::move(now)) {}

// The caller must hold mutex_. A changed hash ends every session, as they were opened under the
// old password.
void WebSessions::forget_stale(std::string_view password_hash) {
    if (password_hash != password_hash_) {
        sessions_.clear();
        password_hash_ = password_hash;
    }
    const Clock::time_point now = now_();
    std::erase_if(sessions_,
                  [&](const auto& entry) { return now - entry.second.used >= timing_.idle; });
}

WebSessions::Opened WebSessions::open(std::string_view password_hash) {
    Opened opened{random_token(), random_token()};
    std::lock_guard lock(mutex_);
    forget_stale(password_hash);
    if (sessions_.size() >= kMostSessions) {
        // At the limit the session unused for longest makes room for the new one.
        sessions_.erase(std::ranges::min_element(
            sessions_, {}, [](const auto& entry) { return entry.second.used; }));
    }
    sessions_[token_digest(opened.id)] = Session{opened.csrf, now_()};
    return opened;
}

std::optional<std::string> WebSessions::find(std::string_view id, std::string_view password_hash) {
    std::lock_guard lock(mutex_);
    forget_stale(password_hash);
    const auto found = sessions_.find(token_digest(id));
    if (id.empty() || found == sessions_.end()) {
        return std::nullopt;
    }
    found->second.used = now_();
    return found->second.csrf;
}

void WebSessions::close(std::string_view id) {
    std::lock_guard lock(mutex_);
    const auto found = sessions_.find(token_digest(id));
    if (found != sessions_.end()) {
        sessions_.erase(found);
    }
}

bool WebSessions::attempt(const std::string& address) {
    std::lock_guard lock(mutex_);
    const Clock::time_point now = now_();
    if (const auto found = failures_.find(address);
        found != failures_.end() && now < found->second.locked_until) {
        return false;
    }
    if (failures_.size() >= kMostAddresses && !failures_.contains(address)) {
        std::erase_if(failures_,
                      [now](const auto& entry) { return entry.second.locked_until <= now; });
    }
    Failures& failures = failures_[address];
    // With the limit of 5, the fifth attempt sets the lock but still goes ahead, and the sixth is
    // turned away. After the lock-out the count is still 5, so it restarts and this attempt counts
    // as 1.
    if (failures.count >= timing_.failures) {
        failures.count = 0;  // the lock-out is over: counting starts again
    }
    if (++failures.count >= timing_.failures) {
        failures.locked_until = now + timing_.lockout;
    }
    return true;
}

void WebSessions::succeeded(const std::string& address) {
    std::lock_guard lock(mutex_);
    // Also lifts the lock that a last allowed attempt has just set.
    failures_.erase(address);
}

}  // namespace yy
