/*
 * Puts a fixed Chinese label in front of the run-log time or the page's announcement.
 */
#include "service/home_bar_text.h"

#include "core/run_log_time.h"
#include "service/version_page.h"

namespace yy {

std::string clock_text(const LocalDateTime& now) {
    return "当前系统时间：" + run_log_time_text(now);
}

std::string announcement_text(std::string_view page) {
    return "在线公告：" + page_announcement(page);
}

}  // namespace yy
