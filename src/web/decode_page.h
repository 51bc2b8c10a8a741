#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/source.h"
#include "web/text_encoding.h"

namespace yy {

class PageText;

// Text known to be valid UTF-8, so a matcher can search it without checking it again. Only a
// PageText gives one out: the whole page, or pieces of it that begin and end at whole characters.
class Utf8View {
  public:
    std::string_view text() const { return text_; }

    // Every piece between the markers, as cut_all_between cuts them with its defaults. Markers
    // that are not valid UTF-8 are never found: a valid marker can only match whole characters.
    std::vector<Utf8View> pieces_between(std::string_view start_marker,
                                         std::string_view end_marker) const;
    // The same pieces, less those that overlap an earlier one (see disjoint_pieces_between).
    std::vector<Utf8View> disjoint_pieces_between(std::string_view start_marker,
                                                  std::string_view end_marker) const;

  private:
    friend class PageText;
    explicit Utf8View(std::string_view text) : text_(text) {}
    static std::vector<Utf8View> views_of(const std::vector<std::string_view>& pieces);

    std::string_view text_;
};

// A fetched body as internal UTF-8 text.
class PageText {
  public:
    const std::string& text() const { return text_; }
    Utf8View view() const { return Utf8View(text_); }

  private:
    friend PageText decode_page(std::string_view body, Charset charset);
    friend PageText decode_page(std::string_view body, const TextEncoding& encoding);
    explicit PageText(std::string text) : text_(std::move(text)) {}

    std::string text_;
};

// GBK pages are decoded, UTF-8 pages are validated; invalid sequences become U+FFFD either way.
PageText decode_page(std::string_view body, Charset charset);
// A page in any encoding, as decode_text decodes it.
PageText decode_page(std::string_view body, const TextEncoding& encoding);

}  // namespace yy
