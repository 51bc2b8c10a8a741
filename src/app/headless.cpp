#include "app/headless.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <iterator>
#include <mutex>
#include <ostream>

#include "account/forum_account.h"
#include "alerts/push_channel.h"
#include "alerts/smtp_client.h"
#include "app/headless_web.h"
#include "app/main_tasks.h"
#include "core/run_log_time.h"
#include "monitor/headless_lines.h"
#include "monitor/headless_runs.h"
#include "monitor/site_addresses.h"
#include "monitor/source_starts.h"
#include "monitor/worker_launcher.h"
#include "store/config_loader.h"
#include "store/config_stamp.h"
#include "store/config_store.h"
#include "store/instance_lock.h"
#include "store/settings_model.h"
#include "store/web_table.h"
#include "webui/web_page.h"

namespace yy {

namespace {

// The workers, and the mails and pushes of posts already found, get this long in all at the
// end, so the process ends within a second. A worker still inside a request ends with the
// process; the run log loses nothing, as each record is written in one transaction.
constexpr std::chrono::milliseconds kEndGrace{800};
// How often Config.edb is looked at for a change made by `yingyan config set` or the window.
constexpr timespec kConfigLook{1, 0};

sigset_t headless_signals() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGUSR1}) {
        sigaddset(&set, signal);
    }
    return set;
}

// Lines from many threads, each written whole.
class Lines {
  public:
    explicit Lines(std::ostream& stream) : stream_(stream) {}

    void write(const std::string& line) {
        std::lock_guard lock(mutex_);
        stream_ << line << std::endl;
    }

  private:
    std::mutex mutex_;
    std::ostream& stream_;
};

// New posts are printed, and told to the web page when it is served; the lists have no reader
// here.
class PrintedPosts : public PostSink, public NewPostListener {
  public:
    explicit PrintedPosts(Lines& out) : out_(out) {}

    void tell_also(NewPostListener* listener) { also_ = listener; }

    void clear_list(SourceId, const StopFlag&) override {}
    void append_row(SourceId, std::vector<std::string>, const StopFlag&) override {}
    void append_aggregated_row(std::vector<std::string>, const StopFlag&) override {}
    void new_post(const NewPost& post) override {
        out_.write(tab_field(post.time) + '\t' + tab_field(post.source) + '\t' +
                   tab_field(post.title) + '\t' + tab_field(post.link));
        if (NewPostListener* also = also_.load()) {
            also->new_post(post);
        }
    }

  private:
    Lines& out_;
    std::atomic<NewPostListener*> also_{nullptr};
};

struct Silent : ToastPresenter, SoundPlayer {
    void raise(const ToastRequest&) override {}
    void play_alert_sound() override {}
};

// Everything the problem lines must never show.
std::vector<std::string> secrets_of(const AppSettings& settings, const std::string& stored) {
    std::vector<std::string> secrets = every_push_secret(settings.push);
    std::ranges::move(smtp_login_secrets({settings.qq_number, settings.auth_code}),
                      std::back_inserter(secrets));
    secrets.insert(secrets.end(), {settings.forum_cookie, stored});
    return secrets;
}

// The program without a window, from the opened store to the end.
class HeadlessRunner {
  public:
    HeadlessRunner(const HeadlessSetup& setup, ConfigStore& store, std::ostream& out,
                   std::ostream& err)
        : setup_(setup),
          store_(store),
          out_(out),
          err_(err),
          problems_(
              store.journal(), [this](const std::string& line) { err_.write(line); },
              [this] { return secrets_of(model_.snapshot(), stored_cookie_); }),
          launcher_(model_, problems_,
                    {.source = source_function(), .smtp = setup.smtp, .health_board = health_},
                    {.lists = posts_, .toasts = silent_, .sound = silent_, .new_posts = &posts_}),
          starts_(model_, problems_, launcher_),
          runs_(
              model_, starts_, [this](const std::string& stored) { return checked_login(stored); },
              [this](std::string_view who, std::string_view reason) { say(who, reason); }),
          web_port_(model_, health_, tasks_, runs_, starts_, launcher_) {}

    // Runs until SIGINT or SIGTERM; a SIGHUP or a change of Config.edb reads it again.
    int run() {
        load();
        if (const std::optional<int> refused = serve_web()) {
            return *refused;
        }
        if (!runs_.any_running() && !web_) {
            err_.write(
                "yingyan: 没有可以运行的监控来源：在自启设置中勾选来源（如 yingyan config set "
                "h开机自启 真），赚客吧的版块还需登录");
            return 1;
        }
        const sigset_t set = headless_signals();
        for (;;) {
            const int signal = sigtimedwait(&set, nullptr, &kConfigLook);
            if (signal == SIGINT || signal == SIGTERM) {
                return stop();
            }
            if (signal == SIGUSR1) {
                tasks_.run_pending();
            } else if (signal == SIGHUP || ConfigStamp::of(store_.config_path()) != stamp_) {
                load();
                follow_web();
            }
        }
    }

