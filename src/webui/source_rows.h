#pragma once
#include <functional>
#include <string>
#include <vector>

#include "monitor/health_board.h"
#include "store/app_settings.h"
#include "webui/monitor_port.h"

namespace yy {

// Every source of the settings, built-in then custom, with its figures from the health board
// while `running` says it runs.
std::vector<SourceRow> source_rows(const AppSettings& settings, const HealthBoard& health,
                                   const std::function<bool(const std::string& name)>& running);

}  // namespace yy
