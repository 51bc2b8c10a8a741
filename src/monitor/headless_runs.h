#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "source_starts.h"
#include "store/app_settings.h"

namespace yy {

class SettingsModel;

// Which sources the headless runner keeps running. Each apply() takes the settings as read
// afresh from Config.edb: the settings model gets them (running workers read theirs at each
// pass), and only sources whose start changed are started, stopped or restarted (ticked or
// unticked in 自启设置, another address, another custom definition), so the others keep their
// seen posts and alert none of them again.
class HeadlessRuns {
  public:
    // `check_login` asks the forum whether a stored login still holds and gives the cookie to
    // read with ("" when none); `say` tells of a problem: who, why.
    HeadlessRuns(SettingsModel& settings, SourceStarts& starts,
                 std::function<std::string(const std::string& stored)> check_login,
                 std::function<void(std::string_view who, std::string_view reason)> say);

    // `stored_cookie` is the login as Config.edb holds it; the forum is asked only while a
    // forum board is ticked, and again only when the stored login changed.
    void apply(AppSettings loaded, const std::string& stored_cookie);

    // Whether anything runs at all.
    bool any_running() const;

    // A start or stop asked for by name (from the web page), which holds whatever 自启设置 says
    // until the next one of that source. "" when done, else why not.
    std::string start_by_hand(const std::string& name);
    std::string stop_by_hand(const std::string& name);

  private:
    std::string forum_cookie(const AppSettings& loaded, const std::string& stored_cookie);
    bool may_start(SourceId id, const AppSettings& loaded);
    void apply_sites(const AppSettings& before, const AppSettings& loaded);
    void apply_custom(const AppSettings& before, const AppSettings& loaded);

    SettingsModel& settings_;
    SourceStarts& starts_;
    std::function<std::string(const std::string&)> check_login_;
    std::function<void(std::string_view who, std::string_view reason)> say_;
    bool wanted(const std::string& name, bool ticked) const;

    std::optional<std::string> checked_stored_;  // the stored login last asked about
    std::string cookie_;
    std::map<std::string, bool, std::less<>> by_hand_;  // name → started (true) or stopped
};

}  // namespace yy
