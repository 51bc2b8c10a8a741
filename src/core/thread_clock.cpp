/*
 * Supplies a clock for measuring the work of one thread and reads it as nanoseconds.
 */
#include "core/thread_clock.h"

#include <pthread.h>

namespace yy {

clockid_t this_thread_clock() {
    if (clockid_t own{}; pthread_getcpuclockid(pthread_self(), &own) == 0) {
        return own;
    }
    // This clock also runs while the thread sleeps or waits.
    return CLOCK_MONOTONIC;
}

std::chrono::nanoseconds clock_now(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

}  // namespace yy
