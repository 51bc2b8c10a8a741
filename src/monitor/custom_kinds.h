#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "monitor/custom_source.h"
#include "web/decode_page.h"

namespace yy {

class RegexMatcher;

// A post as one kind read it, before links are resolved and texts tidied.
struct RawPost {
    std::string title;
    std::string link;
    std::string time;
    std::string base = {};  // the address the link resolves against, when not the page's base
};

struct RawPosts {
    std::vector<RawPost> posts;
    std::size_t incomplete = 0;  // found without a title or a link, so not kept
    std::size_t kept_bytes = 0;  // of the texts of `posts`
    std::string reason;          // why there are none, in the user's words
    bool limit_hit = false;      // the pattern or an XPath gave up before the end of the page
    // The texts are markup as it stands in the page, character references and all.
    bool markup_text = false;

    // Keeps the post, or only counts it when it lacks a title or a link. False, with limit_hit
    // set, when the posts kept already fill a page's share: the kind stops reading there, so
    // that no definition can make one page fill memory, however many matches it finds.
    bool keep(RawPost post);
};

// A page's share: far beyond any list page, small enough for the 试抓取 table.
inline constexpr std::size_t kMaxPostsPerPage = 10'000;
inline constexpr std::size_t kMaxPostBytesPerPage = 16u << 20;

RawPosts read_regex_kind(const CustomRecipe& recipe, const PageText& page, RegexMatcher& matcher);
RawPosts read_xpath_kind(const CustomRecipe& recipe, const PageText& page);
// RSS 0.9x, 1.0 or 2.0, Atom 0.3 or 1.0, or JSON Feed 1.0 or 1.1, whichever the document is;
// links take the xml:base around them, resolved against the page's address.
RawPosts read_feed(const PageText& page, std::string_view page_url);

// Texts of the reasons, also for the window's tests.
inline constexpr const char* kReasonEmptyPage = "页面为空";
inline constexpr const char* kReasonNoStartMarker = "起始标记未在页面中找到";
inline constexpr const char* kReasonNoEndMarker = "结束标记未在页面中找到";
inline constexpr const char* kReasonBadPattern = "正则表达式有误";
inline constexpr const char* kReasonNoMatch = "正则未匹配";
inline constexpr const char* kReasonMatchLimit = "正则回溯超出限制，未取到帖子";
inline constexpr const char* kReasonBadXPath = "XPath 有误";
inline constexpr const char* kReasonNoElement = "XPath 未选中任何元素";
inline constexpr const char* kReasonXPathLimit = "XPath 运算超出限制，未取到帖子";
inline constexpr const char* kReasonTooManyNodes = "页面节点超过 5 万个，未运算 XPath";
inline constexpr const char* kReasonNotFeed = "不是RSS/Atom/JSON Feed";
inline constexpr const char* kReasonNoItems = "订阅源里没有条目";

}  // namespace yy
