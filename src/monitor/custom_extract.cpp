#include "monitor/custom_extract.h"

#include "core/text_rules.h"

#include "monitor/custom_kinds.h"
#include "monitor/feed_time.h"
#include "monitor/html_base.h"
#include "monitor/html_text.h"
#include "web/decode_page.h"
#include "web/url_resolve.h"

namespace yy {

namespace {

PageCharset page_charset(const std::string& setting, std::string_view body,
                         std::string_view content_type) {
    // "auto" names no encoding; any other setting is a label the definition's checks let through.
    if (const TextEncoding* fixed = encoding_for_label(setting)) {
        return {*fixed, CharsetClue::fixed};
    }
    return detect_charset(body, content_type);
}

RawPosts read_kind(const CustomSource& source, const PageText& page, RegexMatcher& matcher) {
    switch (source.recipe.kind) {
        case CustomKind::regex:
            return read_regex_kind(source.recipe, page, matcher);
        case CustomKind::xpath:
            return read_xpath_kind(source.recipe, page);
        case CustomKind::feed:
            break;
    }
    return read_feed(page, source.url);
}

// References are decoded before white space is collapsed, so blanks written as references
// ("&#32;&#32;") collapse too.
std::string tidy_text(const std::string& text, bool markup) {
    return collapse_white_space(markup ? decode_html_entities(text) : text);
}

// A link may hold a blank or a tab inside; a request line may not.
std::string escaped_blanks(std::string_view link) {
    std::string out;
    out.reserve(link.size());
    for (const char c : link) {
        const auto byte = static_cast<unsigned char>(c);
        // The unsigned byte matters: with a signed char, UTF-8 bytes from 0x80 up would be
        // negative and pass as control characters. A tab (0x09) becomes "%09".
        if (byte <= 0x20 || byte == 0x7F) {
            constexpr std::string_view kHex = "0123456789ABCDEF";
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

// The post as it is shown and compared, or nothing when it lacks a title or a web link.
std::optional<Post> tidy_post(const RawPost& raw, bool markup, std::string_view page_base) {
    Post post;
    post.title = tidy_text(raw.title, markup);
    post.time = tidy_text(raw.time, markup);
    const std::string link =
        escaped_blanks(written_url(markup ? decode_html_entities(raw.link) : raw.link));
    post.link =
        link.empty() ? std::string() : resolve_url(raw.base.empty() ? page_base : raw.base, link);
    if (post.title.empty() || !is_web_address(post.link)) {
        return std::nullopt;
    }
    return post;
}

std::string no_complete_post_reason(std::size_t found) {
    return "找到 " + std::to_string(found) + " 条，但都缺少标题或链接";
}

}  // namespace

bool RawPosts::keep(RawPost post) {
    // True although nothing was kept: an incomplete post must not stop the reader, and it uses up
    // none of the page's share.
    if (post.title.empty() || post.link.empty()) {
        ++incomplete;
        return true;
    }
    // Tested before adding, so the last post kept may take kept_bytes past its bound. A page of
    // exactly 10,000 posts does not set limit_hit; the next complete one does.
    if (posts.size() >= kMaxPostsPerPage || kept_bytes >= kMaxPostBytesPerPage) {
        limit_hit = true;
        return false;
    }
    kept_bytes += post.title.size() + post.link.size() + post.time.size();
    posts.push_back(std::move(post));
    return true;
}

CustomExtraction extract_custom_posts(const CustomSource& source, std::string_view body,
                                      std::string_view content_type, RegexMatcher& matcher) {
    CustomExtraction result;
    result.charset = page_charset(source.charset, body, content_type);
    if (body.empty()) {
        result.reason = kReasonEmptyPage;
        return result;
    }
    const PageText page = decode_page(body, result.charset.encoding);
    const RawPosts raw = read_kind(source, page, matcher);
    // A feed's links take their xml:base, which the feed reader gives each post.
    const std::string page_base = source.recipe.kind == CustomKind::feed
                                      ? source.url
                                      : html_page_base(source.url, page.text());
    result.limit_hit = raw.limit_hit;
    result.reason = raw.reason;
    result.posts.reserve(raw.posts.size());
    for (const RawPost& post : raw.posts) {
        if (auto tidy = tidy_post(post, raw.markup_text, page_base)) {
            if (source.recipe.kind == CustomKind::feed) {
                tidy->time = feed_time_text(tidy->time);
            }
            result.posts.push_back(std::move(*tidy));
        }
    }
    if (result.posts.empty() && result.reason.empty()) {
        result.reason = no_complete_post_reason(raw.posts.size() + raw.incomplete);
    }
    return result;
}

}  // namespace yy
