#include "web/decode_page.h"

#include "core/gbk.h"
#include "web/text_cut.h"

namespace yy {

std::vector<Utf8View> Utf8View::pieces_between(std::string_view start_marker,
                                               std::string_view end_marker) const {
    std::vector<Utf8View> pieces;
    if (!is_valid_utf8(start_marker) || !is_valid_utf8(end_marker)) {
        return pieces;
    }
    for (std::string_view piece : yy::pieces_between(text_, start_marker, end_marker)) {
        pieces.push_back(Utf8View(piece));
    }
    return pieces;
}

std::vector<Utf8View> Utf8View::disjoint_pieces_between(std::string_view start_marker,
                                                        std::string_view end_marker) const {
    std::vector<Utf8View> pieces;
    if (!is_valid_utf8(start_marker) || !is_valid_utf8(end_marker)) {
        return pieces;
    }
    for (std::string_view piece : yy::disjoint_pieces_between(text_, start_marker, end_marker)) {
        pieces.push_back(Utf8View(piece));
    }
    return pieces;
}

PageText decode_page(std::string_view body, Charset charset) {
    return PageText(charset == Charset::gbk ? gbk_to_utf8(body) : valid_utf8(body));
}

}  // namespace yy
