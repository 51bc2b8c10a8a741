#include "ui/home/clock.h"

#include <QLabel>

#include "service/home_bar_text.h"
#include "ui/widgets/qt_text.h"

namespace yy {

Clock::Clock(QLabel* label, std::function<LocalDateTime()> now)
    : QObject(label), label_(label), now_(std::move(now)) {
    timer_.setObjectName(QStringLiteral("时钟_当前系统时间"));
    connect(&timer_, &QTimer::timeout, this, &Clock::tick);
    timer_.start(kPeriodMs);
}

void Clock::tick() {
    label_->setText(qtext(clock_text(now_())));
}

}  // namespace yy
