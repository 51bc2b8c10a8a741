#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace yy {

// What the same-deal rule compares of one post, worked out once.
struct DealPrint {
    // The title with full-width forms made half-width, ASCII letters in lower case, leading
    // bracketed tags ("【京东】", "[活动]") and then every blank, punctuation mark and emoji
    // removed.
    std::u32string key;
    std::vector<std::string> numbers;  // the runs of digits, in order ("0.01" is one run)
    std::uint32_t states = 0;          // which state words ("结束", "补货", ...) it holds
    std::string link;
    std::vector<std::uint64_t> pairs;  // the key's character pairs, sorted
};

DealPrint deal_print(std::string_view title, std::string_view link);

// Whether two posts tell of the same deal: the same link, or the same numbers and state words
// and titles that are equal after normalising or nearly so (one long enough to be specific
// that holds the other's character pairs but for one break, e.g. words added at one place).
// A wrong "same" hides a deal, so near-equality is strict: reordered or changed words differ.
bool same_deal(const DealPrint& a, const DealPrint& b);

}  // namespace yy
