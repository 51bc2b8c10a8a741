#pragma once
#include <QObject>
#include <filesystem>

class QLocalServer;

namespace yy {

// A second start of the window on a data folder hands over to the first: it asks the running
// window to come forward and ends. The running window listens on a local socket named after
// the folder, reachable by the same user only.
class HandoverListener : public QObject {
    Q_OBJECT

  public:
    HandoverListener(const std::filesystem::path& folder, QObject* parent = nullptr);

  signals:
    // Another start on the same folder asked the window to come forward.
    void asked();

  private:
    void take_connections();

    QLocalServer* server_;
};

// Asks the window running on `folder` to come forward; false when none answered in time.
bool hand_over_to_running_window(const std::filesystem::path& folder);

}  // namespace yy
