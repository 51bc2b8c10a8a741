#pragma once
#include <QObject>
#include <functional>

#include "core/stop_flag.h"

namespace yy {

// Runs `action` on the thread of `context` and returns when it has run. A wait for it ends
// as soon as `stop` is requested; an action that has not started by then is dropped, so a
// stopping worker never waits for the UI and makes no further visible change. Called on the
// context's own thread, the action runs at once.
void run_on_ui_thread(QObject* context, std::function<void()> action, const StopFlag& stop);

}  // namespace yy
