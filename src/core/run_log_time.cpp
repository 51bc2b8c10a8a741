#include "run_log_time.h"

namespace yy {

std::string run_log_time_text(const LocalDateTime& t) {
    using std::to_string;
    std::string text =
        to_string(t.year) + "年" + to_string(t.month) + "月" + to_string(t.day) + "日";
    if (t.second != 0) {
        text += to_string(t.hour) + "时" + to_string(t.minute) + "分" + to_string(t.second) + "秒";
    } else if (t.minute != 0) {
        text += to_string(t.hour) + "时" + to_string(t.minute) + "分";
    } else if (t.hour != 0) {
        text += to_string(t.hour) + "时";
    }
    return text;
}

std::string run_log_time_now() {
    return run_log_time_text(local_now());
}

}  // namespace yy
