#include "toast_countdown.h"

namespace yy {

ToastTick ToastCountdown::tick(bool mouse_over) {
    if (stay_ == 0 || mouse_over) {
        return ToastTick::kNone;
    }
    ++ticks_;
    if (ticks_ >= stay_ * 10) {
        return ToastTick::kClose;
    }
    if (ticks_ % 10 != 0) {
        return ToastTick::kNone;
    }
    seconds_left_ = static_cast<int>(stay_ - ticks_ / 10);
    return ToastTick::kRecaption;
}

}  // namespace yy
