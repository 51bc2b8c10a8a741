#pragma once
#include <pthread.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace yy {

// Work other threads hand to the headless runner's main thread, which owns the start path: a
// handed task wakes it at once (SIGUSR1, which it waits for with the stop signals).
class MainTasks {
  public:
    // On the main thread.
    MainTasks();

    // Runs `task` on the main thread and waits up to `patience` for it; false when it did not
    // run in time (it may still run later).
    bool run(std::function<void()> task, std::chrono::milliseconds patience);

    // On the main thread: runs every task handed in so far.
    void run_pending();

  private:
    pthread_t main_;
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace yy
