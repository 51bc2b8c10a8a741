/*
 * Sets a stop flag that cuts timed waits short.
 */
#include "stop_flag.h"

namespace yy {

void StopFlag::request_stop() {
    {
        // Without the lock, a stop could fall between a waiter's check and its sleep and go
        // unnoticed.
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    changed_.notify_all();
}

bool StopFlag::wait_for(std::chrono::milliseconds duration) const {
    std::unique_lock lock(mutex_);
    return !changed_.wait_for(lock, duration, [this] { return stopped_.load(); });
}

}  // namespace yy
