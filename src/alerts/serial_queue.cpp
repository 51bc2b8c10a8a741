#include "serial_queue.h"

namespace yy {

SerialQueue::SerialQueue(std::size_t capacity)
    : capacity_(capacity), thread_([this] { serve(); }) {}

SerialQueue::~SerialQueue() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
        waiting_.clear();
    }
    changed_.notify_all();
    thread_.join();
}

bool SerialQueue::post(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        if (closing_ || waiting_.size() >= capacity_) {
            return false;
        }
        waiting_.push_back(std::move(task));
    }
    changed_.notify_all();
    return true;
}

bool SerialQueue::drain(std::chrono::milliseconds grace) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, grace, [this] { return waiting_.empty() && !busy_; });
}

std::size_t SerialQueue::abandon() {
    std::size_t undone = 0;
    {
        std::lock_guard lock(mutex_);
        undone = waiting_.size() + (busy_ ? 1 : 0);
        closing_ = true;
        waiting_.clear();
    }
    changed_.notify_all();
    return undone;
}

void SerialQueue::serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return closing_ || !waiting_.empty(); });
        if (closing_) {
            return;
        }
        std::function<void()> task = std::move(waiting_.front());
        waiting_.pop_front();
        busy_ = true;
        lock.unlock();
        task();
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

}  // namespace yy
