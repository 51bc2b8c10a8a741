#include "app/maker_services.h"

#include <QtConcurrent/QtConcurrentRun>

#include "build_settings.h"
#include "ui/frame/main_window.h"
#include "ui/frame/update_window.h"
#include "ui/home/announcement.h"
#include "ui/home/clock.h"
#include "ui/home/home_page.h"
#include "ui/theme/skin.h"
#include "ui/toast/toast_manager.h"
#include "ui/widgets/message_box.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/url_opener.h"

namespace yy {

MakerSetup maker_setup_from_build() {
    return {
        .update_servers = {build::kUpdateServerPrimary, build::kUpdateServerSecondary},
        .qq_group = build::kMakerQqGroup,
        .feedback = build::kMakerFeedback,
        .maker_site = build::kMakerSite,
        .donation = {build::kDonationLinks[0], build::kDonationLinks[1], build::kDonationLinks[2]}};
}

MakerServices::MakerServices(MakerSetup setup)
    : setup_(std::move(setup)),
      check_(setup_.update_servers, build::kVersionText),
      update_window_(std::make_unique<UpdateWindow>()) {
    period_.setObjectName(QStringLiteral("时钟1"));
    connect(&period_, &QTimer::timeout, this, &MakerServices::check_again);
    connect(&watcher_, &QFutureWatcher<UpdateResult>::finished, this,
            [this] { apply(watcher_.result()); });
    connect(update_window_.get(), &UpdateWindow::update_now_requested, this,
            &MakerServices::update_now);
    connect(update_window_.get(), &UpdateWindow::close_requested, this,
            &MakerServices::end_requested);
}

MakerServices::~MakerServices() = default;

void MakerServices::check_at_start() {
    check_again();
}

void MakerServices::attach(MainWindow& window, ToastManager& toasts) {
    window_ = &window;
    toasts_ = &toasts;
    new Clock(window.home()->clock_label(), setup_.clock);
    announcement_ = new Announcement(window.home()->announcement_label(),
                                     [this] { return links_.server_base; });
    connect_link_buttons(window, {.help_link = [this] { return links_.help_link; },
                                  .server_base = [this] { return links_.server_base; },
                                  .qq_group = setup_.qq_group,
                                  .feedback = setup_.feedback,
                                  .maker_site = setup_.maker_site,
                                  .donation = setup_.donation});
}

void MakerServices::window_loaded() {
    announcement_->refresh();
    if (check_enabled()) {
        period_.start(setup_.update_period);
    }
}

void MakerServices::check_again() {
    if (watcher_.isRunning()) {
        return;
    }
    watcher_.setFuture(QtConcurrent::run([check = check_] { return check.run(); }));
}

void MakerServices::apply(const UpdateResult& result) {
    switch (result.outcome) {
        case UpdateOutcome::no_answer:
            MessageBox::warning(
                update_window_.get(), QStringLiteral("注意："),
                QStringLiteral("无法连接到服务器！\r\n请加QQKEFU0000，获取最新版本！"));
            if (window_ == nullptr) {
                emit end_requested();
            }
            break;
        case UpdateOutcome::no_version:
            emit end_requested();
            break;
        case UpdateOutcome::current:
            links_.apply(result);
            if (window_ == nullptr) {
                emit open_main_requested();
            }
            break;
        case UpdateOutcome::other_version:
            offer_update(result.notes);
            break;
    }
}

// From here the only ways on are 立即更新 and the update window's close box, which both end
// the program; the monitors keep running until then, without toasts.
void MakerServices::offer_update(const std::string& notes) {
    period_.stop();
    if (window_ != nullptr) {
        toasts_->close_all();
        window_->hide();
        window_->setEnabled(false);
    }
    attach_skin(ThemeId::gray_black);
    update_window_->offer(notes);
}

void MakerServices::update_now() {
    MessageBox::warning(update_window_.get(), QStringLiteral("注意："),
                        QStringLiteral("如网址失效，请加QQKEFU0000获取最新版本！"));
    open_web_link(qtext(setup_.update_servers.primary));
    update_window_->hide();
    emit end_requested();
}

}  // namespace yy
