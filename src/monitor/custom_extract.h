#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/post.h"
#include "monitor/custom_source.h"
#include "web/page_charset.h"

namespace yy {

class RegexMatcher;

// What one read of a custom source's page gave.
struct CustomExtraction {
    std::vector<Post> posts;  // title, link and time, in page order
    PageCharset charset;
    std::string reason;      // why there are no posts, in the user's words; empty when there are
    bool limit_hit = false;  // the pattern or an XPath gave up before the end of the page
};

// The posts of the page: decoded by the source's charset (自动: `content_type`, the answer's
// Content-Type header, then the page itself), read by the source's kind, links resolved against
// the source's address (only http and https links are kept), titles and times with character
// references decoded and white space collapsed. Posts without title or link are dropped. Never
// fails: a page that yields nothing gives no posts and a reason.
CustomExtraction extract_custom_posts(const CustomSource& source, std::string_view body,
                                      std::string_view content_type, RegexMatcher& matcher);

}  // namespace yy
