#pragma once
#include <string>
#include <string_view>

#include "store/config_store.h"

namespace yy {

// What a setting of Config.edb is to the command line.
struct SettingKind {
    bool known = false;
    bool push = false;          // kept in the push table
    bool site_address = false;  // kept in the site-address table; empty = the build's address
    bool web = false;           // kept in the web page's table
    FieldKind kind = FieldKind::text;
    int floor = 0;  // intervals: the least number of seconds

    bool secret() const { return kind == FieldKind::secret; }
};

SettingKind setting_kind(std::string_view field);

// What web.token may be set to: a new token, or none.
inline constexpr std::string_view kNewTokenWord = "new";
inline constexpr std::string_view kRevokeTokenWord = "off";

// Why `value` may not be stored in `field`, by the rules the window keeps (flags "真"/"假",
// the minimum intervals, no boss key equal to the quick-close key, ...); empty when it may.
std::string refusal(const ConfigStore& store, std::string_view field, std::string_view value);

}  // namespace yy
