/*
 * Merges in two passes: the first adds to the new pairs the old ones with other names, the second
 * drops deleted pairs and repeats and joins the rest. Deleted pairs must stay until the second
 * pass, because their names keep the old pairs out.
 */
#include "web/cookie_merge.h"

#include <algorithm>
#include <vector>

#include "core/text_rules.h"
#include "web/text_cut.h"

namespace yy {
namespace {

constexpr std::string_view kSeparator = "; ";
constexpr std::string_view kDeleted = "=deleted";

// The pairs of a cookie text. A final separator leaves no pair behind it; other empty pieces stay
// as empty pairs.
std::vector<std::string> split_pairs(std::string_view cookies) {
    std::string text(trim_blanks(cookies));
    // Trimming takes the blank off a final "; ", so it is put back to let the separator match:
    // "a=1;" becomes "a=1; " and splits into "a=1" and an empty last piece.
    if (!text.empty() && text.back() == ';') {
        text.push_back(' ');
    }
    const std::vector<std::string_view> pieces = split_text(text, kSeparator);
    return {pieces.begin(), pieces.end() - (pieces.back().empty() ? 1 : 0)};
}

std::string_view pair_name(std::string_view pair) {
    // Without a '=' the find gives npos, and the whole pair is its name.
    return trim_blanks(pair.substr(0, pair.find('=')));
}

bool ends_deleted(std::string_view pair) {
    return pair.size() >= kDeleted.size() && pair.substr(pair.size() - kDeleted.size()) == kDeleted;
}

}  // namespace

std::string merge(std::string_view old_cookies, std::string_view new_cookies) {
    std::vector<std::string> pairs = split_pairs(new_cookies);
    const std::size_t new_count = pairs.size();
    for (std::string& pair : split_pairs(old_cookies)) {
        const auto same_name = [&](const std::string& p) {
            return pair_name(p) == pair_name(pair);
        };
        // Looks only at the new pairs, so two old pairs with one name and different values both
        // stay.
        if (std::none_of(pairs.begin(), pairs.begin() + static_cast<long>(new_count), same_name)) {
            pairs.push_back(std::move(pair));
        }
    }
    // These are views into `pairs`, which must not change until the text is joined.
    std::vector<std::string_view> kept;
    for (const std::string& pair : pairs) {
        if (!ends_deleted(pair) && std::find(kept.begin(), kept.end(), pair) == kept.end()) {
            kept.push_back(pair);
        }
    }
    std::string joined;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        joined.append(i == 0 ? "" : kSeparator).append(kept[i]);
    }
    return joined;
}

}  // namespace yy
