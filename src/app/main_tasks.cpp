/*
 * Other threads queue closures under mutex_ and wake the main thread by signal, and each closure
 * fulfils a promise its caller waits on.
 */
#include "app/main_tasks.h"

#include <csignal>
#include <future>
#include <memory>

namespace yy {

MainTasks::MainTasks() : main_(pthread_self()) {}

bool MainTasks::run(std::function<void()> task, std::chrono::milliseconds patience) {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    {
        std::lock_guard lock(mutex_);
        pending_.push_back([task = std::move(task), done] {
            task();
            done->set_value();
        });
    }
    // Sent after queuing; signals that merge lose nothing, since run_pending takes the whole
    // queue.
    pthread_kill(main_, SIGUSR1);
    return finished.wait_for(patience) == std::future_status::ready;
}

void MainTasks::run_pending() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(mutex_);
        tasks.swap(pending_);
    }
    for (const auto& task : tasks) {
        task();
    }
}

}  // namespace yy
