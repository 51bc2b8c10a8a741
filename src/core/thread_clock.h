#pragma once
#include <chrono>
#include <ctime>

namespace yy {

// The processor time clock of the calling thread, which other threads may read too; the time
// passed should the thread's own be unknown. A budget of it is not shortened by a busy machine.
clockid_t this_thread_clock();

// The clock's reading.
std::chrono::nanoseconds clock_now(clockid_t clock);

}  // namespace yy
