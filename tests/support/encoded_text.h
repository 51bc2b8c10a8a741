#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace yy::test {

// UTF-8 test text as the bytes of a page written in another encoding (glibc's name for it); the
// program itself only decodes.
std::string to_charset(std::string_view utf8, const char* iconv_name);

// A text in one encoding as sites write it: the label a page declares, the encoding's name the
// program reports, glibc's name to write the page with, and words only that encoding (of those
// here) holds.
struct CharsetSample {
    const char* label;
    const char* name;
    const char* iconv_name;
    const char* text;
};

// One sample for each encoding a page may be written in, GBK aside.
const std::vector<CharsetSample>& charset_samples();

// A list page in the sample's encoding whose one post, "/deal/1.html", is titled with the
// sample's text; its <meta charset> names the label when `declared`. A UTF-16 page begins with
// its byte order mark, as such pages do.
std::string sample_list_page(const CharsetSample& sample, bool declared);

}  // namespace yy::test
