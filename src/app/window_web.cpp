/*
 * Answers the web page by posting work to the window's event loop. on_window posts a task and
 * waits for it; sources and set_running let that task fill a shared result and return it only if
 * the task finished in time. working_settings reads a model snapshot directly, and
 * settings_written posts without waiting.
 */
#include "app/window_web.h"

#include <algorithm>
#include <future>
#include <memory>

#include "monitor/health_board.h"
#include "monitor/site_addresses.h"
#include "store/config_saver.h"
#include "store/push_table.h"
#include "store/settings_model.h"
#include "ui/custom/custom_controller.h"
#include "ui/monitor/monitor_controller.h"
#include "webui/source_rows.h"

namespace yy {

namespace {

constexpr std::chrono::milliseconds kPatience{3000};
constexpr const char* kBusy = "窗口正忙，请稍后再试";

}  // namespace

WindowWebPort::WindowWebPort(SettingsModel& model, WorkerLauncher& launcher, Window window)
    : LaunchedMonitorPort(model, launcher), window_(window) {}

// Must be called from a thread other than the window's: the queued call cannot start while its own
// thread waits here.
bool WindowWebPort::on_window(std::function<void()> task) {
    // Shared with the queued call, which may still run after a timeout, when this frame is gone.
    // For the same reason callers keep their results in a shared_ptr instead of capturing locals
    // by reference.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    QMetaObject::invokeMethod(
        &window_.context,
        [task = std::move(task), done] {
            task();
            done->set_value();
        },
        Qt::QueuedConnection);
    if (finished.wait_for(kPatience) != std::future_status::ready) {
        return false;
    }
    try {
        finished.get();
    } catch (const std::future_error&) {
        return false;  // the window went before it ran
    }
    return true;
}

std::vector<SourceRow> WindowWebPort::sources() {
    auto rows = std::make_shared<std::vector<SourceRow>>();
    const bool done = on_window([this, rows] {
        *rows = source_rows(model_.snapshot(), window_.health, [this](const std::string& name) {
            const auto id = source_id_named(name);
            return id.has_value() ? window_.sites.running(*id) : window_.custom.running(name);
        });
    });
    return done ? *rows : std::vector<SourceRow>{};
}

std::string WindowWebPort::set_running(const std::string& name, bool run) {
    // Stays empty on success; otherwise it holds the text that says why nothing was done.
    auto answer = std::make_shared<std::string>();
    const bool done = on_window([this, name, run, answer] {
        const auto id = source_id_named(name);
        if (id.has_value() && *id == SourceId::sbg) {
            *answer = "拾贝阁随程序运行，不能单独开始或停止";
        } else if (id.has_value()) {
            // toggle flips the state, so it is called only when the state differs: starting a
            // running source does nothing. The check and the toggle share one task on the window's
            // thread.
            if (window_.sites.running(*id) != run) {
                window_.sites.toggle(*id);
            }
        } else if (!model_.custom_source(name)) {
            *answer = "没有名为“" + name + "”的来源";
        } else if (window_.custom.running(name) != run) {
            window_.custom.toggle(name);
        }
    });
    return done ? *answer : kBusy;
}

NameValues WindowWebPort::working_settings() {
    const AppSettings settings = model_.snapshot();
    NameValues values = push_values_of(settings);
    // Later entries win: a field also present in the push values takes the plan's value here.
    for (const ConfigWrite& write : config_save_plan(settings)) {
        const int* number = std::get_if<int>(&write.value);
        values[write.field] =
            number != nullptr ? std::to_string(*number) : std::get<std::string>(write.value);
    }
    for (const std::string& field : site_address_fields()) {
        values[field] = site_address(settings.site_addresses, field);
    }
    return values;
}

void WindowWebPort::settings_written() {
    QMetaObject::invokeMethod(&window_.context, window_.take_up_file, Qt::QueuedConnection);
}

std::string WindowWebPort::start(const std::string& name) {
    return set_running(name, true);
}

std::string WindowWebPort::stop(const std::string& name) {
    return set_running(name, false);
}

}  // namespace yy
