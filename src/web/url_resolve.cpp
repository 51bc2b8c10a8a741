#include "web/url_resolve.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "core/text_rules.h"
#include "web/text_cut.h"

namespace yy {

namespace {

// The five parts of an address; an absent part is nullopt, which differs from an empty one
// ("http://h/p?" has an empty query).
struct UrlParts {
    std::optional<std::string> scheme;
    std::optional<std::string> authority;
    std::string path;
    std::optional<std::string> query;
    std::optional<std::string> fragment;
};

bool is_scheme_char(char c, bool first) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return letter || (!first && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
}

// RFC 3986 appendix B.
UrlParts split_url(std::string_view text) {
    UrlParts parts;
    if (const auto colon = text.find(':'); colon != std::string_view::npos && colon > 0) {
        const std::string_view scheme = text.substr(0, colon);
        bool valid = true;
        for (std::size_t i = 0; i < scheme.size() && valid; ++i) {
            valid = is_scheme_char(scheme[i], i == 0);
        }
        if (valid) {
            parts.scheme = std::string(scheme);
            text.remove_prefix(colon + 1);
        }
    }
    if (const auto hash = text.find('#'); hash != std::string_view::npos) {
        parts.fragment = std::string(text.substr(hash + 1));
        text = text.substr(0, hash);
    }
    if (const auto question = text.find('?'); question != std::string_view::npos) {
        parts.query = std::string(text.substr(question + 1));
        text = text.substr(0, question);
    }
    if (text.starts_with("//")) {
        const auto slash = text.find('/', 2);
        parts.authority = std::string(text.substr(2, slash - 2));
        text = slash == std::string_view::npos ? std::string_view() : text.substr(slash);
    }
    parts.path = std::string(text);
    return parts;
}

// RFC 3986 section 5.2.4.
std::string remove_dot_segments(std::string_view input) {
    std::string output;
    while (!input.empty()) {
        if (input.starts_with("../")) {
            input.remove_prefix(3);
        } else if (input.starts_with("./")) {
            input.remove_prefix(2);
        } else if (input.starts_with("/./")) {
            input.remove_prefix(2);
        } else if (input == "/.") {
            input = "/";
        } else if (input.starts_with("/../") || input == "/..") {
            input = input.size() == 3 ? std::string_view("/") : input.substr(3);
            const auto last = output.rfind('/');
            output.erase(last == std::string::npos ? 0 : last);
        } else if (input == "." || input == "..") {
            input = {};
        } else {
            const auto next = input.find('/', 1);
            const std::string_view segment = input.substr(0, next);
            output += segment;
            input.remove_prefix(segment.size());
        }
    }
    return output;
}

// RFC 3986 section 5.2.3.
std::string merge_paths(const UrlParts& base, const std::string& reference_path) {
    if (base.authority && base.path.empty()) {
        return "/" + reference_path;
    }
    const auto last = base.path.rfind('/');
    return (last == std::string::npos ? std::string() : base.path.substr(0, last + 1)) +
           reference_path;
}

std::string join(const UrlParts& parts) {
    std::string text = *parts.scheme + ":";
    if (parts.authority) {
        text += "//" + *parts.authority;
    }
    text += parts.path;
    if (parts.query) {
        text += "?" + *parts.query;
    }
    if (parts.fragment) {
        text += "#" + *parts.fragment;
    }
    return text;
}

UrlParts resolve_parts(const UrlParts& base, const UrlParts& reference) {
    UrlParts target;
    target.fragment = reference.fragment;
    if (reference.scheme) {
        target = reference;
        target.path = remove_dot_segments(reference.path);
        return target;
    }
    target.scheme = base.scheme;
    if (reference.authority) {
        target.authority = reference.authority;
        target.path = remove_dot_segments(reference.path);
        target.query = reference.query;
        return target;
    }
    target.authority = base.authority;
    if (reference.path.empty()) {
        target.path = base.path;
        target.query = reference.query ? reference.query : base.query;
    } else {
        target.path = remove_dot_segments(
            reference.path.starts_with('/') ? reference.path : merge_paths(base, reference.path));
        target.query = reference.query;
    }
    return target;
}

}  // namespace

std::string resolve_url(std::string_view base, std::string_view reference) {
    const UrlParts base_parts = split_url(trim_white_space(base));
    if (!base_parts.scheme) {
        return {};
    }
    return join(resolve_parts(base_parts, split_url(trim_white_space(reference))));
}

std::string written_url(std::string_view text) {
    const auto outer = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    while (!text.empty() && outer(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && outer(text.back())) {
        text.remove_suffix(1);
    }
    std::string url;
    url.reserve(text.size());
    std::ranges::copy_if(text, std::back_inserter(url),
                         [](char c) { return c != '\t' && c != '\n' && c != '\r'; });
    return url;
}

bool is_web_address(std::string_view text) {
    const bool clean = std::ranges::none_of(
        text, [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; });
    if (!clean) {
        return false;
    }
    const UrlParts parts = split_url(text);
    const bool web_scheme = parts.scheme && (equals_ignore_case(*parts.scheme, "http") ||
                                             equals_ignore_case(*parts.scheme, "https"));
    if (!web_scheme || !parts.authority) {
        return false;
    }
    const std::string& authority = *parts.authority;
    const auto at = authority.rfind('@');
    const std::string_view host =
        std::string_view(authority).substr(at == std::string::npos ? 0 : at + 1);
    return !host.empty() && !host.starts_with(':');
}

std::string join_url_path(std::string_view base, std::string_view path) {
    if (base.empty() || path.empty()) {
        return std::string(base);
    }
    std::string joined(base);
    const bool base_slash = base.back() == '/';
    if (path.front() == '/') {
        path.remove_prefix(base_slash ? 1 : 0);
    } else if (!base_slash && path.front() != '?' && path.front() != '#') {
        joined += '/';
    }
    joined += path;
    return joined;
}

}  // namespace yy
