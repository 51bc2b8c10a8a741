#pragma once
#include <QPointer>

#include "ui/tools/run_log_window.h"

namespace yy {

// Owns the one run-log window: the main window's two run-log buttons open it, the theme toggle
// closes it.
class RunLogOpener {
  public:
    explicit RunLogOpener(JournalStore& journal) : journal_(journal) {}

    // Opens a new window filled from the journal in the theme, or brings the open one to the
    // front.
    void open(QWidget* owner, ThemeId theme);
    // Hides and destroys the window if it exists.
    void close();
    RunLogWindow* window() const { return window_; }

  private:
    JournalStore& journal_;
    QPointer<RunLogWindow> window_;
};

}  // namespace yy
