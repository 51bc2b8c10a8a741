#pragma once
#include <QWidget>
#include <memory>

#include "ui/theme/theme_id.h"

namespace yy::screenshots {

// The monitoring page while a few sources run, some of them unhealthy: their marks show.
std::unique_ptr<QWidget> monitor_page_with_health(ThemeId theme);

// The 来源状态 window over the same sources.
std::unique_ptr<QWidget> source_status_window(ThemeId theme);

}  // namespace yy::screenshots
