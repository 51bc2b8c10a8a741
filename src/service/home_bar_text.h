#pragma once
#include <string>
#include <string_view>

#include "core/time_scale.h"

namespace yy {

// The two texts of the home page's bottom bar.

// "当前系统时间：" and the run-log time text of `now`.
std::string clock_text(const LocalDateTime& now);

// "在线公告：" and the announcement of the version page; the prefix alone for an empty page.
std::string announcement_text(std::string_view page);

}  // namespace yy
