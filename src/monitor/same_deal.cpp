#include "same_deal.h"

#include <algorithm>
#include <array>

namespace yy {

namespace {

// Shorter titles name too little to be told apart by a few characters.
constexpr std::size_t kNearEqualMinChars = 10;
// Per this many characters of the shorter key, one more of its pairs may be missing.
constexpr std::size_t kCharsPerMissingPair = 24;

constexpr std::array<std::u32string_view, 18> kStateWords = {
    U"结束", U"领完", U"抢完", U"抢光", U"没了", U"补货", U"失效", U"下架", U"无货",
    U"售罄", U"恢复", U"又有", U"返场", U"秒没", U"黄了", U"过期", U"作废", U"已修复"};

constexpr std::array<std::pair<char32_t, char32_t>, 9> kTagBrackets = {{{U'【', U'】'},
                                                                        {U'[', U']'},
                                                                        {U'(', U')'},
                                                                        {U'「', U'」'},
                                                                        {U'〔', U'〕'},
                                                                        {U'《', U'》'},
                                                                        {U'〖', U'〗'},
                                                                        {U'『', U'』'},
                                                                        {U'<', U'>'}}};

std::size_t sequence_length(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xF0) {
        return 4;
    }
    return lead >= 0xE0 ? 3 : 2;
}

// UTF-8 to code points; a broken sequence becomes U+FFFD.
std::u32string decoded(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = sequence_length(lead);
        if (lead >= 0x80 && (lead < 0xC2 || lead > 0xF4 || i + length > text.size())) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        out += c;
        i += length;
    }
    return out;
}

char32_t folded(char32_t c) {
    if (c >= U'\uFF01' && c <= U'\uFF5E') {
        c -= 0xFEE0;
    } else if (c == U'\u3000') {
        c = U' ';
    }
    return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c;
}

bool is_ascii_alnum(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z');
}

// Blanks, punctuation, symbols and emoji: what sites add around the same words.
bool is_decoration(char32_t c) {
    if (c < 0x80) {
        return !is_ascii_alnum(c);
    }
    return c <= 0xBF || (c >= 0x2000 && c <= 0x2BFF) || (c >= 0x3000 && c <= 0x303F) ||
           (c >= 0xFE00 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF65) ||
           (c >= 0xFFE0 && c <= 0xFFFF) || (c >= 0x1F000 && c <= 0x1FAFF) ||
           (c >= 0xE0000 && c <= 0xE007F);
}

// Leading "【京东】[活动]" tags, unless they are all the title has.
std::u32string without_leading_tags(const std::u32string& text) {
    std::size_t at = 0;
    for (;;) {
        while (at < text.size() && text[at] == U' ') {
            ++at;
        }
        const auto bracket = std::find_if(
            kTagBrackets.begin(), kTagBrackets.end(),
            [&](const auto& pair) { return at < text.size() && pair.first == text[at]; });
        if (bracket == kTagBrackets.end()) {
            break;
        }
        const std::size_t close = text.find(bracket->second, at + 1);
        if (close == std::u32string::npos) {
            break;
        }
        const std::u32string_view rest = std::u32string_view(text).substr(close + 1);
        if (std::all_of(rest.begin(), rest.end(), is_decoration)) {
            break;
        }
        at = close + 1;
    }
    return text.substr(at);
}

std::vector<std::string> digit_runs(const std::u32string& text) {
    std::vector<std::string> runs;
    std::string run;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const char32_t c = i < text.size() ? text[i] : U' ';
        const bool digit = c >= U'0' && c <= U'9';
        const bool inner_point = c == U'.' && !run.empty() && i + 1 < text.size() &&
                                 text[i + 1] >= U'0' && text[i + 1] <= U'9';
        if (digit || inner_point) {
            run += static_cast<char>(c);
        } else if (!run.empty()) {
            runs.push_back(std::move(run));
            run.clear();
        }
    }
    return runs;
}

std::uint32_t state_bits(const std::u32string& key) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < kStateWords.size(); ++i) {
        if (key.find(kStateWords[i]) != std::u32string::npos) {
            bits |= 1U << i;
        }
    }
    return bits;
}

std::vector<std::uint64_t> sorted_pairs(const std::u32string& key) {
    std::vector<std::uint64_t> pairs;
    for (std::size_t i = 0; i + 1 < key.size(); ++i) {
        pairs.push_back((std::uint64_t{key[i]} << 32) | key[i + 1]);
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

// How many of `from`'s pairs `in` lacks (both sorted; repeats count).
std::size_t missing_pairs(const std::vector<std::uint64_t>& from,
                          const std::vector<std::uint64_t>& in) {
    std::vector<std::uint64_t> missing;
    std::set_difference(from.begin(), from.end(), in.begin(), in.end(),
                        std::back_inserter(missing));
    return missing.size();
}

bool nearly_equal(const DealPrint& a, const DealPrint& b) {
    const DealPrint& shorter = a.key.size() <= b.key.size() ? a : b;
    const DealPrint& longer = &shorter == &a ? b : a;
    if (shorter.key.size() < kNearEqualMinChars || shorter.key.size() * 2 < longer.key.size()) {
        return false;
    }
    const std::size_t allowed = 1 + shorter.key.size() / kCharsPerMissingPair;
    return missing_pairs(shorter.pairs, longer.pairs) <= allowed;
}

}  // namespace

DealPrint deal_print(std::string_view title, std::string_view link) {
    std::u32string text = decoded(title);
    std::transform(text.begin(), text.end(), text.begin(), folded);
    const std::u32string stripped = without_leading_tags(text);
    DealPrint print;
    std::copy_if(stripped.begin(), stripped.end(), std::back_inserter(print.key),
                 [](char32_t c) { return !is_decoration(c); });
    print.numbers = digit_runs(stripped);
    print.states = state_bits(print.key);
    print.link = std::string(link);
    print.pairs = sorted_pairs(print.key);
    return print;
}

bool same_deal(const DealPrint& a, const DealPrint& b) {
    if (!a.link.empty() && a.link == b.link) {
        return true;
    }
    if (a.key.empty() || a.numbers != b.numbers || a.states != b.states) {
        return false;
    }
    return a.key == b.key || nearly_equal(a, b);
}

}  // namespace yy
