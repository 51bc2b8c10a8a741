#include "ui/tools/run_log_opener.h"

namespace yy {

void RunLogOpener::open(QWidget* owner, ThemeId theme) {
    if (window_ == nullptr) {
        window_ = new RunLogWindow(journal_, theme, owner);
        window_->setAttribute(Qt::WA_DeleteOnClose);
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void RunLogOpener::close() {
    if (window_ != nullptr) {
        window_->hide();
        delete window_;
    }
}

}  // namespace yy
