#include "ui/frame/tray_icon.h"

#include <QMenu>
#include <QWidget>

#include "ui/theme/theme_pictures.h"

namespace yy {

namespace {
constexpr int kHostWatchMs = 500;
}  // namespace

TrayIcon::TrayIcon(QWidget* window, ThemeId theme)
    : QObject(window), menu_(new QMenu), window_(window) {
    icon_.setToolTip(QStringLiteral("鹰眼速递软件"));
    menu_->setObjectName(QStringLiteral("托盘菜单"));
    connect(menu_->addAction(QStringLiteral("退出程序")), &QAction::triggered, this,
            &TrayIcon::exit_requested);
    icon_.setContextMenu(menu_);
    connect(&icon_, &QSystemTrayIcon::activated, this, &TrayIcon::on_activated);
    connect(window, &QWidget::windowIconChanged, this,
            [this](const QIcon& icon) { icon_.setIcon(icon); });
    icon_.setIcon(window_icon(theme));
    host_watch_.setInterval(kHostWatchMs);
    connect(&host_watch_, &QTimer::timeout, this, &TrayIcon::watch_host);
}

TrayIcon::~TrayIcon() {
    delete menu_;
}

bool TrayIcon::available() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::put_in_place() {
    icon_.show();
    host_seen_ = available();
    if (window_->isVisible()) {
        host_watch_.stop();
    } else {
        host_watch_.start();
    }
}

void TrayIcon::remove() {
    host_watch_.stop();
    icon_.hide();
}

void TrayIcon::watch_host() {
    if (window_->isVisible()) {
        host_watch_.stop();
        return;
    }
    const bool seen = available();
    if (host_seen_ && !seen) {
        emit host_lost();
    }
    host_seen_ = seen;
}

// A double click brings nothing of its own: its first click has already shown the window.
void TrayIcon::on_activated(QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::Trigger) {
        emit show_requested();
    }
}

}  // namespace yy
