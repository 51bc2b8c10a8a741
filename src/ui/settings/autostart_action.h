#pragma once
#include <QObject>
#include <functional>
#include <string>

#include "desktop/autostart_switch.h"

class QGroupBox;
class QPushButton;

namespace yy {

// The 开机自启 button: registers or unregisters the program with the system as the stored
// state says, stores the outcome, waits a second on success (the window stays responsive) and tells
// the user.
class AutostartAction : public QObject {
    Q_OBJECT

  public:
    static constexpr int kSettleMs = 1000;

    struct Ports {
        SystemStart* system = nullptr;
        std::string executable;
        // Writes the stored 开机自启 flag, and the 13 source selections when asked to; false
        // when the file would not take them.
        std::function<bool(const AutostartSwitch::Finish&)> store;
        // Whether the program is registered now, as the settings hold it.
        std::function<bool()> registered;
        // The registered state the page shows from now on.
        std::function<void(bool registered)> show_registered;
    };

    AutostartAction(QPushButton* button, QGroupBox* group, Ports ports);

  private:
    void run();
    void complete(const AutostartSwitch::Finish& finish);

    QPushButton* button_;
    QGroupBox* group_;
    Ports ports_;
    bool working_ = false;  // from the click until the user is told
};

}  // namespace yy
