/*
 * Turns a fetched body into valid UTF-8 and cuts views out of it. Pages come from decode_page(),
 * and each cut yields views that can be cut again without another check of the text. Views point
 * into the page's string and own nothing, so the page must outlive them.
 */
#include "web/decode_page.h"

#include "core/gbk.h"
#include "web/text_cut.h"

namespace yy {

namespace {

// A marker that is not valid UTF-8 can never match whole characters.
bool markers_valid(std::string_view start_marker, std::string_view end_marker) {
    return is_valid_utf8(start_marker) && is_valid_utf8(end_marker);
}

}  // namespace

std::vector<Utf8View> Utf8View::views_of(const std::vector<std::string_view>& pieces) {
    std::vector<Utf8View> views;
    views.reserve(pieces.size());
    for (std::string_view piece : pieces) {
        // The constructor is private, so the view is built here; emplace_back() could not call it.
        views.push_back(Utf8View(piece));
    }
    return views;
}

std::vector<Utf8View> Utf8View::pieces_between(std::string_view start_marker,
                                               std::string_view end_marker) const {
    // The lone byte BD would match inside "你" (E4 BD A0) and split it, so such a marker gives no
    // pieces.
    if (!markers_valid(start_marker, end_marker)) {
        return {};
    }
    return views_of(yy::pieces_between(text_, start_marker, end_marker));
}

std::vector<Utf8View> Utf8View::disjoint_pieces_between(std::string_view start_marker,
                                                        std::string_view end_marker) const {
    if (!markers_valid(start_marker, end_marker)) {
        return {};
    }
    return views_of(yy::disjoint_pieces_between(text_, start_marker, end_marker));
}

PageText decode_page(std::string_view body, Charset charset) {
    // Every charset other than gbk is read as UTF-8 here.
    return PageText(charset == Charset::gbk ? gbk_to_utf8(body) : valid_utf8(body));
}

PageText decode_page(std::string_view body, const TextEncoding& encoding) {
    return PageText(decode_text(body, encoding));
}

}  // namespace yy
