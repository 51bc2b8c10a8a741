#pragma once
#include <QWidget>

class QStackedWidget;

namespace yy {

class AutostartSettingsPage;
class MailSettingsPage;
class ProgramSettingsPage;
class PushSettingsPage;
class RemoteSettingsPage;
class SiteAddressPage;
class ThemeSettingsPage;

// Page 3 (程序设置): the settings container _高级选择夹_设置 and its right menu of seven buttons.
class SettingsPage : public QWidget {
    Q_OBJECT

  public:
    explicit SettingsPage(QWidget* parent);

    void show_sub_page(int index);
    int current_sub_page() const;

    ProgramSettingsPage* program() const { return program_; }
    ThemeSettingsPage* theme() const { return theme_; }
    MailSettingsPage* mail() const { return mail_; }
    AutostartSettingsPage* autostart() const { return autostart_; }
    RemoteSettingsPage* remote() const { return remote_; }
    PushSettingsPage* push() const { return push_; }
    SiteAddressPage* addresses() const { return addresses_; }

  private:
    QStackedWidget* pages_;
    ProgramSettingsPage* program_;
    ThemeSettingsPage* theme_;
    MailSettingsPage* mail_;
    AutostartSettingsPage* autostart_;
    RemoteSettingsPage* remote_;
    PushSettingsPage* push_;
    SiteAddressPage* addresses_;
};

}  // namespace yy
