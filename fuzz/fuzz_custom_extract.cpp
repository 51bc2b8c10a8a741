// extract_custom_posts over arbitrary page bytes: the first byte picks the kind and the charset.
// Every post has a title, a web address as its link and UTF-8 text; no posts come with a reason.
#include <array>

#include "core/gbk.h"
#include "fuzz_input.h"
#include "monitor/custom_extract.h"
#include "web/regex_matcher.h"
#include "web/url_resolve.h"

namespace {

yy::CustomSource source_of(std::uint8_t choice) {
    yy::CustomSource source;
    source.name = "fuzz";
    source.url = "https://bbs.example/forum/list.html";
    source.recipe.kind = static_cast<yy::CustomKind>(choice % 3);
    constexpr std::array<const char*, 8> kCharsets = {
        "auto", "utf-8", "gbk", "big5", "shift_jis", "windows-1252", "utf-16le", "iso-2022-jp"};
    source.charset = kCharsets[choice / 3 % kCharsets.size()];
    source.recipe.start_marker = "<table";
    source.recipe.end_marker = "</table>";
    source.recipe.pattern = R"re(<a href="([^"]*)"[^>]*>(.*?)</a>(?:\s*<em>(.*?)</em>)?)re";
    source.recipe.title_group = 2;
    source.recipe.link_group = 1;
    source.recipe.time_group = 3;
    source.recipe.item_xpath = "//tr";
    source.recipe.title_xpath = ".//a";
    source.recipe.link_xpath = ".//a/@href";
    source.recipe.time_xpath = ".//em";
    return source;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    static yy::RegexMatcher matcher;
    const yy::CustomExtraction result = yy::extract_custom_posts(
        source_of(data[0]), yy::fuzz::bytes_of(data + 1, size - 1), "", matcher);
    for (const yy::Post& post : result.posts) {
        if (post.title.empty() || !yy::is_web_address(post.link) ||
            !yy::is_valid_utf8(post.title) || !yy::is_valid_utf8(post.link) ||
            !yy::is_valid_utf8(post.time)) {
            yy::fuzz::broken_promise();
        }
    }
    if (result.posts.empty() && result.reason.empty()) {
        yy::fuzz::broken_promise();
    }
    return 0;
}
