#include "monitor/xml_references.h"

#include <array>
#include <set>

#include "monitor/html_text.h"

namespace yy {

namespace {

// Longer references are left as written or taken as a lone '&'.
constexpr std::size_t kLongestBody = 32;

// Parts of the document where '&' is no reference, by how they open and close.
struct Verbatim {
    std::string_view open, close;
};
constexpr std::array<Verbatim, 3> kVerbatim{{{"<![CDATA[", "]]>"}, {"<!--", "-->"}, {"<?", "?>"}}};
constexpr std::string_view kDoctype = "<!DOCTYPE";

bool is_name_start(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
}

bool is_name(std::string_view body) {
    if (body.empty() || !is_name_start(static_cast<unsigned char>(body.front()))) {
        return false;
    }
    for (const char c : body) {
        const auto u = static_cast<unsigned char>(c);
        if (!is_name_start(u) && !(c >= '0' && c <= '9') && c != '-' && c != '.') {
            return false;
        }
    }
    return true;
}

// The end of the verbatim part opening at `at`, or npos when none opens there.
std::size_t verbatim_end(std::string_view xml, std::size_t at) {
    const std::string_view rest = xml.substr(at);
    for (const Verbatim& part : kVerbatim) {
        if (rest.starts_with(part.open)) {
            const std::size_t close = xml.find(part.close, at + part.open.size());
            return close == std::string_view::npos ? xml.size() : close + part.close.size();
        }
    }
    if (rest.starts_with(kDoctype)) {
        const std::size_t bracket = xml.find_first_of("[>", at);
        const std::size_t from = bracket != std::string_view::npos && xml[bracket] == '['
                                     ? xml.find(']', bracket)
                                     : bracket;
        const std::size_t close = xml.find('>', from == std::string_view::npos ? xml.size() : from);
        return close == std::string_view::npos ? xml.size() : close + 1;
    }
    return std::string_view::npos;
}

// The end of the first verbatim part that opens in [from, to), or npos. Only "<!" and "<?"
// open one, so the ordinary tags between are passed over quickly.
std::size_t verbatim_end_between(std::string_view xml, std::size_t from, std::size_t to) {
    for (auto lt = xml.find('<', from); lt < to; lt = xml.find('<', lt + 1)) {
        const char next = lt + 1 < xml.size() ? xml[lt + 1] : '\0';
        if (next != '!' && next != '?') {
            continue;
        }
        if (const std::size_t end = verbatim_end(xml, lt); end != std::string_view::npos) {
            return end;
        }
    }
    return std::string_view::npos;
}

bool is_xml_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The names of the general entities the document type declares ("<!ENTITY name ...").
std::set<std::string_view> declared_entities(std::string_view xml) {
    std::set<std::string_view> names;
    // The document type comes before the root element, which is the first tag that opens with a
    // name.
    std::size_t root = xml.find('<');
    while (root != std::string_view::npos && root + 1 < xml.size() &&
           (xml[root + 1] == '!' || xml[root + 1] == '?')) {
        root = xml.find('<', root + 1);
    }
    const std::size_t doctype = xml.substr(0, root).find(kDoctype);
    if (doctype == std::string_view::npos) {
        return names;
    }
    const std::string_view declarations = xml.substr(doctype, verbatim_end(xml, doctype) - doctype);
    constexpr std::string_view kEntity = "<!ENTITY";
    for (auto at = declarations.find(kEntity); at != std::string_view::npos;
         at = declarations.find(kEntity, at + 1)) {
        std::size_t begin = at + kEntity.size();
        while (begin < declarations.size() && is_xml_blank(declarations[begin])) {
            ++begin;
        }
        std::size_t end = begin;
        while (end < declarations.size() && !is_xml_blank(declarations[end])) {
            ++end;
        }
        names.insert(declarations.substr(begin, end - begin));
    }
    return names;
}

// Writes the reference starting at `amp` and returns where the text goes on. A name neither
// HTML nor the document defines is text, as written.
std::size_t write_reference(std::string_view xml, std::size_t amp,
                            const std::set<std::string_view>& declared, std::string& out) {
    const std::size_t semicolon = xml.substr(amp, kLongestBody + 2).find(';');
    const std::string_view body = semicolon == std::string_view::npos
                                      ? std::string_view()
                                      : xml.substr(amp + 1, semicolon - 1);
    if (const auto value = reference_value(body)) {
        out += "&#" + std::to_string(static_cast<std::uint32_t>(*value)) + ';';
        return amp + semicolon + 1;
    }
    if (is_name(body) && declared.contains(body)) {
        out.append(xml.substr(amp, semicolon + 1));
        return amp + semicolon + 1;
    }
    out += "&#38;";
    return amp + 1;
}

}  // namespace

std::string with_numeric_references(std::string_view xml) {
    std::string out;
    out.reserve(xml.size() + xml.size() / 16);
    const std::set<std::string_view> declared = declared_entities(xml);
    std::size_t at = 0;
    for (auto amp = xml.find('&'); amp != std::string_view::npos; amp = xml.find('&', at)) {
        if (const std::size_t end = verbatim_end_between(xml, at, amp);
            end != std::string_view::npos) {
            out.append(xml.substr(at, end - at));
            at = end;
            continue;
        }
        out.append(xml.substr(at, amp - at));
        at = write_reference(xml, amp, declared, out);
    }
    out.append(xml.substr(at));
    return out;
}

}  // namespace yy
