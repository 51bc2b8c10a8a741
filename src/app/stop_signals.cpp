#include "app/stop_signals.h"

#include <csignal>
#include <thread>

namespace yy {

void watch_stop_signals(std::function<void()> asked) {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaddset(&set, signal);
    }
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    // Lives as long as the process; the process never waits for it.
    std::thread([set, asked = std::move(asked)] {
        for (;;) {
            int signal = 0;
            if (sigwait(&set, &signal) == 0) {
                asked();
            }
        }
    }).detach();
}

}  // namespace yy
