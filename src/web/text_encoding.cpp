/*
 * Maps the charset labels that pages use to encodings, and turns bytes in such an encoding into
 * UTF-8. encoding_for_label normalises a label and looks it up in a sorted table whose entries
 * point at the constants above it. decode_text takes such an encoding, drops a matching byte order
 * mark and chooses a decoder by the encoding's `decoder` field, with iconv for the encodings that
 * have no decoder of their own. Bytes that iconv cannot decode become U+FFFD instead of stopping
 * the conversion.
 */
#include "web/text_encoding.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>

#include "core/gbk.h"

namespace yy {

namespace {

// `name` is what the rest of the program sees and compares, while `iconv_name` goes to iconv_open
// and so must be a zero-terminated string. The two differ where iconv knows the table by another
// name, as with windows-1250 and CP1250.
constexpr TextEncoding iconv_encoding(std::string_view name, const char* iconv_name) {
    return {name, Decoder::iconv, iconv_name};
}

// These constants have static storage, so the label table can hold their addresses and
// encoding_for_label can return them without handing over ownership.
constexpr TextEncoding kIbm866 = iconv_encoding("IBM866", "IBM866");
constexpr TextEncoding kIso8859_2 = iconv_encoding("ISO-8859-2", "ISO-8859-2");
constexpr TextEncoding kIso8859_3 = iconv_encoding("ISO-8859-3", "ISO-8859-3");
constexpr TextEncoding kIso8859_4 = iconv_encoding("ISO-8859-4", "ISO-8859-4");
constexpr TextEncoding kIso8859_5 = iconv_encoding("ISO-8859-5", "ISO-8859-5");
constexpr TextEncoding kIso8859_6 = iconv_encoding("ISO-8859-6", "ISO-8859-6");
constexpr TextEncoding kIso8859_7 = iconv_encoding("ISO-8859-7", "ISO-8859-7");
constexpr TextEncoding kIso8859_8 = iconv_encoding("ISO-8859-8", "ISO-8859-8");
// Both Hebrew encodings map bytes to the same characters and differ only in the direction the text
// is stored in, so they share one iconv table but keep separate names.
constexpr TextEncoding kIso8859_8I = iconv_encoding("ISO-8859-8-I", "ISO-8859-8");
constexpr TextEncoding kIso8859_10 = iconv_encoding("ISO-8859-10", "ISO-8859-10");
constexpr TextEncoding kIso8859_13 = iconv_encoding("ISO-8859-13", "ISO-8859-13");
constexpr TextEncoding kIso8859_14 = iconv_encoding("ISO-8859-14", "ISO-8859-14");
constexpr TextEncoding kIso8859_15 = iconv_encoding("ISO-8859-15", "ISO-8859-15");
constexpr TextEncoding kIso8859_16 = iconv_encoding("ISO-8859-16", "ISO-8859-16");
constexpr TextEncoding kKoi8R = iconv_encoding("KOI8-R", "KOI8-R");
constexpr TextEncoding kKoi8U = iconv_encoding("KOI8-U", "KOI8-U");
constexpr TextEncoding kMacintosh = iconv_encoding("macintosh", "MACINTOSH");
// Also serves the labels "iso-8859-11" and "tis-620".
constexpr TextEncoding kWindows874 = iconv_encoding("windows-874", "CP874");
constexpr TextEncoding kWindows1250 = iconv_encoding("windows-1250", "CP1250");
constexpr TextEncoding kWindows1251 = iconv_encoding("windows-1251", "CP1251");
// The labels "ascii", "us-ascii", "latin1" and "iso-8859-1" lead here as well, so bytes 0x80 to
// 0x9F in such pages are read as windows-1252 has them, such as curly quotes.
constexpr TextEncoding kWindows1252 = iconv_encoding("windows-1252", "CP1252");
constexpr TextEncoding kWindows1253 = iconv_encoding("windows-1253", "CP1253");
// Also stands for ISO-8859-9, whose labels "latin5", "l5" and "iso-8859-9" point here.
constexpr TextEncoding kWindows1254 = iconv_encoding("windows-1254", "CP1254");
constexpr TextEncoding kWindows1255 = iconv_encoding("windows-1255", "CP1255");
constexpr TextEncoding kWindows1256 = iconv_encoding("windows-1256", "CP1256");
constexpr TextEncoding kWindows1257 = iconv_encoding("windows-1257", "CP1257");
constexpr TextEncoding kWindows1258 = iconv_encoding("windows-1258", "CP1258");
constexpr TextEncoding kMacCyrillic = iconv_encoding("x-mac-cyrillic", "MAC-CYRILLIC");
constexpr TextEncoding kGb18030{"gb18030", Decoder::gb18030};
// The standard's Big5 is Big5 with the Hong Kong additions.
constexpr TextEncoding kBig5 = iconv_encoding("Big5", "BIG5-HKSCS");
constexpr TextEncoding kEucJp = iconv_encoding("EUC-JP", "EUC-JP");
// Escape sequences in the text switch between character sets, so the decoder carries state from
// one byte to the next.
constexpr TextEncoding kIso2022Jp = iconv_encoding("ISO-2022-JP", "ISO-2022-JP");
// Its Shift_JIS and EUC-KR are Microsoft's supersets, as the pages that name them are written.
constexpr TextEncoding kShiftJis = iconv_encoding("Shift_JIS", "WINDOWS-31J");
constexpr TextEncoding kEucKr = iconv_encoding("EUC-KR", "UHC");
// With the byte order in the name, iconv does not treat a byte order mark as a signature;
// without_bom removes it beforehand. These two are also compared against to find the unit size in
// iconv_to_utf8.
constexpr TextEncoding kUtf16Be = iconv_encoding("UTF-16BE", "UTF-16BE");
constexpr TextEncoding kUtf16Le = iconv_encoding("UTF-16LE", "UTF-16LE");
// Encodings a page could smuggle markup through, which browsers therefore never decode.
constexpr TextEncoding kReplacement{"replacement", Decoder::replacement};
constexpr TextEncoding kXUserDefined{"x-user-defined", Decoder::x_user_defined};

// One spelling of an encoding's name. Many labels may share an encoding, but each label is listed
// once.
struct Label {
    // Must be lower case, as encoding_for_label lowers what it is given and then compares exactly.
    std::string_view label;
    const TextEncoding* encoding;
};

// The Encoding Standard's labels, sorted for the search.
constexpr std::array kLabels = std::to_array<Label>({
    {"866", &kIbm866},
    {"ansi_x3.4-1968", &kWindows1252},
    {"arabic", &kIso8859_6},
    {"ascii", &kWindows1252},
    {"asmo-708", &kIso8859_6},
    {"big5", &kBig5},
    {"big5-hkscs", &kBig5},
    {"chinese", &kGbkEncoding},
    {"cn-big5", &kBig5},
    {"cp1250", &kWindows1250},
    {"cp1251", &kWindows1251},
    {"cp1252", &kWindows1252},
    {"cp1253", &kWindows1253},
    {"cp1254", &kWindows1254},
    {"cp1255", &kWindows1255},
    {"cp1256", &kWindows1256},
    {"cp1257", &kWindows1257},
    {"cp1258", &kWindows1258},
    {"cp819", &kWindows1252},
    {"cp866", &kIbm866},
    {"cp936", &kGbkEncoding},
    {"csbig5", &kBig5},
    {"cseuckr", &kEucKr},
    {"cseucpkdfmtjapanese", &kEucJp},
    {"csgb2312", &kGbkEncoding},
    {"csibm866", &kIbm866},
    {"csiso2022jp", &kIso2022Jp},
    {"csiso2022kr", &kReplacement},
    {"csiso58gb231280", &kGbkEncoding},
    {"csiso88596e", &kIso8859_6},
    {"csiso88596i", &kIso8859_6},
    {"csiso88598e", &kIso8859_8},
    {"csiso88598i", &kIso8859_8I},
    {"csisolatin1", &kWindows1252},
    {"csisolatin2", &kIso8859_2},
    {"csisolatin3", &kIso8859_3},
    {"csisolatin4", &kIso8859_4},
    {"csisolatin5", &kWindows1254},
    {"csisolatin6", &kIso8859_10},
    {"csisolatin9", &kIso8859_15},
    {"csisolatinarabic", &kIso8859_6},
    {"csisolatincyrillic", &kIso8859_5},
    {"csisolatingreek", &kIso8859_7},
    {"csisolatinhebrew", &kIso8859_8},
    {"cskoi8r", &kKoi8R},
    {"csksc56011987", &kEucKr},
    {"csmacintosh", &kMacintosh},
    {"csshiftjis", &kShiftJis},
    {"csunicode", &kUtf16Le},
    {"cyrillic", &kIso8859_5},
    {"dos-874", &kWindows874},
    {"ecma-114", &kIso8859_6},
    {"ecma-118", &kIso8859_7},
    {"elot_928", &kIso8859_7},
    {"euc-cn", &kGbkEncoding},
    {"euc-jp", &kEucJp},
    {"euc-kr", &kEucKr},
    {"gb18030", &kGb18030},
    {"gb2312", &kGbkEncoding},
    {"gb_2312", &kGbkEncoding},
    {"gb_2312-80", &kGbkEncoding},
    {"gbk", &kGbkEncoding},
    {"greek", &kIso8859_7},
    {"greek8", &kIso8859_7},
    {"hebrew", &kIso8859_8},
    {"hz-gb-2312", &kReplacement},
    {"ibm819", &kWindows1252},
    {"ibm866", &kIbm866},
    {"iso-10646-ucs-2", &kUtf16Le},
    {"iso-2022-cn", &kReplacement},
    {"iso-2022-cn-ext", &kReplacement},
    {"iso-2022-jp", &kIso2022Jp},
    {"iso-2022-kr", &kReplacement},
    {"iso-8859-1", &kWindows1252},
    {"iso-8859-10", &kIso8859_10},
    {"iso-8859-11", &kWindows874},
    {"iso-8859-13", &kIso8859_13},
    {"iso-8859-14", &kIso8859_14},
    {"iso-8859-15", &kIso8859_15},
    {"iso-8859-16", &kIso8859_16},
    {"iso-8859-2", &kIso8859_2},
    {"iso-8859-3", &kIso8859_3},
    {"iso-8859-4", &kIso8859_4},
    {"iso-8859-5", &kIso8859_5},
    {"iso-8859-6", &kIso8859_6},
    {"iso-8859-6-e", &kIso8859_6},
    {"iso-8859-6-i", &kIso8859_6},
    {"iso-8859-7", &kIso8859_7},
    {"iso-8859-8", &kIso8859_8},
    {"iso-8859-8-e", &kIso8859_8},
    {"iso-8859-8-i", &kIso8859_8I},
    {"iso-8859-9", &kWindows1254},
    {"iso-ir-100", &kWindows1252},
    {"iso-ir-101", &kIso8859_2},
    {"iso-ir-109", &kIso8859_3},
    {"iso-ir-110", &kIso8859_4},
    {"iso-ir-126", &kIso8859_7},
    {"iso-ir-127", &kIso8859_6},
    {"iso-ir-138", &kIso8859_8},
    {"iso-ir-144", &kIso8859_5},
    {"iso-ir-148", &kWindows1254},
    {"iso-ir-149", &kEucKr},
    {"iso-ir-157", &kIso8859_10},
    {"iso-ir-58", &kGbkEncoding},
    {"iso8859-1", &kWindows1252},
    {"iso8859-10", &kIso8859_10},
    {"iso8859-11", &kWindows874},
    {"iso8859-13", &kIso8859_13},
    {"iso8859-14", &kIso8859_14},
    {"iso8859-15", &kIso8859_15},
    {"iso8859-2", &kIso8859_2},
    {"iso8859-3", &kIso8859_3},
    {"iso8859-4", &kIso8859_4},
    {"iso8859-5", &kIso8859_5},
    {"iso8859-6", &kIso8859_6},
    {"iso8859-7", &kIso8859_7},
    {"iso8859-8", &kIso8859_8},
    {"iso8859-9", &kWindows1254},
    {"iso88591", &kWindows1252},
    {"iso885910", &kIso8859_10},
    {"iso885911", &kWindows874},
    {"iso885913", &kIso8859_13},
    {"iso885914", &kIso8859_14},
    {"iso885915", &kIso8859_15},
    {"iso88592", &kIso8859_2},
    {"iso88593", &kIso8859_3},
    {"iso88594", &kIso8859_4},
    {"iso88595", &kIso8859_5},
    {"iso88596", &kIso8859_6},
    {"iso88597", &kIso8859_7},
    {"iso88598", &kIso8859_8},
    {"iso88599", &kWindows1254},
    {"iso_8859-1", &kWindows1252},
    {"iso_8859-15", &kIso8859_15},
    {"iso_8859-1:1987", &kWindows1252},
    {"iso_8859-2", &kIso8859_2},
    {"iso_8859-2:1987", &kIso8859_2},
    {"iso_8859-3", &kIso8859_3},
    {"iso_8859-3:1988", &kIso8859_3},
    {"iso_8859-4", &kIso8859_4},
    {"iso_8859-4:1988", &kIso8859_4},
    {"iso_8859-5", &kIso8859_5},
    {"iso_8859-5:1988", &kIso8859_5},
    {"iso_8859-6", &kIso8859_6},
    {"iso_8859-6:1987", &kIso8859_6},
    {"iso_8859-7", &kIso8859_7},
    {"iso_8859-7:1987", &kIso8859_7},
    {"iso_8859-8", &kIso8859_8},
    {"iso_8859-8:1988", &kIso8859_8},
    {"iso_8859-9", &kWindows1254},
    {"iso_8859-9:1989", &kWindows1254},
    {"koi", &kKoi8R},
    {"koi8", &kKoi8R},
    {"koi8-r", &kKoi8R},
    {"koi8-ru", &kKoi8U},
    {"koi8-u", &kKoi8U},
    {"koi8_r", &kKoi8R},
    {"korean", &kEucKr},
    {"ks_c_5601-1987", &kEucKr},
    {"ks_c_5601-1989", &kEucKr},
    {"ksc5601", &kEucKr},
    {"ksc_5601", &kEucKr},
    {"l1", &kWindows1252},
    {"l2", &kIso8859_2},
    {"l3", &kIso8859_3},
    {"l4", &kIso8859_4},
    {"l5", &kWindows1254},
    {"l6", &kIso8859_10},
    {"l9", &kIso8859_15},
    {"latin1", &kWindows1252},
    {"latin2", &kIso8859_2},
    {"latin3", &kIso8859_3},
    {"latin4", &kIso8859_4},
    {"latin5", &kWindows1254},
    {"latin6", &kIso8859_10},
    {"logical", &kIso8859_8I},
    {"mac", &kMacintosh},
    {"macintosh", &kMacintosh},
    {"ms932", &kShiftJis},
    {"ms936", &kGbkEncoding},
    {"ms_kanji", &kShiftJis},
    {"replacement", &kReplacement},
    {"shift-jis", &kShiftJis},
    {"shift_jis", &kShiftJis},
    {"sjis", &kShiftJis},
    {"sun_eu_greek", &kIso8859_7},
    {"tis-620", &kWindows874},
    {"ucs-2", &kUtf16Le},
    {"unicode", &kUtf16Le},
    {"unicode-1-1-utf-8", &kUtf8Encoding},
    {"unicode11utf8", &kUtf8Encoding},
    {"unicode20utf8", &kUtf8Encoding},
    {"unicodefeff", &kUtf16Le},
    {"unicodefffe", &kUtf16Be},
    {"us-ascii", &kWindows1252},
    {"utf-16", &kUtf16Le},
    {"utf-16be", &kUtf16Be},
    {"utf-16le", &kUtf16Le},
    {"utf-8", &kUtf8Encoding},
    {"utf8", &kUtf8Encoding},
    {"visual", &kIso8859_8},
    {"windows-1250", &kWindows1250},
    {"windows-1251", &kWindows1251},
    {"windows-1252", &kWindows1252},
    {"windows-1253", &kWindows1253},
    {"windows-1254", &kWindows1254},
    {"windows-1255", &kWindows1255},
    {"windows-1256", &kWindows1256},
    {"windows-1257", &kWindows1257},
    {"windows-1258", &kWindows1258},
    {"windows-31j", &kShiftJis},
    {"windows-874", &kWindows874},
    {"windows-936", &kGbkEncoding},
    {"windows-949", &kEucKr},
    {"x-cp1250", &kWindows1250},
    {"x-cp1251", &kWindows1251},
    {"x-cp1252", &kWindows1252},
    {"x-cp1253", &kWindows1253},
    {"x-cp1254", &kWindows1254},
    {"x-cp1255", &kWindows1255},
    {"x-cp1256", &kWindows1256},
    {"x-cp1257", &kWindows1257},
    {"x-cp1258", &kWindows1258},
    {"x-euc-jp", &kEucJp},
    {"x-gbk", &kGbkEncoding},
    {"x-mac-cyrillic", &kMacCyrillic},
    {"x-mac-roman", &kMacintosh},
    {"x-mac-ukrainian", &kMacCyrillic},
    {"x-sjis", &kShiftJis},
    {"x-unicode20utf8", &kUtf8Encoding},
    {"x-user-defined", &kXUserDefined},
    {"x-x-big5", &kBig5},
});

// The binary search needs this order, and a misplaced new entry stops the build. The order is by
// bytes, not by number: "iso-8859-10" comes before "iso-8859-2", and "gb2312" before "gb_2312", as
// digits sort before the underscore.
static_assert(std::ranges::is_sorted(kLabels, {}, &Label::label));

// The longest label is "cseucpkdfmtjapanese".
constexpr std::size_t kLongestLabel = 19;

// U+FFFD in UTF-8, three bytes long; the room kept free in iconv_to_utf8 is reckoned from its
// size.
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Removes only the mark that belongs to the given encoding, and only one. The bytes FF FE 41 00
// read as UTF-16LE leave 41 00, while the same bytes under a single-byte encoding stay whole. The
// result is a view of the same bytes.
std::string_view without_bom(std::string_view bytes, const TextEncoding& encoding) {
    const std::string_view bom = encoding == kUtf8Encoding ? "\xEF\xBB\xBF"
                                 : encoding == kUtf16Le    ? "\xFF\xFE"
                                 : encoding == kUtf16Be    ? "\xFE\xFF"
                                                           : "";
    return !bom.empty() && bytes.starts_with(bom) ? bytes.substr(bom.size()) : bytes;
}

// Lets a unique_ptr<void> close the descriptor on every way out, also when growing the output
// throws.
struct IconvClose {
    void operator()(void* descriptor) const { iconv_close(static_cast<iconv_t>(descriptor)); }
};

// glibc's decoder; an invalid sequence loses its first byte to U+FFFD and the decoding goes on
// with the next (two bytes for UTF-16, whose units are pairs). Without input the call writes
// what the decoder holds back (a letter that a combining mark might still follow).
std::string iconv_to_utf8(std::string_view bytes, const TextEncoding& encoding) {
    const iconv_t opened = iconv_open("UTF-8", encoding.iconv_name);
    // Failure is reported as -1, not null, so it is tested before the unique_ptr takes the
    // descriptor. When iconv lacks the encoding, any text at all becomes a single U+FFFD.
    if (opened == reinterpret_cast<iconv_t>(-1)) {
        return bytes.empty() ? std::string() : std::string(kReplacementCharacter);
    }
    const std::unique_ptr<void, IconvClose> descriptor(opened);
    const std::size_t unit = encoding == kUtf16Le || encoding == kUtf16Be ? 2 : 1;
    // A first guess that grows when needed: 10 bytes of input start with room for 36.
    std::string out(bytes.size() * 2 + 16, '\0');
    std::size_t written = 0;
    // iconv takes a pointer to non-const text by its interface but only reads the input; it moves
    // `in` and lowers `in_left` as it goes.
    char* in = const_cast<char*>(bytes.data());
    std::size_t in_left = bytes.size();
    bool flushed = false;
    // Converts until no input is left, then makes one more call that flushes the decoder, and ends
    // when that call succeeds. Empty input goes straight to the flush.
    while (!flushed) {
        // Keeps room for one U+FFFD and 16 bytes more, 19 in all. With empty input the buffer
        // starts at 16 bytes, so it is doubled to 32 here.
        if (out.size() - written < kReplacementCharacter.size() + 16) {
            out.resize(out.size() * 2);
        }
        // Worked out anew on each pass, since a resize may have moved the buffer.
        char* out_at = out.data() + written;
        std::size_t out_left = out.size() - written;
        const bool flushing = in_left == 0;
        const std::size_t done =
            iconv(opened, flushing ? nullptr : &in, &in_left, &out_at, &out_left);
        // Copied at once, before another library call can change errno.
        const int error = errno;
        // Counted before the result is examined: a call that fails has still written everything it
        // converted up to the failing place.
        written = out.size() - out_left;
        if (done != static_cast<std::size_t>(-1)) {
            flushed = flushing;
        } else if (error == E2BIG) {
            // The output is full but nothing is lost, as `in` stands at the first byte not yet
            // converted. The next pass carries on from there, or repeats the flush.
            out.resize(out.size() * 2);
        } else {
            // EILSEQ, or EINVAL for a sequence the text ends within.
            out.replace(written, kReplacementCharacter.size(), kReplacementCharacter);
            written += kReplacementCharacter.size();
            // The minimum matters for a UTF-16 text of odd length: 41 00 42 gives "A", then one
            // U+FFFD for the single byte left, and skips 1 instead of 2.
            const std::size_t skipped = std::min(unit, in_left);
            in += skipped;
            in_left -= skipped;
            // Back to the initial state, writing out what the decoder held back.
            out_at = out.data() + written;
            // The U+FFFD just written has used part of the room, so both the position and the
            // space left are set again before the reset call.
            out_left = out.size() - written;
            // For ISO-2022-JP the reset means that the text after a bad sequence is read as ASCII
            // until the next escape sequence.
            iconv(opened, nullptr, nullptr, &out_at, &out_left);
            written = out.size() - out_left;
        }
    }
    // Cuts off the unused tail, which holds zero bytes or leftovers and is not part of the text.
    out.resize(written);
    return out;
}

// Bytes 0x80 to 0xFF are the private-use characters U+F780 to U+F7FF.
std::string x_user_defined_to_utf8(std::string_view bytes) {
    std::string out;
    // Three bytes is the most one input byte can become, so the string does not grow again in the
    // loop.
    out.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
            continue;
        }
        // Byte 0x80 gives U+F780. Its top 4, middle 6 and low 6 bits then go into the three UTF-8
        // bytes EF 9E 80; byte 0xFF ends up as EF 9F BF.
        const unsigned character = 0xF700u + byte;
        out += static_cast<char>(0xE0 | (character >> 12));
        out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (character & 0x3F));
    }
    return out;
}

}  // namespace

