#pragma once
#include <QTimer>
#include <QWidget>
#include <string>

#include "alerts/toast_countdown.h"
#include "core/alert_ports.h"

namespace yy {

// One popup toast at the bottom right of the primary screen: the post, its time and a
// "点击查看" strip, with a countdown in the title bar that stands still while the mouse rests on
// the toast. Always on top, never takes the focus, deletes itself when closed.
class ToastWindow : public QWidget {
    Q_OBJECT

  public:
    static constexpr QSize kOuterSize{300, 200};

    explicit ToastWindow(const ToastRequest& request);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void build_body(const ToastRequest& request);
    void fit_outer_size();
    QMargins frame_margins();
    void tick();
    bool mouse_over() const;
    void open_link();

    std::string title_;
    QString link_;
    ToastCountdown countdown_;
    QPoint place_;
    QMargins seen_margins_;
    QTimer timer_;
};

}  // namespace yy
