// The program on the desktop: hotkeys, tray, closing and ending, window options, start with
// the system.
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTimer>

#include "app/config_follow.h"
#include "app/program.h"
#include "platform/global_hotkeys.h"
#include "platform/xdg_autostart.h"
#include "store/config_saver.h"
#include "ui/frame/main_window.h"
#include "ui/frame/tray_icon.h"
#include "ui/frame/update_window.h"
#include "ui/frame/window_options.h"
#include "ui/settings/autostart_action.h"
#include "ui/settings/autostart_settings_page.h"
#include "ui/settings/hotkey_capture_box.h"
#include "ui/settings/program_settings_page.h"
#include "ui/settings/settings_page.h"
#include "ui/toast/toast_manager.h"

namespace yy {

namespace {
constexpr int kEndWaitMs = 1000;
}  // namespace

void Program::build_desktop() {
    hotkeys_ = GlobalHotkeys::create();
    tray_ = new TrayIcon(window_.get(), window_->theme());
    tray_->put_in_place();
    connect(tray_, &TrayIcon::show_requested, this, &Program::show_from_tray);
    connect(tray_, &TrayIcon::exit_requested, this, &Program::quick_close);
    connect(tray_, &TrayIcon::host_lost, this, &Program::show_after_tray_loss);
    window_->set_follower(&maker_->update_window());
    ProgramSettingsPage* page = window_->settings()->program();
    attach_capture(page->boss_key_box());
    attach_capture(page->quick_close_box());
    window_options_ =
        new WindowOptions(window_.get(), page->always_on_top_box(), page->edge_hide_box());
    if (!setup_.system_start) {
        setup_.system_start = std::make_shared<XdgAutostart>();
    }
    AutostartSettingsPage* autostart = window_->settings()->autostart();
    new AutostartAction(
        autostart->system_start_button(), autostart->group(),
        {.system = setup_.system_start.get(),
         .executable = QCoreApplication::applicationFilePath().toStdString(),
         .store =
             [this](const AutostartSwitch::Finish& finish) {
                 return follow_->write([&] {
                     return store_.write_all(autostart_save_plan(
                         model_.snapshot(), finish.stored_flag, finish.write_selections));
                 });
             },
         .registered = [this] { return model_.snapshot().program_auto_start; },
         .show_registered =
             [this](bool registered) {
                 model_.update([registered](AppSettings& s) { s.program_auto_start = registered; });
             }});
}

void Program::register_hotkeys() {
    const AppSettings settings = model_.snapshot();
    Hotkey boss;
    Hotkey::parse(settings.boss_key, boss);
    const int boss_id = hotkeys_->register_hotkey(boss, [this] { toggle_boss_key(); });
    hotkeys_->table().boss_key_ids().push_back(boss_id);
    Hotkey quick;
    Hotkey::parse(settings.quick_close_key, quick);
    const int quick_id = hotkeys_->register_hotkey(quick, [this] { quick_close(); });
    hotkeys_->table().quick_close_ids().push_back(quick_id);
}

bool Program::save_and_keep_hotkeys() {
    const bool saved = save();
    register_hotkeys();
    return saved;
}

// A minimised window counts as hidden: without a notification area the close box minimises,
// and the key must bring the window back from there too.
void Program::toggle_boss_key() {
    const bool silent = model_.snapshot().boss_key_no_popup;
    if (window_->isVisible() && !window_->isMinimized()) {
        if (silent) {
            toasts_->close_all();
        }
        window_->hide_keeping_place();
        tray_->remove();
    } else {
        if (silent) {
            toasts_->resume();
        }
        window_->bring_back();
        tray_->put_in_place();
    }
}

void Program::show_from_tray() {
    window_->bring_back();
    tray_->put_in_place();
}

void Program::bring_forward() {
    if (window_ && !ending_) {
        if (!window_->isVisible() && model_.snapshot().boss_key_no_popup) {
            toasts_->resume();
        }
        show_from_tray();
    }
}

// A window in the tray of a host that quit could not be reached any more but by the boss key.
void Program::show_after_tray_loss() {
    if (!window_->isVisible() && !ending_) {
        window_->bring_back();
    }
}

// Without a notification area the window is minimised instead of hidden, so that it can
// always be brought back.
void Program::close_window() {
    if (TrayIcon::available()) {
        window_->hide_keeping_place();
    } else {
        window_->showMinimized();
    }
    save_and_keep_hotkeys();
    tray_->put_in_place();
}

void Program::quick_close() {
    if (!window_) {
        emit finished();
        return;
    }
    tray_->remove();
    toasts_->close_all();
    end_program();
}

// The end of the main window: the save, out of the tray, and a second later the end of the
// program. Only the first request counts.
void Program::end_program() {
    if (ending_) {
        return;
    }
    ending_ = true;
    window_->hide();
    save();
    tray_->remove();
    QTimer::singleShot(kEndWaitMs, this, [this] { emit finished(); });
}

}  // namespace yy
