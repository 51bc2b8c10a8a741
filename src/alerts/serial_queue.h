#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace yy {

// Tasks run one after another, in the order given, on a thread of the queue's own, so whoever
// hands them in never waits for them. At most `capacity` tasks wait at once.
class SerialQueue {
  public:
    explicit SerialQueue(std::size_t capacity);
    // Waits for the task under way; tasks still waiting are dropped.
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    // False, and the task dropped, when the queue is full.
    bool post(std::function<void()> task);

    // Waits up to `grace` until every task handed in has run; true when they have.
    bool drain(std::chrono::milliseconds grace);

    // Takes no more tasks and drops those waiting; how many tasks will not be done, the one
    // under way counted (the program ends without waiting for it).
    std::size_t abandon();

  private:
    void serve();

    const std::size_t capacity_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> waiting_;
    bool busy_ = false;
    bool closing_ = false;
    std::thread thread_;  // last: starts once the rest is ready
};

}  // namespace yy
