#include "web/text_cut.h"

#include <algorithm>
#include <functional>

namespace yy {
namespace {

constexpr std::string_view kQuotePlaceholder = "#引号";
constexpr std::size_t kNotFound = std::string_view::npos;

char ascii_lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equal_at(std::string_view text, std::size_t at, std::string_view marker, bool ignore_case) {
    const std::string_view part = text.substr(at, marker.size());
    if (!ignore_case) {
        return part == marker;
    }
    return std::equal(part.begin(), part.end(), marker.begin(), marker.end(),
                      [](char a, char b) { return ascii_lower(a) == ascii_lower(b); });
}

// The last occurrence that begins at or before `last_start`.
std::size_t find_backwards(std::string_view text, std::string_view marker, std::size_t last_start,
                           bool ignore_case) {
    if (marker.empty() || marker.size() > text.size()) {
        return kNotFound;
    }
    for (std::size_t at = std::min(last_start, text.size() - marker.size()) + 1; at-- > 0;) {
        if (equal_at(text, at, marker, ignore_case)) {
            return at;
        }
    }
    return kNotFound;
}

// List markers begin with characters every page is full of ('"', '<'); skipping by the
// marker's last character keeps the search of a large page short.
std::size_t skipping_search(std::string_view text, std::string_view marker, std::size_t from) {
    const std::string_view rest = text.substr(from);
    const auto it = std::search(rest.begin(), rest.end(),
                                std::boyer_moore_horspool_searcher(marker.begin(), marker.end()));
    return it == rest.end() ? kNotFound : from + static_cast<std::size_t>(it - rest.begin());
}

// The position in the marker of a byte that is rare in a page, or npos. Pages are mostly ASCII
// markup, and a UTF-8 continuation byte is one of 64 values spread over the Chinese text.
std::size_t rare_byte_index(std::string_view marker) {
    std::size_t found = kNotFound;
    for (std::size_t at = 0; at < marker.size(); ++at) {
        const auto byte = static_cast<unsigned char>(marker[at]);
        if (byte >= 0x80 && (found == kNotFound || byte <= 0xBF)) {
            found = at;
        }
    }
    return found;
}

// Looks for the rare byte alone, which the library does many bytes at a time, and compares the
// whole marker only where it turns up.
std::size_t rare_byte_search(std::string_view text, std::string_view marker, std::size_t from,
                             std::size_t rare) {
    for (std::size_t at = from + rare; (at = text.find(marker[rare], at)) != kNotFound; ++at) {
        const std::size_t begin = at - rare;
        if (begin + marker.size() > text.size()) {
            break;
        }
        if (text.compare(begin, marker.size(), marker) == 0) {
            return begin;
        }
    }
    return kNotFound;
}

std::size_t offset_of(long start) {
    return start < 1 ? 0 : static_cast<std::size_t>(start - 1);
}

}  // namespace

std::size_t find_text(std::string_view text, std::string_view marker, std::size_t from,
                      bool ignore_case) {
    if (marker.empty() || from > text.size() || marker.size() > text.size() - from) {
        return kNotFound;
    }
    if (!ignore_case) {
        const std::size_t rare = rare_byte_index(marker);
        return rare == kNotFound ? skipping_search(text, marker, from)
                                 : rare_byte_search(text, marker, from, rare);
    }
    for (std::size_t at = from; at + marker.size() <= text.size(); ++at) {
        if (equal_at(text, at, marker, true)) {
            return at;
        }
    }
    return kNotFound;
}

bool equals_ignore_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && equal_at(a, 0, b, true);
}

std::vector<std::string_view> split_text(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(separator, from)) != kNotFound;) {
        pieces.push_back(text.substr(from, at - from));
        from = at + separator.size();
    }
    pieces.push_back(text.substr(from));
    return pieces;
}

std::string replace_quote_placeholder(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(kQuotePlaceholder, from)) != kNotFound;) {
        result.append(text.substr(from, at - from)).push_back('"');
        from = at + kQuotePlaceholder.size();
    }
    return result.append(text.substr(from));
}

std::string cut_between(std::string_view text, std::string_view start_marker,
                        std::string_view end_marker, long start, bool ignore_case) {
    const std::string opening = replace_quote_placeholder(start_marker);
    const std::string closing = replace_quote_placeholder(end_marker);
    const std::size_t at = find_text(text, opening, offset_of(start), ignore_case);
    if (at == kNotFound) {
        return {};
    }
    const std::size_t begin = at + opening.size();
    const std::size_t end = find_text(text, closing, begin, ignore_case);
    return end == kNotFound ? std::string() : std::string(text.substr(begin, end - begin));
}

std::string cut_before(std::string_view text, std::string_view marker, long start,
                       bool ignore_case) {
    const std::string wanted = replace_quote_placeholder(marker);
    std::size_t at = kNotFound;
    if (start >= 0) {
        at = find_text(text, wanted, offset_of(start), ignore_case);
    } else if (static_cast<std::size_t>(-start) <= text.size()) {
        at = find_backwards(text, wanted, text.size() - static_cast<std::size_t>(-start),
                            ignore_case);
    }
    return at == kNotFound ? std::string() : std::string(text.substr(0, at));
}

std::vector<std::string_view> pieces_between(std::string_view text, std::string_view start_marker,
                                             std::string_view end_marker, long start,
                                             bool ignore_case) {
    std::vector<std::string_view> pieces;
    const std::string opening = replace_quote_placeholder(start_marker);
    const std::string closing = replace_quote_placeholder(end_marker);
    std::size_t p = offset_of(start);
    for (;;) {
        const std::size_t at = find_text(text, opening, p, ignore_case);
        if (at == kNotFound) {
            break;
        }
        p = at + opening.size();
        const std::size_t end = find_text(text, closing, p, ignore_case);
        if (end == kNotFound) {
            break;
        }
        pieces.push_back(text.substr(p, end - p));
    }
    return pieces;
}

std::vector<std::string_view> disjoint_pieces_between(std::string_view text,
                                                      std::string_view start_marker,
                                                      std::string_view end_marker) {
    std::vector<std::string_view> pieces;
    const std::string opening = replace_quote_placeholder(start_marker);
    const std::string closing = replace_quote_placeholder(end_marker);
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = find_text(text, opening, from);
        if (at == kNotFound) {
            break;
        }
        const std::size_t begin = at + opening.size();
        const std::size_t end = find_text(text, closing, begin);
        if (end == kNotFound) {
            break;
        }
        pieces.push_back(text.substr(begin, end - begin));
        // end >= begin >= opening.size(), so this never wraps, and from > at keeps it moving.
        from = std::max(begin, end - opening.size());
    }
    return pieces;
}

std::size_t cut_all_between(std::string_view text, std::string_view start_marker,
                            std::string_view end_marker, std::vector<std::string>& out,
                            const CutAllOptions& options) {
    out.clear();
    const std::string opening = replace_quote_placeholder(start_marker);
    const std::string closing = replace_quote_placeholder(end_marker);
    for (std::string_view between :
         pieces_between(text, start_marker, end_marker, options.start, options.ignore_case)) {
        std::string piece = options.prefix;
        if (options.keep_start) {
            piece.append(opening);
        }
        piece.append(between);
        if (options.keep_end) {
            piece.append(closing);
        }
        piece.append(options.suffix);
        if (options.max_length == 0 || piece.size() < options.max_length) {
            out.push_back(std::move(piece));
        }
    }
    return out.size();
}

}  // namespace yy
