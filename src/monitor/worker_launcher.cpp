#include "worker_launcher.h"

#include "health_alert.h"
#include "store/settings_model.h"

namespace yy {

namespace {

MailSettings mail_settings_of(const AppSettings& settings) {
    return MailSettings{settings.qq_number, settings.auth_code, settings.recipient};
}

// A part of the custom source as the settings have it now; the last one seen once it is gone.
template <typename Part>
std::function<Part()> current_part(const SettingsModel& settings, const std::string& name,
                                   Part CustomSource::*part, Part last) {
    return [&settings, name, part, last = std::move(last)]() mutable {
        if (const auto current = settings.custom_source(name)) {
            last = (*current).*part;
        }
        return last;
    };
}

}  // namespace

WorkerLauncher::WorkerLauncher(SettingsModel& settings, JournalSink& journal, LaunchSetup setup,
                               LaunchPorts ports)
    : settings_(settings),
      journal_(journal),
      setup_(std::move(setup)),
      ports_(ports),
      mail_([&settings] { return mail_settings_of(settings.snapshot()); }, setup_.smtp, journal),
      push_([&settings] { return settings.snapshot().push; }, journal),
      queued_mail_(mail_, journal),
      queued_push_(push_, journal),
      spaced_toasts_(ports_.toasts),
      deals_([&settings] { return settings.snapshot().merge_same_deals; }) {}

std::shared_ptr<StopFlag> WorkerLauncher::launch(SourceId source, std::int64_t baseline_ms) {
    return run_on_pool({.source = setup_.source(source),
                        .settings = [this, source] { return settings_.source(source); },
                        .forum_cookie = [this] { return settings_.forum_cookie(); },
                        .baseline_ms = baseline_ms,
                        .health_board = setup_.health_board,
                        .health_alert = health_alert_of_settings()},
                       ports_.lists);
}

std::shared_ptr<StopFlag> WorkerLauncher::launch_custom(const std::string& name) {
    const auto custom = settings_.custom_source(name);
    if (!custom) {
        return nullptr;
    }
    // The definition is fixed while the source runs; its settings and words are read afresh.
    return run_on_pool(
        {.source = source_record(*custom),
         .settings = current_part(settings_, name, &CustomSource::settings, custom->settings),
         .forum_cookie = {},
         .health_board = setup_.health_board,
         .health_alert = health_alert_of_settings(),
         .custom = std::make_shared<const CustomSource>(*custom),
         .exclude_words = current_part(settings_, name, &CustomSource::exclude, custom->exclude)},
        ports_.custom_lists ? ports_.custom_lists(name) : ports_.lists);
}

HealthAlert WorkerLauncher::health_alert_of_settings() {
    return health_alert([this] { return settings_.snapshot().health_alert; }, queued_mail_,
                        &queued_push_);
}

std::shared_ptr<StopFlag> WorkerLauncher::run_on_pool(MonitorRun run, PostSink& lists) {
    std::shared_ptr<StopFlag> stop = run.stop;
    pool_.start(std::move(run), {.lists = lists,
                                 .toasts = spaced_toasts_,
                                 .sound = ports_.sound,
                                 .mail = queued_mail_,
                                 .journal = journal_,
                                 .push = &queued_push_,
                                 .new_posts = ports_.new_posts,
                                 .deals = &deals_});
    return stop;
}

bool WorkerLauncher::end_all(std::chrono::milliseconds grace) {
    const auto end = std::chrono::steady_clock::now() + grace;
    const auto left = [end] {
        return std::max(std::chrono::duration_cast<std::chrono::milliseconds>(
                            end - std::chrono::steady_clock::now()),
                        std::chrono::milliseconds{0});
    };
    const bool workers = pool_.stop_all(grace);
    const bool mails = queued_mail_.drain(left());
    const bool pushes = queued_push_.drain(left());
    if (!mails || !pushes) {
        queued_mail_.abandon();
        queued_push_.abandon();
    }
    return workers && mails && pushes;
}

}  // namespace yy
