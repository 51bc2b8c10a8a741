#include "app/headless.h"

#include <csignal>
#include <mutex>
#include <ostream>

#include "account/forum_account.h"
#include "monitor/catalog.h"
#include "monitor/site_addresses.h"
#include "monitor/source_starts.h"
#include "monitor/worker_launcher.h"
#include "store/config_loader.h"
#include "store/config_store.h"
#include "store/instance_lock.h"
#include "store/settings_model.h"

namespace yy {

namespace {

// A worker still inside a request after this long ends with the process; the run log loses
// nothing, as each record is written in one transaction.
constexpr std::chrono::milliseconds kStopGrace{700};
// Mails and pushes of posts already found get this long to go out at the end.
constexpr std::chrono::milliseconds kAlertGrace{2000};

sigset_t stop_signals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

// New posts are printed; the lists have no reader here.
class PrintedPosts : public PostSink, public NewPostListener {
  public:
    explicit PrintedPosts(std::ostream& out) : out_(out) {}

    void clear_list(SourceId, const StopFlag&) override {}
    void append_row(SourceId, std::vector<std::string>, const StopFlag&) override {}
    void append_aggregated_row(std::vector<std::string>, const StopFlag&) override {}
    void new_post(const NewPost& post) override {
        std::lock_guard lock(mutex_);
        out_ << post.time << '\t' << post.source << '\t' << post.title << '\t' << post.link
             << std::endl;
    }

  private:
    std::mutex mutex_;
    std::ostream& out_;
};

struct Silent : ToastPresenter, SoundPlayer {
    void raise(const ToastRequest&) override {}
    void play_alert_sound() override {}
};

// The forum boards read only with the stored login; without one they stay stopped.
bool may_start(SourceId id, const AppSettings& settings, std::ostream& err) {
    if (!settings.source(id).auto_start) {
        return false;
    }
    if (is_forum_board(id) && settings.forum_cookie.empty()) {
        err << "yingyan: 赚客吧账号未登录，不监控" << source_name(id) << std::endl;
        return false;
    }
    return true;
}

// The stored login as the window checks it at start; the forum boards read with the cookie only
// when the forum still knows it.
std::string checked_login(const std::string& stored, const std::string& forum, std::ostream& err) {
    if (stored.empty()) {
        return {};
    }
    ForumAccount account(forum);
    account.begin_check(stored);
    if (const auto notice = account.check_stored(stored, account.read_page(stored))) {
        err << "yingyan: " << notice->text << std::endl;
    }
    return account.cookie();
}

}  // namespace

void block_stop_signals() {
    const sigset_t set = stop_signals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

int run_headless(HeadlessSetup setup, std::ostream& out, std::ostream& err) {
    InstanceKind holder = InstanceKind::window;
    const auto lock = InstanceLock::take(setup.directory, InstanceKind::headless, holder);
    if (!lock) {
        err << "yingyan: " << instance_refusal(holder, setup.directory) << std::endl;
        return 1;
    }
    ConfigStore store(setup.directory);
    if (const StartResult opened = store.openAtStart(); !opened.ok) {
        err << "yingyan: " << (opened.notice ? opened.notice->text : "打开配置数据库失败")
            << std::endl;
        return 1;
    }
    AppSettings loaded;
    const std::string stored_cookie = load_configuration(store, loaded).stored_cookie;
    const std::string forum =
        setup.forum.value_or(site_address(loaded.site_addresses, kForumAddressField));
    loaded.forum_cookie = checked_login(stored_cookie, forum, err);
    SettingsModel model(loaded);
    JournalSink& journal = store.journal();
    record_configuration_loaded(journal);
    PrintedPosts posts(out);
    Silent silent;
    // The built-in sources read at the addresses the user set, unless the caller points them.
    const auto source = setup.source ? setup.source : [&loaded](SourceId id) {
        return source_at_address(id, loaded.site_addresses);
    };
    WorkerLauncher launcher(
        model, journal, {.source = source, .smtp = setup.smtp},
        {.lists = posts, .toasts = silent, .sound = silent, .new_posts = &posts});
    SourceStarts starts(model, journal, launcher);
    for (SourceId id : kAllSources) {
        if (id != SourceId::sbg && may_start(id, loaded, err)) {
            starts.start(id);
        }
    }
    for (const CustomSource& custom : loaded.custom_sources) {
        if (custom.settings.auto_start) {
            starts.start_custom(custom.name);
        }
    }
    const sigset_t set = stop_signals();
    int signal = 0;
    sigwait(&set, &signal);
    if (!launcher.stop_all(kStopGrace) || !launcher.finish_alerts(kAlertGrace)) {
        out.flush();
        store.close_journal();
        std::_Exit(0);
    }
    return 0;
}

}  // namespace yy
