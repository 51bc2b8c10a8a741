#include "ui/toast/toast_manager.h"

#include <chrono>
#include <thread>

#include "ui/toast/toast_window.h"

namespace yy {

namespace {

constexpr std::chrono::milliseconds kRaiseSpacing{10};

}  // namespace

ToastManager::ToastManager(QObject* parent) : QObject(parent) {}

ToastManager::~ToastManager() {
    for (ToastWindow* window : open_toasts()) {
        delete window;
    }
}

void ToastManager::raise(const ToastRequest& request) {
    std::lock_guard lock(raise_mutex_);
    const std::optional<std::size_t> index = table_.append(request);
    if (!index) {
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, i = *index] { show_toast(i); }, Qt::QueuedConnection);
    std::this_thread::sleep_for(kRaiseSpacing);
}

void ToastManager::show_toast(std::size_t index) {
    if (table_.suppressed()) {  // close_all came between the raise and this
        table_.reset(index);
        return;
    }
    auto* window = new ToastWindow(table_.record(index));
    windows_[index] = window;
    connect(window, &QObject::destroyed, this, [this, index] {
        table_.reset(index);
        windows_.erase(index);
    });
    window->show();
}

void ToastManager::close_all() {
    for (ToastWindow* window : open_toasts()) {
        window->close();
    }
    table_.suppress();
}

void ToastManager::resume() {
    table_.resume();
}

std::vector<ToastWindow*> ToastManager::open_toasts() const {
    std::vector<ToastWindow*> open;
    for (const auto& [index, window] : windows_) {
        if (window && window->isVisible()) {
            open.push_back(window);
        }
    }
    return open;
}

}  // namespace yy
