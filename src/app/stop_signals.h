#pragma once
#include <functional>

namespace yy {

// SIGINT, SIGTERM and SIGHUP (a shutdown, a logout, a closed terminal) end the window as its
// quick close does, saving first. Call before any other thread starts, so that every thread
// leaves these signals to the watcher; `asked` runs on the watcher's own thread.
void watch_stop_signals(std::function<void()> asked);

}  // namespace yy
