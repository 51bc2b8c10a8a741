#pragma once
#include <QObject>
#include <QTimer>

class QCheckBox;
class QWidget;

namespace yy {

// The 窗口置顶 and 贴边隐藏 options of the settings page acting on the main window: a checked
// 窗口置顶 keeps it above all other windows, a checked 贴边隐藏 runs the edge-hide timer
// ("时钟_贴边隐藏", every 100 ms). Both follow their box whether the user clicks it or the
// configuration load sets it.
class WindowOptions : public QObject {
    Q_OBJECT

  public:
    static constexpr int kEdgeHidePeriodMs = 100;

    WindowOptions(QWidget* window, QCheckBox* always_on_top, QCheckBox* edge_hide);

    bool edge_hide_running() const { return timer_.isActive(); }
    // One step of edge hiding with the primary screen and the pointer.
    void edge_hide_tick();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void set_always_on_top(bool on);
    void set_edge_hide(bool on);

    QWidget* window_;
    QTimer timer_;
};

}  // namespace yy