// Gives null for a label that is empty, blank or unknown, which callers use to go on to their next
// clue. Blanks around the label and the case of ASCII letters do not matter, but blanks inside it
// do.
const TextEncoding* encoding_for_label(std::string_view label) {
    constexpr std::string_view kBlanks = "\t\n\f\r ";
    const std::size_t first = label.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return nullptr;
    }
    // For " GBK " the first letter is at 1 and the last at 3, so 3 bytes from 1 are kept.
    label = label.substr(first, label.find_last_not_of(kBlanks) - first + 1);
    // Nothing longer can be in the table, so a long stretch of page text is turned away before it
    // is copied. A longer label added to the table needs a higher kLongestLabel, or it would not
    // be found.
    if (label.size() > kLongestLabel) {
        return nullptr;
    }
    std::string lower(label);
    std::ranges::transform(lower, lower.begin(), [](char c) {
        // Done by hand so that the result does not depend on the locale; bytes outside A to Z pass
        // unchanged.
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    const auto found =
        std::ranges::lower_bound(kLabels, std::string_view(lower), {}, &Label::label);
    // lower_bound gives the first entry not below the label, which may be a different one: "gb"
    // lands on "gb18030". Hence the test for equality, after the one for the end of the table.
    return found != kLabels.end() && found->label == lower ? found->encoding : nullptr;
}

// Has no error result: what cannot be decoded shows up as replacement characters in the text. The
// mark is removed first, so that it does not turn up as a character at the start of the page.
std::string decode_text(std::string_view bytes, const TextEncoding& encoding) {
    bytes = without_bom(bytes, encoding);
    switch (encoding.decoder) {
        case Decoder::utf8:
            return valid_utf8(bytes);
        case Decoder::gb18030:
            return gbk_to_utf8(bytes);
        case Decoder::x_user_defined:
            return x_user_defined_to_utf8(bytes);
        case Decoder::replacement:
            // The whole text shrinks to one U+FFFD, whatever its length, so nothing of its content
            // gets through.
            return bytes.empty() ? std::string() : std::string(kReplacementCharacter);
        case Decoder::iconv:
            // Leaves the switch for the call below it, so the function returns a value on every
            // path.
            break;
    }
    return iconv_to_utf8(bytes, encoding);
}

}  // namespace yy
