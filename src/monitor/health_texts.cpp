#include "health_texts.h"

#include <array>

namespace yy {
namespace {

constexpr std::array<std::string_view, 4> kStateTexts = {"正常", "抓取失败", "没有帖子",
                                                         "已退出登录"};

std::string or_none(const std::string& text) {
    return text.empty() ? "无" : text;
}

}  // namespace

std::string_view health_state_text(HealthState state) {
    return kStateTexts[static_cast<std::size_t>(state)];
}

std::string outcome_text(const FetchOutcome& outcome) {
    if (outcome.error != TransportError::none) {
        return std::string(transport_error_text(outcome.error));
    }
    return "HTTP " + std::to_string(outcome.status);
}

std::vector<HealthFigure> health_figure_list(const HealthFigures& figures) {
    const bool fetched = !figures.last_fetch_time.empty();
    return {
        {"状态", std::string(health_state_text(figures.state))},
        {"最近抓取", fetched ? figures.last_fetch_time : "尚未抓取"},
        {"结果", fetched ? outcome_text(figures.outcome) : "无"},
        {"页面大小", std::to_string(figures.outcome.page_bytes) + " 字节"},
        {"帖子数", std::to_string(figures.posts_found)},
        {"连续失败", std::to_string(figures.failed_passes) + " 次"},
        {"连续空页", std::to_string(figures.empty_passes) + " 次"},
        {"最近新帖", or_none(figures.last_new_post_time)},
    };
}

std::string health_figure_text(const HealthFigures& figures) {
    std::string text;
    for (const HealthFigure& figure : health_figure_list(figures)) {
        text.append(text.empty() ? "" : "\n").append(figure.label + "：" + figure.value);
    }
    return text;
}

std::string health_reason(const Source& source, const HealthFigures& figures) {
    const std::string in_a_row = std::to_string(SourceHealth::kPassesInARow);
    switch (figures.state) {
        case HealthState::failing:
            return source.name + "连续" + in_a_row + "次抓取失败（" +
                   outcome_text(figures.outcome) + "），来源异常";
        case HealthState::empty:
            return source.name + "连续" + in_a_row +
                   "次取到页面却没有帖子，网站的页面结构可能已改变";
        case HealthState::logged_out:
            return source.name + "返回了论坛的登录页，赚客吧账号已退出登录";
        case HealthState::healthy:
            break;
    }
    return source.name + "恢复正常（" + outcome_text(figures.outcome) + "，" +
           std::to_string(figures.posts_found) + "个帖子）";
}

JournalEntry health_journal_entry(const Source& source, const HealthFigures& figures,
                                  std::string time_text) {
    return JournalEntry{
        .record = health_reason(source, figures),
        .type = kHealthJournalType,
        .time = std::move(time_text),
        .remark = source.journal_remark,
    };
}

}  // namespace yy
