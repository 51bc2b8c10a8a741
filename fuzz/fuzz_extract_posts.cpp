// extract_posts of every source over arbitrary page bytes: the first byte picks the source.
#include "core/gbk.h"
#include "fuzz_input.h"
#include "monitor/catalog.h"
#include "monitor/extract_posts.h"
#include "web/regex_matcher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const yy::SourceId id = yy::kAllSources[data[0] % yy::kSourceCount];
    static yy::RegexMatcher matcher;
    const auto body = yy::fuzz::bytes_of(data + 1, size - 1);
    for (const yy::PostMatch& match : yy::extract_posts(yy::catalog_entry(id), body, matcher)) {
        if (!yy::is_valid_utf8(match.post.title) || !yy::is_valid_utf8(match.post.link) ||
            match.match > match.matches_in_section) {
            yy::fuzz::broken_promise();
        }
    }
    return 0;
}
