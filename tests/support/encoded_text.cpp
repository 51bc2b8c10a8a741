/*
 * Turns UTF-8 test text into the bytes of other encodings through iconv, and builds list pages
 * from a table of samples. A page is put together in UTF-8, markup included, and converted as a
 * whole; a byte order mark is added only afterwards, as raw bytes. Text an encoding cannot hold
 * ends in an exception rather than in a damaged page.
 */
#include "encoded_text.h"

#include <iconv.h>

#include <stdexcept>

namespace yy::test {

// Throws std::runtime_error when iconv does not know the encoding or cannot convert the whole
// text.
std::string to_charset(std::string_view utf8, const char* iconv_name) {
    // iconv_open takes the target first and the source second.
    iconv_t cd = iconv_open(iconv_name, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error(std::string("iconv has no ") + iconv_name);
    }
    // iconv wants a non-const input pointer, so it works on a copy.
    std::string in(utf8);
    // Room for growth, with 16 spare bytes for short texts and escape sequences: "5 £" is 4 bytes
    // in UTF-8 and gets 32.
    std::string out(in.size() * 4 + 16, '\0');
    char* in_ptr = in.data();
    char* out_ptr = out.data();
    std::size_t in_left = in.size();
    std::size_t out_left = out.size();
    const std::size_t rc = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
    // A stateful encoding (ISO-2022-JP) returns to ASCII at the end.
    const std::size_t flushed = iconv(cd, nullptr, nullptr, &out_ptr, &out_left);
    // Closed before the results are checked, so the throw below does not leak the descriptor.
    iconv_close(cd);
    if (rc == static_cast<std::size_t>(-1) || flushed == static_cast<std::size_t>(-1)) {
        throw std::runtime_error("text has no " + std::string(iconv_name) + " form: " + in);
    }
    // iconv has counted out_left down by what it wrote: "5 £" in ISO-8859-1 takes 3 of the 32
    // bytes, 29 are left, and the string is cut to 3.
    out.resize(out.size() - out_left);
    return out;
}

// The table is built on the first call and lives until the program ends, so references to its
// samples stay valid. The label iso-8859-1 goes with the name windows-1252; its text uses only
// characters that have the same bytes in both.
const std::vector<CharsetSample>& charset_samples() {
    static const std::vector<CharsetSample> samples = {
        {"big5", "Big5", "BIG5", "繁體中文 優惠"},
        {"shift_jis", "Shift_JIS", "SHIFT_JIS", "日本語のお知らせ"},
        {"euc-jp", "EUC-JP", "EUC-JP", "日本語の特売"},
        {"iso-2022-jp", "ISO-2022-JP", "ISO-2022-JP", "日本語 セール"},
        {"euc-kr", "EUC-KR", "EUC-KR", "한국어 2027년 할인"},
        {"gb18030", "gb18030", "GB18030", "京东 𠀀 €"},
        {"windows-1252", "windows-1252", "CP1252", "Café “Deal” – 5 €"},
        {"iso-8859-1", "windows-1252", "ISO-8859-1", "Ça coûte 5 £"},
        {"iso-8859-2", "ISO-8859-2", "ISO-8859-2", "Łódź zniżka"},
        {"iso-8859-3", "ISO-8859-3", "ISO-8859-3", "Ħal Qormi ġdid"},
        {"iso-8859-4", "ISO-8859-4", "ISO-8859-4", "Rīga ķēķis"},
        {"iso-8859-5", "ISO-8859-5", "ISO-8859-5", "Скидка дня"},
        {"iso-8859-6", "ISO-8859-6", "ISO-8859-6", "تخفيض"},
        {"iso-8859-7", "ISO-8859-7", "ISO-8859-7", "Έκπτωση"},
        {"iso-8859-8", "ISO-8859-8", "ISO-8859-8", "הנחה"},
        {"iso-8859-10", "ISO-8859-10", "ISO-8859-10", "Þórður ŋ"},
        {"iso-8859-13", "ISO-8859-13", "ISO-8859-13", "Lietuvių ž"},
        {"iso-8859-14", "ISO-8859-14", "ISO-8859-14", "Ŵyl ẁ"},
        {"iso-8859-15", "ISO-8859-15", "ISO-8859-15", "5 € œuvre"},
        {"iso-8859-16", "ISO-8859-16", "ISO-8859-16", "Reducere ș ț"},
        {"koi8-r", "KOI8-R", "KOI8-R", "Распродажа"},
        {"koi8-u", "KOI8-U", "KOI8-U", "Знижка ґ"},
        {"ibm866", "IBM866", "IBM866", "Акция"},
        {"macintosh", "macintosh", "MACINTOSH", "Café ß"},
        {"x-mac-cyrillic", "x-mac-cyrillic", "MAC-CYRILLIC", "Скидка"},
        {"windows-874", "windows-874", "CP874", "ลดราคา"},
        {"windows-1250", "windows-1250", "CP1250", "Sleva ř"},
        {"windows-1251", "windows-1251", "CP1251", "Скидка ё"},
        {"windows-1253", "windows-1253", "CP1253", "Προσφορά"},
        {"windows-1254", "windows-1254", "CP1254", "İndirim ş"},
        {"windows-1255", "windows-1255", "CP1255", "מבצע"},
        {"windows-1256", "windows-1256", "CP1256", "عرض خاص"},
        {"windows-1257", "windows-1257", "CP1257", "Akcija ų"},
        {"windows-1258", "windows-1258", "CP1258", "Giá đ"},
        {"utf-16le", "UTF-16LE", "UTF-16LE", "京东 优惠"},
        {"utf-16be", "UTF-16BE", "UTF-16BE", "京东 优惠"},
    };
    return samples;
}

std::string sample_list_page(const CharsetSample& sample, bool declared) {
    const std::string meta =
        declared ? "<meta charset=\"" + std::string(sample.label) + "\">" : std::string();
    const std::string page = to_charset("<html><head>" + meta +
                                            "<title>list</title></head><body><ul><li><a "
                                            "href=\"/deal/1.html\">" +
                                            sample.text + "</a></li></ul></body></html>",
                                        sample.iconv_name);
    // As a string_view the name is compared by its text; two const char* would compare addresses.
    const std::string_view name = sample.name;
    // The mark follows the encoding alone, whether or not the page declares a charset. iconv adds
    // none for a name that states the byte order.
    const std::string bom = name == "UTF-16LE" ? "\xFF\xFE" : name == "UTF-16BE" ? "\xFE\xFF" : "";
    return bom + page;
}

}  // namespace yy::test
