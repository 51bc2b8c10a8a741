/*
 * Serves a list page whose titles grow during a run and notes when the newest one first goes out,
 * so a benchmark can time a post from that moment. `add` runs on the caller's thread and `page` on
 * the server's, so both lock the shared titles.
 */
#include "changing_site.h"

#include <cstdlib>
#include <sstream>

#include "cli/config_command.h"
#include "support/list_pages.h"

namespace yy::bench {

double ms_between(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

void TitleTimes::saw(const std::string& title) {
    std::lock_guard lock(mutex_);
    times_.try_emplace(title, Clock::now());
}

std::optional<Clock::time_point> TitleTimes::at(const std::string& title) const {
    std::lock_guard lock(mutex_);
    const auto found = times_.find(title);
    return found == times_.end() ? std::nullopt : std::optional(found->second);
}

ChangingSite::ChangingSite() : server_([this](const std::string&) { return page(); }) {}

void ChangingSite::add(const std::string& title) {
    std::lock_guard lock(mutex_);
    titles_.insert(titles_.begin(), title);
}

std::vector<std::string> ChangingSite::titles() const {
    std::lock_guard lock(mutex_);
    return titles_;
}

// Only the front title is timed: of two titles added between requests, the earlier gets no served
// time. `titles_` starts with one entry and nothing removes any, so `front()` is valid.
std::string ChangingSite::page() {
    std::lock_guard lock(mutex_);
    served_.saw(titles_.front());
    return yy::test::h_list_page(titles_);
}

void set_config(const std::filesystem::path& dir, const std::string& field,
                const std::string& value) {
    std::ostringstream out, err;
    if (yy::run_config_command({"set", field, value, "--dir", dir.string()}, "/", out, err) != 0) {
        std::abort();
    }
}

}  // namespace yy::bench
