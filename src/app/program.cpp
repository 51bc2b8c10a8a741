#include "app/program.h"

#include <QPushButton>

#include "app/account_flow.h"
#include "app/config_follow.h"
#include "app/desktop_shell.h"
#include "app/window_web.h"
#include "monitor/site_addresses.h"
#include "platform/alert_sound.h"
#include "platform/global_hotkeys.h"
#include "store/config_loader.h"
#include "ui/custom/custom_boards.h"
#include "ui/custom/custom_controller.h"
#include "ui/custom/custom_list_sinks.h"
#include "ui/frame/main_window.h"
#include "ui/monitor/ui_post_sink.h"
#include "ui/settings/mail_settings_page.h"
#include "ui/settings/push_settings_page.h"
#include "ui/settings/settings_binder.h"
#include "ui/settings/settings_page.h"
#include "ui/settings/test_mail_action.h"
#include "ui/settings/test_push_action.h"
#include "ui/theme/theme_switcher.h"
#include "ui/toast/toast_manager.h"
#include "ui/tools/run_log_opener.h"
#include "ui/widgets/message_box.h"
#include "ui/widgets/qt_text.h"
#include "webui/web_page.h"

namespace yy {

Program::Program(ProgramSetup setup) : setup_(std::move(setup)), store_(setup_.directory) {
    if (!setup_.source) {
        setup_.source = [this](SourceId id) {
            return source_at_address(id, model_.snapshot().site_addresses);
        };
    }
}

// No worker tells the page of a post once the page is going.
Program::~Program() {
    web_posts_.tell(nullptr);
}

bool Program::start() {
    maker_ = std::make_unique<MakerServices>(setup_.maker);
    connect(maker_.get(), &MakerServices::open_main_requested, this, [this] {
        if (!open_main()) {
            emit finished();
        }
    });
    connect(maker_.get(), &MakerServices::end_requested, this, &Program::end_after_save);
    if (!maker_->check_enabled()) {
        return open_main();
    }
    maker_->check_at_start();
    return true;
}

bool Program::open_main() {
    const StartResult opened = store_.openAtStart();
    if (!opened.ok) {
        if (opened.notice) {
            MessageBox::error(nullptr, qtext(opened.notice->title), qtext(opened.notice->text));
        }
        return false;
    }
    build_window();
    wire_actions();
    wire_account();
    build_desktop();
    load_configuration_into_window([this] {
        controller_->start_home();
        if (const std::string failure = serve_web(); !failure.empty()) {
            MessageBox::information(window_.get(), QStringLiteral("网页访问"), qtext(failure));
        }
        show_web_access();
        maker_->window_loaded();
        emit started();
    });
    tell_desktop_limits();
    return true;
}

void Program::build_window() {
    window_ = std::make_unique<MainWindow>();
    toasts_ = std::make_unique<ToastManager>();
    sound_ = std::make_unique<AlertSound>();
    sink_ = std::make_unique<UiPostSink>(
        window_.get(), [window = window_.get()](SourceId id) { return window->source_list(id); },
        window_->aggregated_list());
    run_log_ = std::make_unique<RunLogOpener>(store_.journal());
    custom_boards_ = new CustomBoards(*window_, model_);
    custom_sinks_ = std::make_unique<CustomListSinks>(*custom_boards_, window_->aggregated_list());
    launcher_ = std::make_unique<WorkerLauncher>(
        model_, store_.journal(),
        LaunchSetup{.source = setup_.source, .smtp = setup_.smtp, .health_board = health_},
        LaunchPorts{.lists = *sink_,
                    .toasts = *toasts_,
                    .sound = *sound_,
                    .new_posts = &web_posts_,
                    .custom_lists = [this](const std::string& name) -> PostSink& {
                        return custom_sinks_->sink(name);
                    }});
    starts_ = std::make_unique<SourceStarts>(model_, store_.journal(), *launcher_);
    binder_ = new SettingsBinder(*window_, model_);
    controller_ = new MonitorController(*window_, store_.journal(), *starts_, setup_.pause);
    theme_ = new ThemeSwitcher(*window_, {.close_secondary_windows =
                                              [this] {
                                                  window_->close_qr_tool();
                                                  run_log_->close();
                                              },
                                          .store_theme =
                                              [this](ThemeId theme) {
                                                  model_.update([theme](AppSettings& s) {
                                                      s.theme_id = static_cast<int>(theme);
                                                  });
                                              }});
    follow_ = new ConfigFollow(
        store_, model_,
        {.outside_login =
             [this](const std::string& stored) { account_->check_stored(stored, [] {}); },
         .custom_running =
             [this](const std::string& name) { return starts_->custom_running(name); },
         .merged = [this](const AppSettings& before,
                          const AppSettings& after) { apply_outside_change(before, after); }},
        this);
    build_custom_sources();
    wire_address_page();
    maker_->attach(*window_, *toasts_);
    new TestMailAction(window_->settings()->mail()->test_mail_button(),
                       [this] { return launcher_->mail().prepared_test(); });
    wire_push_page();
    wire_web_access();
}

void Program::wire_push_page() {
    PushSettingsPage* page = window_->settings()->push();
    for (const PushChannelInfo& channel : push_channels()) {
        const QString id = qtext(channel.id);
        new TestPushAction(page->test_button(id), page->test_answer(id),
                           [this, id = channel.id] { return launcher_->push().prepared_test(id); });
    }
}

// The load of the configuration: the stored values into the model (and so into the controls),
// the theme, the check of the stored login; once the forum has answered, the automatic starts
// and the run-log record.
void Program::load_configuration_into_window(std::function<void()> then) {
    AppSettings settings = model_.snapshot();
    const std::string stored = load_configuration(store_, settings).stored_cookie;
    if (!setup_.forum) {
        account_->set_forum(site_address(settings.site_addresses, kForumAddressField));
    }
    theme_->apply_stored(settings.theme_id);
    model_.replace(settings);
    follow_->loaded(stored);
    shell_->register_hotkeys();
    window_->show();
    account_->check_stored(stored, [this, then = std::move(then)] {
        controller_->auto_start([this, then] {
            custom_controller_->auto_start([this, then] {
                record_configuration_loaded(store_.journal());
                then();
            });
        });
    });
}

void Program::apply_outside_change(const AppSettings& before, const AppSettings& after) {
    if (after.theme_id != before.theme_id) {
        theme_->apply_stored(after.theme_id);
    }
    if (after.boss_key != before.boss_key || after.quick_close_key != before.quick_close_key) {
        shell_->hotkeys().unregister_all();
        shell_->register_hotkeys();
    }
}

bool Program::stop_workers() {
    if (web_) {
        web_->stop();
    }
    if (controller_) {
        controller_->stop_every_run();
    }
    return !launcher_ || launcher_->end_all(kEndGrace);
}

}  // namespace yy
