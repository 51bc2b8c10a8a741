#include "worker_pool.h"

#include <algorithm>

namespace yy {

WorkerPool::~WorkerPool() {
    stop_all(std::chrono::milliseconds::max());
    for (Worker& worker : workers_) {
        worker.thread.join();
    }
}

void WorkerPool::start(MonitorRun run, MonitorPorts ports) {
    join_ended();
    std::lock_guard lock(mutex_);
    Worker& worker = workers_.emplace_back();
    worker.stop = run.stop;
    worker.thread = std::thread([this, &worker, run = std::move(run), ports]() mutable {
        MonitorWorker(std::move(run), ports).run();
        std::lock_guard ended_lock(mutex_);
        worker.ended = true;
        ended_.notify_all();
    });
}

bool WorkerPool::stop_all(std::chrono::milliseconds grace) {
    std::unique_lock lock(mutex_);
    for (Worker& worker : workers_) {
        worker.stop->request_stop();
    }
    const auto all_ended = [this] {
        return std::all_of(workers_.begin(), workers_.end(),
                           [](const Worker& worker) { return worker.ended; });
    };
    if (grace == std::chrono::milliseconds::max()) {
        ended_.wait(lock, all_ended);
        return true;
    }
    return ended_.wait_for(lock, grace, all_ended);
}

void WorkerPool::join_ended() {
    std::list<Worker> ended;
    {
        std::lock_guard lock(mutex_);
        for (auto it = workers_.begin(); it != workers_.end();) {
            auto next = std::next(it);
            if (it->ended) {
                ended.splice(ended.end(), workers_, it);
            }
            it = next;
        }
    }
    for (Worker& worker : ended) {
        worker.thread.join();
    }
}

}  // namespace yy
