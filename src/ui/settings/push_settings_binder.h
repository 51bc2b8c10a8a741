#pragma once
#include <QObject>

namespace yy {

class PushSettingsPage;
class SettingsModel;
struct AppSettings;

// Makes the 推送设置 page a view of the push settings in the model: every edit goes straight
// into the model, and every change of the model (a load) shows on the page.
class PushSettingsBinder : public QObject {
    Q_OBJECT

  public:
    PushSettingsBinder(PushSettingsPage& page, SettingsModel& model);
    ~PushSettingsBinder() override;

  private:
    void show(const AppSettings& settings);

    PushSettingsPage& page_;
    SettingsModel& model_;
    int subscription_ = 0;
};

}  // namespace yy
