#pragma once
#include <QObject>
#include <functional>
#include <vector>

class QAbstractButton;
class QLineEdit;

namespace yy {

class MainWindow;
class SettingsModel;
struct AppSettings;

// Makes the settings controls of the main window views of the settings model: every edit goes
// straight into the model, and every change of the model (a load) shows in the controls. The
// boards, the settings pages and the 推送设置 page's switches and fields are bound alike. Also
// the behaviour of the 自启设置 page's selection: select all, and the guard that keeps the
// forum boards unticked while the account is logged out.
class SettingsBinder : public QObject {
    Q_OBJECT

  public:
    SettingsBinder(MainWindow& window, SettingsModel& model);
    ~SettingsBinder() override;

  private:
    // A setting read from the settings by `read` and written into them by `write`.
    template <typename Read, typename Write>
    void bind_text(QLineEdit* box, Read read, Write write);
    template <typename Read, typename Write>
    void bind_flag(QAbstractButton* box, Read read, Write write);
    // A setting held in a member of the settings, reached by `field`.
    template <typename Field>
    void bind_text(QLineEdit* box, Field field);
    template <typename Field>
    void bind_flag(QAbstractButton* box, Field field);
    void bind_sources();
    void bind_pages();
    void bind_push();
    void bind_autostart();
    void select_all();
    void show(const AppSettings& settings);

    MainWindow& window_;
    SettingsModel& model_;
    std::vector<std::function<void(const AppSettings&)>> views_;
    int subscription_ = 0;
    bool select_all_offered_ = true;  // the next click of 全部选择 selects
};

}  // namespace yy
