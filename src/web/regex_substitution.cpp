#include "web/regex_substitution.h"

namespace yy {
namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view span_view(std::string_view subject, const RegexMatcher::Span& span) {
    if (span.begin == std::string::npos) {
        return {};
    }
    return subject.substr(span.begin, span.end - span.begin);
}

// A "$n" or "$nn" group reference at `at` (the "$"): its group number and length, or 0.
std::pair<std::size_t, std::size_t> group_reference(std::string_view replacement, std::size_t at,
                                                    std::size_t group_count) {
    if (at + 1 >= replacement.size() || !is_digit(replacement[at + 1])) {
        return {0, 0};
    }
    const std::size_t one = static_cast<std::size_t>(replacement[at + 1] - '0');
    if (at + 2 < replacement.size() && is_digit(replacement[at + 2])) {
        const std::size_t two = one * 10 + static_cast<std::size_t>(replacement[at + 2] - '0');
        if (two >= 1 && two <= group_count) {
            return {two, 3};
        }
    }
    if (one >= 1 && one <= group_count) {
        return {one, 2};
    }
    return {0, 0};
}

void expand(std::string& out, std::string_view subject, const RegexMatcher::Match& match,
            std::string_view replacement) {
    const RegexMatcher::Span& whole = match.front();
    for (std::size_t at = 0; at < replacement.size();) {
        const char c = replacement[at];
        const char next = at + 1 < replacement.size() ? replacement[at + 1] : '\0';
        if (c != '$') {
            out.push_back(c);
            ++at;
        } else if (next == '$') {
            out.push_back('$');
            at += 2;
        } else if (next == '&') {
            out.append(span_view(subject, whole));
            at += 2;
        } else if (next == '`') {
            out.append(subject.substr(0, whole.begin));
            at += 2;
        } else if (next == '\'') {
            out.append(subject.substr(whole.end));
            at += 2;
        } else if (const auto [group, length] = group_reference(replacement, at, match.size() - 1);
                   length > 0) {
            out.append(span_view(subject, match[group]));
            at += length;
        } else {
            out.push_back('$');
            ++at;
        }
    }
}

}  // namespace

std::string substitute(std::string_view subject, const std::vector<RegexMatcher::Match>& matches,
                       std::string_view replacement) {
    std::string out;
    std::size_t copied = 0;
    for (const RegexMatcher::Match& match : matches) {
        out.append(subject.substr(copied, match.front().begin - copied));
        expand(out, subject, match, replacement);
        copied = match.front().end;
    }
    out.append(subject.substr(copied));
    return out;
}

}  // namespace yy
