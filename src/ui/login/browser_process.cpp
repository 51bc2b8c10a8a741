#include "ui/login/browser_process.h"

#include <QCoreApplication>
#include <QTimer>

namespace yy {

namespace {

// What the program's exit waits, at most, for a browser to end by itself before killing it.
constexpr int kExitMomentMs = 500;
// A killed process is reaped at once; this only bounds the wait should the system stall.
constexpr int kReapMs = 2000;

}  // namespace

BrowserProcess::~BrowserProcess() {
    if (state() == NotRunning) {
        return;
    }
    closeWriteChannel();
    if (!waitForFinished(kExitMomentMs)) {
        kill();
        waitForFinished(kReapMs);
    }
}

void BrowserProcess::let_go(std::chrono::milliseconds patience) {
    disconnect();
    if (state() == NotRunning || QCoreApplication::instance() == nullptr ||
        QCoreApplication::closingDown()) {
        delete this;
        return;
    }
    closeWriteChannel();
    setParent(QCoreApplication::instance());
    connect(this, &QProcess::finished, this, &QObject::deleteLater);
    QTimer::singleShot(patience, this, &QProcess::kill);
}

}  // namespace yy
