#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "alerts/mail_notifier.h"
#include "alerts/mail_settings.h"
#include "alerts/push_notifier.h"
#include "alerts/queued_alerts.h"
#include "alerts/spaced_toasts.h"
#include "core/alert_ports.h"
#include "core/journal_sink.h"
#include "core/post_sink.h"
#include "core/source.h"
#include "deal_ledger.h"
#include "health_board.h"
#include "run_launcher.h"
#include "worker_pool.h"

namespace yy {

class SettingsModel;

// Where the workers show what they find; mail and pushes the launcher sends itself. The objects
// must outlive the launcher.
struct LaunchPorts {
    PostSink& lists;
    ToastPresenter& toasts;
    SoundPlayer& sound;
    NewPostListener* new_posts = nullptr;  // none: nobody hears of new posts beyond the lists
    // The lists of a custom source, by its name; none: custom sources write to `lists`. The
    // sink given for a name must outlive the launcher.
    std::function<PostSink&(const std::string&)> custom_lists{};
};

struct LaunchSetup {
    std::function<Source(SourceId)> source;
    SmtpEndpoint smtp;
    std::shared_ptr<HealthBoard> health_board{};  // empty: no health figures are kept
};

// Assembles a worker's run, with its settings, mail, pushes and health alert read afresh from the
// settings model, and runs it on the pool. Mail and each push channel have a queue of their own
// and toasts are spaced by theirs, so no alert holds up a worker; the same deal found on a
// second source within two hours is not alerted again while 合并相同线报 is on.
class WorkerLauncher : public RunLauncher {
  public:
    WorkerLauncher(SettingsModel& settings, JournalSink& journal, LaunchSetup setup,
                   LaunchPorts ports);

    std::shared_ptr<StopFlag> launch(SourceId source, std::int64_t baseline_ms) override;
    // Nothing when the settings hold no custom source of that name.
    std::shared_ptr<StopFlag> launch_custom(const std::string& name) override;

    // The end of the program: asks every worker to stop and waits, up to `grace` in all, for
    // them and for the mails and pushes handed in (a pass cut short hands in its pushes too).
    // What a channel has not sent by then is one run-log record of that channel, "程序结束，
    // 未发送 N 条", and the channel takes nothing more. True when everything ended and went out;
    // otherwise the caller ends the process without waiting for what is still under way.
    bool end_all(std::chrono::milliseconds grace);

    MailNotifier& mail() { return mail_; }
    PushNotifier& push() { return push_; }

  private:
    std::shared_ptr<StopFlag> run_on_pool(MonitorRun run, PostSink& lists);
    HealthAlert health_alert_of_settings();

    SettingsModel& settings_;
    JournalSink& journal_;
    LaunchSetup setup_;
    LaunchPorts ports_;
    MailNotifier mail_;
    PushNotifier push_;
    QueuedMail queued_mail_;
    QueuedPush queued_push_;
    SpacedToasts spaced_toasts_;
    DealLedger deals_;
    // Last member: destroyed first, so the workers end before what they use goes away.
    WorkerPool pool_;
};

}  // namespace yy
