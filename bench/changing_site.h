#pragma once
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "bench_http.h"

namespace yy::bench {

using Clock = std::chrono::steady_clock;

double ms_between(Clock::time_point from, Clock::time_point to);

// The first moment each title was seen somewhere: served, printed, pushed, streamed.
class TitleTimes {
  public:
    void saw(const std::string& title);
    std::optional<Clock::time_point> at(const std::string& title) const;

  private:
    mutable std::mutex mutex_;
    std::map<std::string, Clock::time_point> times_;
};

// 活动资讯网's list page on a local site; titles added come first, and the moment a page holding
// one is first served is kept.
class ChangingSite {
  public:
    ChangingSite();

    void add(const std::string& title);
    const TitleTimes& served() const { return served_; }
    // Every title on the page, newest first.
    std::vector<std::string> titles() const;
    std::string base_url() const { return server_.base_url(); }

    static constexpr const char* kFirstTitle = "旧帖";

  private:
    std::string page();

    mutable std::mutex mutex_;
    std::vector<std::string> titles_{kFirstTitle};
    TitleTimes served_;
    BenchHttpServer server_;
};

// `yingyan config set FIELD VALUE --dir DIR`, run in this process; aborts on a refusal.
void set_config(const std::filesystem::path& dir, const std::string& field,
                const std::string& value);

}  // namespace yy::bench