  private:
    // Serves the web page when asked to; the exit status when it cannot be.
    std::optional<int> serve_web() {
        if (!setup_.web && !web_switched_on(setup_.directory)) {
            return std::nullopt;
        }
        if (const std::string failure = start_web(); !failure.empty()) {
            err_.write("yingyan: " + failure);
            return 2;
        }
        return std::nullopt;
    }

    // The page at its address; "" when it is served, else why not.
    std::string start_web() {
        const std::optional<std::string> address =
            setup_.web && !setup_.web->empty() ? setup_.web : std::nullopt;
        served_address_ = web_value(store_.read_web(), kWebAddressField);
        web_ = std::make_unique<WebPage>(WebPageSetup{.directory = setup_.directory,
                                                      .address = address,
                                                      .monitor = web_port_,
                                                      .journal = &store_.journal()});
        if (std::string failure = web_->start(); !failure.empty()) {
            web_.reset();
            return failure;
        }
        posts_.tell_also(&web_->feed());
        say("网页访问", "http://" + web_->address().text() + "/");
        return {};
    }

    // Without --web, web.on and web.address changed in Config.edb switch the page on or off, or
    // move it; a page that cannot be served is a problem line and the monitors go on.
    void follow_web() {
        if (setup_.web) {
            return;
        }
        const NameValues rows = store_.read_web();
        const bool on = web_value(rows, kWebOnField) == "真";
        if (on == (web_ != nullptr) &&
            (!on || web_value(rows, kWebAddressField) == served_address_)) {
            return;
        }
        if (web_) {
            posts_.tell_also(nullptr);
            web_->stop();
            web_.reset();
            say("网页访问", "已关闭");
        }
        if (on) {
            if (const std::string failure = start_web(); !failure.empty()) {
                say("网页访问", failure);
            }
        }
    }

    std::function<Source(SourceId)> source_function() {
        if (setup_.source) {
            return setup_.source;
        }
        // The built-in sources read at the addresses the user set.
        return
            [this](SourceId id) { return source_at_address(id, model_.snapshot().site_addresses); };
    }

    void load() {
        stamp_ = ConfigStamp::of(store_.config_path());
        AppSettings loaded;
        stored_cookie_ = load_configuration(store_, loaded).stored_cookie;
        forum_ = setup_.forum.value_or(site_address(loaded.site_addresses, kForumAddressField));
        record_configuration_loaded(problems_);
        runs_.apply(std::move(loaded), stored_cookie_);
        web_port_.note_runs();
    }

    // The stored login as the window checks it at start; the forum boards read with the cookie
    // only when the forum still knows it.
    std::string checked_login(const std::string& stored) {
        ForumAccount account(forum_);
        account.begin_check(stored);
        if (const auto notice = account.check_stored(stored, account.read_page(stored))) {
            say("赚客吧账号", notice->text);
        }
        return account.cookie();
    }

    void say(std::string_view who, std::string_view reason) {
        err_.write(problem_text(run_log_time_now(), who, reason));
    }

    int stop() {
        if (web_) {
            web_->stop();
        }
        if (!launcher_.end_all(kEndGrace)) {
            out_.flush();
            store_.close_journal();
            std::_Exit(0);
        }
        return 0;
    }

    const HeadlessSetup& setup_;
    ConfigStore& store_;
    std::ostream& out_;
    Lines err_;
    Lines printed_{out_};
    // What the workers may read through the problem lines lives longer than they do.
    ConfigStamp stamp_;
    std::string stored_cookie_;
    std::string forum_;
    SettingsModel model_;
    std::shared_ptr<HealthBoard> health_ = std::make_shared<HealthBoard>();
    MainTasks tasks_;
    PrintedPosts posts_{printed_};
    Silent silent_;
    ProblemEcho problems_;
    WorkerLauncher launcher_;
    SourceStarts starts_;
    HeadlessRuns runs_;
    HeadlessWebPort web_port_;
    // Before the workers end: the page reads what they write.
    std::unique_ptr<WebPage> web_;
    std::string served_address_;  // web.address when the page was started
};

}  // namespace

void block_stop_signals() {
    const sigset_t set = headless_signals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    // A reader of stdout that went away ends no run: the run log stays whole.
    std::signal(SIGPIPE, SIG_IGN);
}

int run_headless(HeadlessSetup setup, std::ostream& out, std::ostream& err) {
    if (!std::filesystem::exists(setup.directory / "Config.edb")) {
        err << "yingyan: 数据目录 " << setup.directory.string()
            << " 中没有 Config.edb：请先用窗口或 yingyan config set 设置要监控的来源" << std::endl;
        return 1;
    }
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
    HeadlessRunner runner(setup, store, out, err);
    return runner.run();
}

}  // namespace yy
