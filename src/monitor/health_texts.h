#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/journal_sink.h"
#include "core/source.h"
#include "source_health.h"

namespace yy {

inline constexpr const char* kHealthJournalType = "来源状态";

std::string_view health_state_text(HealthState state);

// "HTTP 404", or the transport error in words.
std::string outcome_text(const FetchOutcome& outcome);

struct HealthFigure {
    std::string label;
    std::string value;
};

// The figures of a running source in the order the tooltip and the status view show them.
std::vector<HealthFigure> health_figure_list(const HealthFigures& figures);

// The figures as lines "label：value", one per line.
std::string health_figure_text(const HealthFigures& figures);

// Why the source is in its state now, e.g. "活动线报连续3次抓取失败（HTTP 404），来源异常".
std::string health_reason(const Source& source, const HealthFigures& figures);

// The one record of a change into or out of an unhealthy state; never holds a secret.
JournalEntry health_journal_entry(const Source& source, const HealthFigures& figures,
                                  std::string time_text);

}  // namespace yy
