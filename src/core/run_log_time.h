#pragma once
#include <string>

#include "time_scale.h"

namespace yy {

// "2020年10月4日17时44分50秒": trailing zero parts of the time of day left out, no leading zeros.
std::string run_log_time_text(const LocalDateTime& t);
std::string run_log_time_now();

}  // namespace yy
