// The sources the user shapes: the custom sources' boards, starts, health and window, and the
// built-in sites' addresses.
#include <QPushButton>

#include "app/config_follow.h"
#include "app/program.h"
#include "ui/custom/custom_boards.h"
#include "ui/custom/custom_controller.h"
#include "ui/custom/custom_sources_window.h"
#include "ui/frame/main_window.h"
#include "ui/monitor/source_health_view.h"
#include "ui/settings/settings_page.h"
#include "ui/settings/site_address_binder.h"
#include "ui/settings/site_address_page.h"

namespace yy {

void Program::build_custom_sources() {
    custom_controller_ = new CustomController(*custom_boards_, *starts_, setup_.pause);
    auto* health = new SourceHealthView(
        *window_, *health_, [this](SourceId source) { return controller_->running(source); });
    health->set_custom_hosts([this] {
        std::vector<SourceHealthView::CustomHost> hosts;
        for (const std::string& name : custom_boards_->names()) {
            hosts.push_back(
                {name, custom_boards_->menu_button(name), custom_controller_->running(name)});
        }
        return hosts;
    });
    connect(custom_boards_, &CustomBoards::manage_clicked, this,
            [this] { open_custom_sources_window(); });
}

void Program::wire_address_page() {
    new SiteAddressBinder(
        *window_->settings()->addresses(), model_, [this](const SiteAddresses& addresses) {
            return follow_->write([&] { return store_.write_site_addresses(addresses); });
        });
}

CustomSourcesWindow& Program::open_custom_sources_window() {
    if (custom_window_ == nullptr) {
        custom_window_ = new CustomSourcesWindow(
            model_,
            {.running = [this](const std::string& name) { return starts_->custom_running(name); },
             .store =
                 [this](std::vector<CustomSource>& sources) {
                     return follow_->write_custom_sources(
                         sources, [this](const std::vector<CustomSource>& merged) {
                             return store_.write_custom_sources(merged);
                         });
                 }},
            window_.get());
        custom_window_->setAttribute(Qt::WA_DeleteOnClose);
        custom_window_->apply_theme(window_->theme());
        connect(window_.get(), &MainWindow::theme_changed, custom_window_,
                &CustomSourcesWindow::apply_theme);
    }
    custom_window_->show();
    custom_window_->raise();
    custom_window_->activateWindow();
    return *custom_window_;
}

}  // namespace yy
