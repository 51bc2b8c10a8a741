#pragma once
#include <chrono>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "core/stop_flag.h"
#include "monitor_worker.h"

namespace yy {

// The threads of the monitor workers. A stopped worker ends by itself at its next check; the
// UI never waits for it, except once at the end of the program.
class WorkerPool {
  public:
    WorkerPool() = default;
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    // Stops every worker and waits for all of them.
    ~WorkerPool();

    // Runs a worker for `run` on a new thread.
    void start(MonitorRun run, MonitorPorts ports);

    // Asks every worker to stop and waits up to `grace` for their threads to end; true when
    // all have ended.
    bool stop_all(std::chrono::milliseconds grace);

  private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<StopFlag> stop;
        bool ended = false;
    };

    void join_ended();

    std::mutex mutex_;
    std::condition_variable ended_;
    std::list<Worker> workers_;
};

}  // namespace yy
