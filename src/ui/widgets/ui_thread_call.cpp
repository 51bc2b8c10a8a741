#include "ui/widgets/ui_thread_call.h"

#include <QThread>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace yy {

namespace {

// Shared by the waiting worker and the queued action, which may outlive the worker's wait.
struct PendingCall {
    enum class State { waiting, done, dropped };
    std::mutex mutex;
    std::condition_variable finished;
    State state = State::waiting;
};

// How often a waiting worker looks at its stop flag.
constexpr std::chrono::milliseconds kStopPoll{20};

}  // namespace

void run_on_ui_thread(QObject* context, std::function<void()> action, const StopFlag& stop) {
    if (stop.stop_requested()) {
        return;
    }
    if (QThread::currentThread() == context->thread()) {
        action();
        return;
    }
    auto pending = std::make_shared<PendingCall>();
    QMetaObject::invokeMethod(
        context,
        [pending, &stop, action = std::move(action)] {
            std::lock_guard lock(pending->mutex);
            if (pending->state == PendingCall::State::dropped) {
                return;  // the worker has left its wait, and `stop` may be gone with it
            }
            // A stop handled before the worker noticed it still wins. `stop` is alive here: the
            // worker cannot leave its wait while the state is `waiting` and this lock is held.
            const bool wanted = !stop.stop_requested();
            if (wanted) {
                action();
            }
            pending->state = wanted ? PendingCall::State::done : PendingCall::State::dropped;
            pending->finished.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(pending->mutex);
    while (pending->state == PendingCall::State::waiting) {
        if (stop.stop_requested()) {
            pending->state = PendingCall::State::dropped;
            return;
        }
        pending->finished.wait_for(lock, kStopPoll);
    }
}

}  // namespace yy
