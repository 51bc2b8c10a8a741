// RegexMatcher with each catalog pattern over arbitrary subjects: the first byte picks the
// pattern; matches, groups and the replacement stay inside the subject.
#include "fuzz_input.h"
#include "monitor/catalog.h"
#include "web/regex_matcher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const yy::Source& source = yy::catalog_entry(yy::kAllSources[data[0] % yy::kSourceCount]);
    static yy::RegexMatcher matcher;
    if (!matcher.execute(source.pattern, std::string(yy::fuzz::bytes_of(data + 1, size - 1)))) {
        yy::fuzz::broken_promise();  // every catalog pattern compiles
    }
    for (int m = 1; m <= matcher.match_count(); ++m) {
        for (int g = 0; g <= matcher.group_count(); ++g) {
            long at = 0;
            const std::string text = matcher.group_text(m, g, &at);
            if (at < -1 || (at == -1 && !text.empty())) {
                yy::fuzz::broken_promise();
            }
        }
    }
    matcher.replace("[$1|$&|$$]");
    return 0;
}
