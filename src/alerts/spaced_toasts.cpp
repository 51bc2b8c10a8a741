#include "alerts/spaced_toasts.h"

#include <algorithm>

namespace yy {

SpacedToasts::SpacedToasts(ToastPresenter& screen, std::chrono::milliseconds spacing)
    : screen_(screen), spacing_(spacing), thread_([this] { serve(); }) {}

SpacedToasts::~SpacedToasts() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void SpacedToasts::raise(const ToastRequest& request) {
    {
        std::lock_guard lock(mutex_);
        last_due_ = std::max(Clock::now(), last_due_) + spacing_;
        waiting_.push_back({last_due_, request});
    }
    changed_.notify_all();
}

void SpacedToasts::serve() {
    std::unique_lock lock(mutex_);
    while (!closing_) {
        if (waiting_.empty()) {
            changed_.wait(lock);
            continue;
        }
        if (changed_.wait_until(lock, waiting_.front().due, [this] { return closing_; })) {
            return;
        }
        const ToastRequest request = std::move(waiting_.front().request);
        waiting_.pop_front();
        if (!request.stop || !request.stop->stop_requested()) {
            lock.unlock();
            screen_.raise(request);
            lock.lock();
        }
    }
}

}  // namespace yy
