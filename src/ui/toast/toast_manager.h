#pragma once
#include <QObject>
#include <QPointer>
#include <map>
#include <mutex>
#include <vector>

#include "alerts/toast_table.h"
#include "core/alert_ports.h"

namespace yy {

class ToastWindow;

// Raises the popup toasts. The windows live on the user-interface thread, the thread of this
// object: `raise` only records the toast and posts its creation there.
class ToastManager : public QObject, public ToastPresenter {
    Q_OBJECT

  public:
    explicit ToastManager(QObject* parent = nullptr);
    ~ToastManager() override;

    // Any thread. Returns at once without waiting for the toast; two raises are at least
    // 10 ms apart. Does nothing while toasts are suppressed.
    void raise(const ToastRequest& request) override;

    // User-interface thread. Closes every open toast, then suppresses new ones until resume().
    void close_all();
    void resume();

    const ToastTable& table() const { return table_; }
    // The toasts shown and not yet closed, oldest first.
    std::vector<ToastWindow*> open_toasts() const;

  private:
    void show_toast(std::size_t index);

    ToastTable table_;
    std::mutex raise_mutex_;
    std::map<std::size_t, QPointer<ToastWindow>> windows_;  // user-interface thread only
};

}  // namespace yy
