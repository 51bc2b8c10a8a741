#pragma once
#include <QObject>
#include <QSystemTrayIcon>
#include <QTimer>

#include "ui/theme/theme_id.h"

class QMenu;
class QWidget;

namespace yy {

// The program's icon in the notification area, with the tip "鹰眼速递软件" and a menu whose one
// item is "退出程序". It shows the program icon of the theme in use.
class TrayIcon : public QObject {
    Q_OBJECT

  public:
    // `theme`: the theme in use; the icon then follows the window's.
    TrayIcon(QWidget* window, ThemeId theme);
    ~TrayIcon() override;

    // Whether the desktop has a notification area to hold the icon.
    static bool available();

    void put_in_place();
    void remove();
    bool shown() const { return icon_.isVisible(); }
    // Where the icon sits on the screen; empty while it is not in a notification area.
    QRect place() const { return icon_.geometry(); }
    QMenu* menu() const { return menu_; }

  signals:
    // A left click on the icon.
    void show_requested();
    // The menu's "退出程序".
    void exit_requested();
    // The notification area went away while the window was hidden in it (its host quit).
    void host_lost();

  private:
    void on_activated(QSystemTrayIcon::ActivationReason reason);
    void watch_host();

    QSystemTrayIcon icon_;
    QMenu* menu_;
    QWidget* window_;
    // While the window is hidden in the tray, asks now and then whether the notification area
    // is still there: nothing tells when its host quits.
    QTimer host_watch_;
    bool host_seen_ = false;
};

}  // namespace yy
