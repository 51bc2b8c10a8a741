#include "source_health.h"

namespace yy {

std::optional<HealthChange> SourceHealth::record_pass(const FetchOutcome& outcome,
                                                      std::size_t posts, bool login_form,
                                                      std::string time_text) {
    figures_.last_fetch_time = std::move(time_text);
    figures_.outcome = outcome;
    figures_.posts_found = outcome.failed() ? 0 : posts;
    figures_.failed_passes = outcome.failed() ? figures_.failed_passes + 1 : 0;
    figures_.empty_passes = !outcome.failed() && posts == 0 ? figures_.empty_passes + 1 : 0;
    const HealthState before = figures_.state;
    figures_.state = state_after_pass(login_form);
    if (figures_.state == before) {
        return std::nullopt;
    }
    return HealthChange{before, figures_.state};
}

void SourceHealth::record_new_post(std::string time_text) {
    figures_.last_new_post_time = std::move(time_text);
}

HealthState SourceHealth::state_after_pass(bool login_form) const {
    if (login_form) {
        return HealthState::logged_out;
    }
    if (figures_.failed_passes >= kPassesInARow) {
        return HealthState::failing;
    }
    if (figures_.empty_passes >= kPassesInARow) {
        return HealthState::empty;
    }
    if (figures_.posts_found > 0) {
        return HealthState::healthy;
    }
    return figures_.state;
}

bool shows_login_form(const Source& source, std::string_view body, std::size_t posts) {
    // The forum's login form always posts a field of this name, whatever its layout.
    return is_forum_board(source.id) && posts == 0 &&
           body.find("loginsubmit") != std::string_view::npos;
}

}  // namespace yy
