#pragma once
#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "same_deal.h"

namespace yy {

// The deals alerted lately, shared by every worker, so that the same deal met on a second
// source within two hours raises no second alert. Callable from any thread.
class DealLedger {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::hours kWindow{2};

    // `merging` tells whether the setting 合并相同线报 is on at the moment of asking.
    explicit DealLedger(std::function<bool()> merging);

    // The name of another source that alerted the same deal within the window, when merging is
    // on. Otherwise nothing, and the post is taken as alerted by `source`.
    std::optional<std::string> seen_elsewhere(const std::string& source, const DealPrint& post,
                                              Clock::time_point now = Clock::now());

  private:
    struct Alerted {
        Clock::time_point at;
        std::string source;
        DealPrint print;
    };

    std::function<bool()> merging_;
    std::mutex mutex_;
    std::deque<Alerted> alerted_;  // oldest first
};

}  // namespace yy
