#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "core/alert_ports.h"

namespace yy {

// Raises each toast a second after it was handed in and at least a second after the one
// before, on a thread of its own, so the monitor that found the post goes on at once. A toast
// whose stop flag is set by then is dropped: nothing shows after a source was stopped.
class SpacedToasts : public ToastPresenter {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kSpacing{1000};

    explicit SpacedToasts(ToastPresenter& screen, std::chrono::milliseconds spacing = kSpacing);
    // Toasts still waiting are dropped.
    ~SpacedToasts() override;
    SpacedToasts(const SpacedToasts&) = delete;
    SpacedToasts& operator=(const SpacedToasts&) = delete;

    void raise(const ToastRequest& request) override;

  private:
    struct Waiting {
        Clock::time_point due;
        ToastRequest request;
    };

    void serve();

    ToastPresenter& screen_;
    const std::chrono::milliseconds spacing_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Waiting> waiting_;
    Clock::time_point last_due_{};
    bool closing_ = false;
    std::thread thread_;  // last: starts once the rest is ready
};

}  // namespace yy
