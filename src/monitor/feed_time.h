#pragma once
#include <string>
#include <string_view>

namespace yy {

// A feed item's time as the built-in sites show theirs, "2024-05-20 18:20" (or the date alone
// when the feed gives only a date), in local time. Read: RFC 822/1123 ("Mon, 20 May 2024
// 10:20:00 GMT", zones as numbers or names), RFC 3339 ("2024-05-20T10:20:00.5+08:00"), and the
// forms Chinese feeds write ("2024年5月20日 10:20", "2024/05/20 10:20:30", "2024-05-20 10时20分",
// Java's "Mon May 20 10:20:00 CST 2024");
// a time without a zone is taken as local time already. A text that reads as none of them is
// given back as it stands.
std::string feed_time_text(std::string_view raw);

}  // namespace yy
