#pragma once

namespace yy {

enum class ToastTick {
    kNone,       // nothing to show
    kRecaption,  // a counted second passed: show seconds_left()
    kClose,
};

// The countdown of one toast in counted 100-ms ticks, not wall-clock time, so time spent
// handling messages lengthens it slightly. A stay of 0 never closes; a negative stay closes
// at the first tick without the mouse over the toast.
class ToastCountdown {
  public:
    static constexpr int kTickMilliseconds = 100;

    explicit ToastCountdown(int stay_seconds) : stay_(stay_seconds), seconds_left_(stay_seconds) {}

    // One tick; while the mouse rests on the toast the count stands still.
    ToastTick tick(bool mouse_over);
    int seconds_left() const { return seconds_left_; }

  private:
    long long stay_;
    long long ticks_ = 0;
    int seconds_left_;
};

}  // namespace yy
