// Pages in every encoding a browser reads: the labels that name them and their decoding.
#include <gtest/gtest.h>

#include "support/encoded_text.h"
#include "web/text_encoding.h"

namespace yy {
namespace {

// Turns the sample's text into the bytes a page in that charset would carry. The charset comes
// from iconv_name, held apart from the web label and the expected name that the test below checks.
std::string page_bytes(const test::CharsetSample& sample) {
    return test::to_charset(sample.text, sample.iconv_name);
}

TEST(TextEncoding, EachSampleDecodesToItsText) {
    for (const test::CharsetSample& sample : test::charset_samples()) {
        const TextEncoding* encoding = encoding_for_label(sample.label);
        // A null must end the test here, since the next lines dereference the pointer.
        ASSERT_NE(encoding, nullptr) << sample.label;
        EXPECT_EQ(encoding->name, sample.name) << sample.label;
        EXPECT_EQ(decode_text(page_bytes(sample), *encoding), sample.text) << sample.label;
    }
}

TEST(TextEncoding, LabelsAreTheStandardsInAnyCaseWithBlanksAround) {
    const std::pair<const char*, const char*> cases[] = {
        {"utf8", "UTF-8"},
        {" GB2312\t", "GBK"},
        {"x-gbk", "GBK"},
        {"cp936", "GBK"},
        {"GB18030", "gb18030"},
        {"BIG5-HKSCS", "Big5"},
        {"x-sjis", "Shift_JIS"},
        {"windows-31j", "Shift_JIS"},
        {"ks_c_5601-1987", "EUC-KR"},
        {"latin1", "windows-1252"},
        {"US-ASCII", "windows-1252"},
        {"iso-8859-9", "windows-1254"},
        {"tis-620", "windows-874"},
        {"unicode", "UTF-16LE"},
        {"logical", "ISO-8859-8-I"},
        {"cseucpkdfmtjapanese", "EUC-JP"},
        {"iso-2022-kr", "replacement"},
    };
    for (const auto& [label, name] : cases) {
        const TextEncoding* encoding = encoding_for_label(label);
        ASSERT_NE(encoding, nullptr) << label;
        EXPECT_EQ(encoding->name, name) << label;
    }
    // A label has to match as a whole: gbk2 and cseucpkdfmtjapanesex are known labels with one
    // character added. The no-break space after utf-8 (bytes C2 A0) does not count as a blank to
    // trim.
    for (const char* unknown : {"", "  ", "auto", "utf-7", "latin-9", "x-klingon", "gbk2",
                                "cseucpkdfmtjapanesex", "utf-8\xC2\xA0"}) {
        EXPECT_EQ(encoding_for_label(unknown), nullptr) << unknown;
    }
}

TEST(TextEncoding, BrokenBytesBecomeReplacementCharactersAndTheRestIsKept) {
    struct Case {
        const char* label;
        std::string bytes;
        std::string text;
    };
    // Strings with zero bytes give their length, because one built from a bare literal would stop
    // at the first zero. Literals are split where a hex escape would swallow the next character,
    // as with A4 before 0. That 0 survives: A4 30 is no Big5 pair, so A4 becomes U+FFFD and 0 is
    // read again as ASCII. In UTF-16 a leftover odd byte or a lone D800 gives one U+FFFD.
    const Case cases[] = {
        {"shift_jis", "ab\x82", "ab\uFFFD"},
        {"big5",
         "\xA4"
         "0\xA4\x40",
         "\uFFFD0\u4E00"},
        {"euc-kr", "\xB3\xE2\xFF!", "\uB144\uFFFD!"},
        {"utf-16le", std::string("a\0b\0c", 5), "ab\uFFFD"},
        {"utf-16le",
         std::string("\xFF\xFE"
                     "a\0",
                     4),
         "a"},
        {"utf-16be", std::string("\xFE\xFF\0a\xD8\0\0b", 8), "a\uFFFDb"},
        {"utf-8", "\xEF\xBB\xBFok\xFF", "ok\uFFFD"},
        {"windows-1252", "\x80\x93x\x94", "\u20AC\u201Cx\u201D"},
        {"iso-2022-jp", "\x1B$B", ""},
        {"x-user-defined", "a\x80\xFF", "a\uF780\uF7FF"},
        {"hz-gb-2312", "~{<:Ky2;S{#,NpJ)l6HK!#~}", "\uFFFD"},
        {"replacement", "", ""},
    };
    for (const Case& c : cases) {
        // The pointer is dereferenced unchecked, so a label added to the table must be a known
        // one.
        EXPECT_EQ(decode_text(c.bytes, *encoding_for_label(c.label)), c.text) << c.label;
    }
}

}  // namespace
}  // namespace yy
