#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app_settings.h"
#include "name_value_table.h"
#include "sqlite_db.h"

namespace yy {

// The push settings live in a table of their own inside Config.edb (so encrypted with it),
// beside the fixed settings table: one row per setting, its name and its text. A file written
// before the table existed simply has no rows, and every push setting reads as its default.
inline constexpr std::string_view kPushTable = "推送设置";

using PushValues = NameValues;

// The rows of the table; empty when the file has none or no table.
PushValues read_push_values(Database& db);
// Creates the table when missing and stores every value (replacing a row of the same name).
// Run inside the caller's transaction.
bool write_push_values(Database& db, const PushValues& values);

// "a推送提醒" ... "m推送提醒", "sbg推送提醒".
std::string push_alert_field(SourceId id);
// The switch of the health alerts (mail and push when a source turns unhealthy or well again).
inline constexpr std::string_view kHealthAlertField = "来源异常提醒";
// The switch of merging the same deal met on several sources; "真" when the table lacks it.
inline constexpr std::string_view kMergeSameDealsField = "合并相同线报";
// The desktop limits the user has been told of at a start (desktop_limits.h), as their codes;
// the start tells of those not among them. A file without the row has told of none.
inline constexpr std::string_view kDesktopLimitsSeenField = "桌面限制已读";
// The "真"/"假" rows of the table that belong to no channel: the per-source choices, the
// health-alert switch and the merging switch.
std::vector<std::string> push_choice_fields();
// What a choice reads when the table does not hold it: "真" for merging, else "假".
std::string_view choice_default(std::string_view name);
// Whether the name is a setting of the push table (a channel field or a choice).
bool is_push_setting(std::string_view name);

// The push part of the settings as rows, and back (a name the settings do not know is kept in
// the table but ignored here).
PushValues push_values_of(const AppSettings& settings);
void apply_push_values(const PushValues& values, AppSettings& settings);

}  // namespace yy
