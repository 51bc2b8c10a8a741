#include "web/request_headers.h"

#include "core/text_rules.h"
#include "web/text_cut.h"

namespace yy {
namespace {

constexpr std::string_view kLineBreak = "\r\n";

void append_missing(std::string& headers, std::string_view name, std::string_view value) {
    if (find_text(headers, std::string(name) + ":", 0, true) == std::string::npos) {
        headers.append(kLineBreak).append(name).append(": ").append(value);
    }
}

std::string capitalised_name(std::string_view name) {
    const std::vector<std::string_view> parts = split_text(name, "-");
    std::string result;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            result.push_back('-');
        }
        result.append(parts[i]);
        char& first = result[result.size() - parts[i].size()];
        if (!parts[i].empty() && first >= 'a' && first <= 'z') {
            first = static_cast<char>(first - 'a' + 'A');
        }
    }
    return result;
}

bool parse_field(std::string_view line, HeaderField& field) {
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
        return false;
    }
    field.name = trim_blanks(line.substr(0, colon));
    field.value = trim_blanks(line.substr(colon + 1));
    return !field.name.empty();
}

}  // namespace

std::string with_default_headers(std::string headers, std::string_view url, bool post) {
    append_missing(headers, "Accept", "*/*");
    append_missing(headers, "Referer", url);
    append_missing(headers, "Accept-Language", "zh-cn");
    append_missing(headers, "User-Agent", "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)");
    if (post) {
        append_missing(headers, "Content-Type", "application/x-www-form-urlencoded");
    }
    return headers;
}

std::string normalise_header_names(std::string_view headers) {
    std::string result;
    for (std::string_view line : split_text(headers, kLineBreak)) {
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            continue;
        }
        if (!result.empty()) {
            result.append(kLineBreak);
        }
        result.append(capitalised_name(line.substr(0, colon))).append(line.substr(colon));
    }
    return result;
}

std::vector<HeaderField> header_fields(std::string_view headers) {
    std::vector<HeaderField> fields;
    HeaderField field;
    for (std::string_view line : split_text(headers, kLineBreak)) {
        if (parse_field(line, field) &&
            !(field.name == "Connection" && field.value == "keep-alive")) {
            fields.push_back(field);
        }
    }
    return fields;
}

}  // namespace yy
