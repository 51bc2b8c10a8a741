#pragma once
#include <QObject>
#include <optional>

#include "platform/installed_event_filter.h"

namespace yy {

// Whether the desktop composites windows, so that a window's translucent pixels show what lies
// behind it. On X11 a compositing manager owns the _NET_WM_CM_S<screen> selection; Windows and
// Wayland always composite; an offscreen or unknown platform does not.
bool desktop_composites();

// Tells when the desktop may have started or stopped compositing, so that what only looks right
// on a compositing desktop (the window shadows) can go and come back at once. On X11 it follows
// the owner of the _NET_WM_CM_S<screen> selections; elsewhere it never changes.
class CompositingWatch : public QObject {
    Q_OBJECT

  public:
    // The application's one watch, made on first use; user-interface thread only.
    static CompositingWatch& instance();

    bool composites() const { return composites_; }

  signals:
    void changed(bool composites);

  private:
    explicit CompositingWatch(QObject* parent);
    void recheck();

    bool composites_;
    std::optional<InstalledEventFilter> filter_;
};

}  // namespace yy
