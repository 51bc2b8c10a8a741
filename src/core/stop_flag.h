#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace yy {

// A stop request shared by the UI thread and one worker: every wait on it ends at once when
// the stop is requested.
class StopFlag {
  public:
    void request_stop();
    bool stop_requested() const { return stopped_.load(); }

    // Waits up to `duration`; returns true when the wait ran its full length without a stop.
    bool wait_for(std::chrono::milliseconds duration) const;

  private:
    std::atomic<bool> stopped_{false};
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
};

}  // namespace yy
