#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "config_layout.h"
#include "name_value_table.h"

namespace yy {

// The web page's settings live in a table of their own inside Config.edb (so encrypted with
// it): one row per setting. A file without the table reads as "web page off".
inline constexpr std::string_view kWebTable = "网页访问";

inline constexpr std::string_view kWebOnField = "web.on";
inline constexpr std::string_view kWebAddressField = "web.address";
// Holds a salted slow hash of the password (password_hash.h), never the password.
inline constexpr std::string_view kWebPasswordField = "web.password";
// Further host names the page may be reached by (a reverse proxy's), separated by commas.
inline constexpr std::string_view kWebHostsField = "web.hosts";
// "真": a reverse proxy on this machine forwards to the page, so the X-Forwarded-For and
// X-Forwarded-Proto a loopback peer sends are believed.
inline constexpr std::string_view kWebProxyField = "web.proxy";
// Holds a hash of the scripts' API token, never the token.
inline constexpr std::string_view kWebTokenField = "web.token";

inline constexpr std::string_view kDefaultWebAddress = "127.0.0.1:8866";

struct WebField {
    std::string_view name;
    FieldKind kind;  // flag, text or secret
    std::string_view default_value;
};

const std::vector<WebField>& web_fields();
const WebField* find_web_field(std::string_view name);

// The value the rows hold for a web setting, or its default.
std::string web_value(const NameValues& rows, std::string_view name);

}  // namespace yy
