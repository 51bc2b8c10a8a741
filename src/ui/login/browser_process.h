#pragma once
#include <QProcess>
#include <chrono>

namespace yy {

// The browser program as its owner holds it. The end of its stdin asks it to end itself and its
// helper processes. An owner going away during use lets it go (let_go), never waiting on it; at
// the program's exit, or whenever it is destroyed still running, it is given a short moment and
// then killed and reaped, so that it never outlives the program.
class BrowserProcess : public QProcess {
    Q_OBJECT

  public:
    explicit BrowserProcess(QObject* parent) : QProcess(parent) {}
    ~BrowserProcess() override;

    // Closes its stdin and hands it to the application, which deletes it once it has ended; one
    // still running after `patience` is killed. At the program's exit it ends at once.
    void let_go(std::chrono::milliseconds patience);
};

}  // namespace yy
