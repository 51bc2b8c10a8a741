/*
 * Runs the extraction on a page and writes each post as one JSON object per line. The objects are
 * put together by hand, and json_string() quotes the text in them.
 */
#include <cstdio>
#include <iostream>
#include <string>

#include "monitor/extract_posts.h"
#include "probe_commands.h"
#include "web/regex_matcher.h"

namespace yy::probe {

std::string json_string(std::string_view text) {
    std::string out = "\"";
    for (const char ch : text) {
        // Plain char may be signed: the UTF-8 byte 0xE4 would then be -28 and pass the test for
        // control characters below.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += ch;
                }
        }
    }
    return out + "\"";
}

namespace {

std::string json_line(const PostMatch& m) {
    std::string line = "{";
    for (PostField f : kAllPostFields) {
        // Every field ends with a comma, which is right because "section" always follows.
        line += json_string(post_field_name(f)) + ":" + json_string(m.post.field(f)) + ",";
    }
    line += "\"section\":" + std::to_string(m.section);
    line += ",\"match\":" + std::to_string(m.match);
    line += ",\"matches_in_section\":" + std::to_string(m.matches_in_section);
    // The std::string is needed because two C strings cannot be joined with +.
    line += std::string(",\"last_in_section\":") + (m.last_in_section ? "true" : "false");
    return line + "}";
}

}  // namespace

std::size_t print_posts(const Source& source, std::string_view body) {
    RegexMatcher matcher;
    bool match_limit_hit = false;
    const auto posts = extract_posts(source, body, matcher, &match_limit_hit);
    for (const PostMatch& m : posts) {
        std::cout << json_line(m) << '\n';
    }
    if (match_limit_hit) {
        // Goes to stderr, so stdout holds nothing but JSON. The posts found before the limit are
        // still printed and counted.
        std::cerr << "yingyan-probe: the page hit the match limit; later posts may be missing\n";
    }
    return posts.size();
}

}  // namespace yy::probe
