#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/source.h"
#include "web/transport_error.h"

namespace yy {

// healthy also covers a run that has not fetched yet.
enum class HealthState { healthy, failing, empty, logged_out };

// How one fetch of a list page went.
struct FetchOutcome {
    int status = 0;  // 0 when there was no answer
    TransportError error = TransportError::none;
    std::size_t page_bytes = 0;

    // No answer, or an answer that is not a page (404, 500, ...).
    bool failed() const { return error != TransportError::none || status < 200 || status > 299; }
};

// What a running source's health view shows. Times are run-log time texts; empty until the
// event first happened in this run.
struct HealthFigures {
    HealthState state = HealthState::healthy;
    std::string last_fetch_time;
    FetchOutcome outcome;
    std::size_t posts_found = 0;
    int failed_passes = 0;  // in a row
    int empty_passes = 0;   // in a row: a page, but no post on it
    std::string last_new_post_time;
};

struct HealthChange {
    HealthState from;
    HealthState to;
};

// The health of one run of a source, fed once per pass. A state holds until a pass proves
// another: a page with posts makes the source healthy again, so a site that fails and then
// sends empty pages is never called healthy in between.
class SourceHealth {
  public:
    static constexpr int kPassesInARow = 3;

    // Records one pass; `login_form` tells that a forum board got the forum's login form instead
    // of its list. Returns the change of state the pass made, if any.
    std::optional<HealthChange> record_pass(const FetchOutcome& outcome, std::size_t posts,
                                            bool login_form, std::string time_text);
    void record_new_post(std::string time_text);

    const HealthFigures& figures() const { return figures_; }

  private:
    HealthState state_after_pass(bool login_form) const;

    HealthFigures figures_;
};

// A forum board's page without the list but with the forum's login form: the member's login
// has ended.
bool shows_login_form(const Source& source, std::string_view body, std::size_t posts);

}  // namespace yy
