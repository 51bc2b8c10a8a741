#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/alert_ports.h"

namespace yy {

// What one push says: one post, a list of posts, or a notice that is no post.
struct PushMessage {
    std::string title;  // a heading: "【活动线报】" + the post's title, or how many posts
    std::vector<PushPost> posts;
    std::string text;    // the notice's text when there are no posts
    std::string source;  // the notice's source
};

// More posts than this in one pass of one source go out as one push listing them all.
inline constexpr std::size_t kPushBurst = 3;

// The pushes for the new posts of one pass.
std::vector<PushMessage> pass_pushes(const std::vector<PushPost>& posts);

PushMessage notice_push(const SourceNotice& notice);

// A link that a phone may be asked to open: http or https, no blank or control character.
bool openable_link(std::string_view link);
// The link of a push that tells of exactly one post with an openable link, else "".
std::string single_link(const PushMessage& message);

// A push title is cut to this many characters where a service names no shorter limit.
inline constexpr std::size_t kPushTitleChars = 100;

// The text cut to at most `max_chars` characters (UTF-8 code points, never split).
std::string cut_chars(std::string_view text, std::size_t max_chars);

// Bodies in the forms the channels take, each at most `max_bytes` bytes: whole posts are
// left out from the end rather than cut, and a last line tells how many were left out.
std::string plain_body(const PushMessage& message, std::size_t max_bytes);
std::string markdown_body(const PushMessage& message, std::size_t max_bytes);
std::string html_body(const PushMessage& message, std::size_t max_bytes);

}  // namespace yy
