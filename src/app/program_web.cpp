#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/config_follow.h"
#include "app/program.h"
#include "app/window_web.h"
#include "cli/config_rules.h"
#include "cli/setting_values.h"
#include "store/config_saver.h"
#include "store/web_table.h"
#include "ui/frame/main_window.h"
#include "ui/settings/program_settings_page.h"
#include "ui/settings/settings_page.h"
#include "ui/settings/web_access_box.h"
#include "ui/widgets/qt_text.h"
#include "webui/web_page.h"

namespace yy {

namespace {

WebAccessBox& web_access_box(MainWindow& window) {
    return *window.settings()->program()->web_access();
}

}  // namespace

std::string Program::serve_web() {
    if (web_) {
        web_posts_.tell(nullptr);
        web_.reset();
    }
    if (!web_switched_on(setup_.directory)) {
        return {};
    }
    if (!web_port_) {
        web_port_ = std::make_unique<WindowWebPort>(
            model_, *launcher_,
            WindowWebPort::Window{.context = *this,
                                  .health = *health_,
                                  .sites = *controller_,
                                  .custom = *custom_controller_,
                                  .take_up_file = [this] { follow_->catch_up(); }});
    }
    web_ = std::make_unique<WebPage>(WebPageSetup{.directory = setup_.directory,
                                                  .address = std::nullopt,
                                                  .monitor = *web_port_,
                                                  .journal = &store_.journal()});
    if (std::string failure = web_->start(); !failure.empty()) {
        web_.reset();
        return failure;
    }
    web_posts_.tell(&web_->feed());
    return {};
}

void Program::wire_web_access() {
    connect(web_access_box(*window_).save_button(), &QPushButton::clicked, this,
            &Program::save_web_access);
}

void Program::show_web_access() {
    WebAccessBox& box = web_access_box(*window_);
    const NameValues rows = store_.read_web();
    box.on_box()->setChecked(web_value(rows, kWebOnField) == "真");
    box.address_box()->setText(qtext(web_value(rows, kWebAddressField)));
    box.password_box()->clear();
    box.show_state(web_ ? qtext("网页访问已开启：http://" + web_->address().text() + "/")
                        : QStringLiteral("网页访问未开启"));
}

void Program::save_web_access() {
    WebAccessBox& box = web_access_box(*window_);
    std::vector<std::pair<std::string, std::string>> wanted = {
        {std::string(kWebOnField), box.on_box()->isChecked() ? "真" : "假"},
        {std::string(kWebAddressField), box.address_box()->text().trimmed().toStdString()}};
    if (!box.password_box()->text().isEmpty()) {
        wanted.emplace_back(kWebPasswordField, box.password_box()->text().toStdString());
    }
    for (const auto& [field, value] : wanted) {
        if (const std::string why = refusal(store_, field, value); !why.empty()) {
            box.show_state(qtext(field + "：" + why));
            return;
        }
    }
    for (const auto& [field, value] : wanted) {
        if (!store_value(store_, field, value).written) {
            box.show_state(qtext(kConfigWriteFailedText));
            return;
        }
    }
    const std::string failure = serve_web();
    show_web_access();
    if (!failure.empty()) {
        box.show_state(qtext(failure));
    }
}

}  // namespace yy
