#pragma once
#include <string>
#include <string_view>

namespace yy {

// How the bytes of one encoding become text.
enum class Decoder { utf8, gb18030, iconv, x_user_defined, replacement };

// A character encoding of the WHATWG Encoding Standard, the one browsers read pages in.
struct TextEncoding {
    std::string_view name;  // its name there: "UTF-8", "GBK", "Big5", "Shift_JIS", "windows-1252"
    Decoder decoder = Decoder::utf8;
    const char* iconv_name = nullptr;  // glibc's name, for Decoder::iconv

    bool operator==(const TextEncoding& other) const { return name == other.name; }
};

inline constexpr TextEncoding kUtf8Encoding{"UTF-8", Decoder::utf8};
inline constexpr TextEncoding kGbkEncoding{"GBK", Decoder::gb18030};

// The encoding a label names, as the Encoding Standard lists them ("utf8", "gb2312", "big5",
// "sjis", "latin1", "ks_c_5601-1987" ...), in any letter case and with blanks around; also
// "cp936", "ms936", "windows-936" and "euc-cn" for GBK. Null for a label it does not know.
const TextEncoding* encoding_for_label(std::string_view label);

// The bytes as UTF-8 text: a byte order mark of the encoding is dropped, and every sequence that
// is not valid in it becomes U+FFFD, so nothing is silently lost. GBK and gb18030 are decoded as
// GB18030 (GBK is its subset); a decoder glibc lacks gives U+FFFD for the whole text.
std::string decode_text(std::string_view bytes, const TextEncoding& encoding);

}  // namespace yy
