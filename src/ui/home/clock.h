#pragma once
#include <QObject>
#include <QTimer>
#include <functional>

#include "core/time_scale.h"

class QLabel;

namespace yy {

// 时钟_当前系统时间: writes the current local date and time into the clock label every second.
class Clock : public QObject {
    Q_OBJECT

  public:
    static constexpr int kPeriodMs = 1000;

    // `now` gives the local date and time; tests hand in their own.
    explicit Clock(QLabel* label, std::function<LocalDateTime()> now = local_now);

    void tick();

  private:
    QLabel* label_;
    std::function<LocalDateTime()> now_;
    QTimer timer_;
};

}  // namespace yy
