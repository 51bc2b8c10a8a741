#pragma once
#include <QByteArray>
#include <QObject>
#include <filesystem>

class QLocalServer;

namespace yy {

// What another process asks of the window running on a data folder.
enum class WindowRequest {
    come_forward,  // a second start of the window
    toggle,        // `yingyan --toggle`: hide or show, as the boss key
    quit,          // `yingyan --quit`: end, as the quick-close key
};

// A second start of the window on a data folder hands over to the first: it asks the running
// window to come forward and ends; `--toggle` and `--quit` ask the same way. The running window
// listens on a local socket named after the folder, reachable by the same user only.
class HandoverListener : public QObject {
    Q_OBJECT

  public:
    HandoverListener(const std::filesystem::path& folder, QObject* parent = nullptr);

  signals:
    // Another start on the same folder asked the window to come forward.
    void asked();
    void toggle_asked();
    void quit_asked();

  private:
    void take_connections();
    void take_request(const QByteArray& asked);

    QLocalServer* server_;
};

// Asks the window running on `folder`; false when none answered in time.
bool hand_over_to_running_window(const std::filesystem::path& folder,
                                 WindowRequest request = WindowRequest::come_forward);

}  // namespace yy
