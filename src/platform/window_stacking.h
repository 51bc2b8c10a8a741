#pragma once
#include <QObject>
#include <optional>

#include "platform/installed_event_filter.h"

class QWindow;

namespace yy {

// Puts `window`, one the window manager leaves alone (a shadow), right below the top-level
// window that holds `target`: the manager's frame around it where there is one. Asks nothing of
// the server when it lies there already. Only on X11; elsewhere the windows stay as they are.
void stack_below(const QWindow& window, const QWindow& target);

// Tells when the window manager may have restacked, shown or hidden the screen's windows: on
// X11 when a window of the root is moved, restacked, mapped or unmapped. Windows the manager
// leaves alone follow their targets then, also where the manager raised a target's owner over
// them or hid a target's frame without a word to the target. Elsewhere it never tells.
class StackingWatch : public QObject {
    Q_OBJECT

  public:
    // The application's one watch, made on first use; user-interface thread only.
    static StackingWatch& instance();

  signals:
    void restacked();

  private:
    explicit StackingWatch(QObject* parent);

    std::optional<InstalledEventFilter> filter_;
    bool pending_ = false;
};

}  // namespace yy
