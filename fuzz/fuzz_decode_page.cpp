// decode_page in both charsets of the built-in sources and in the encodings custom sources may
// name: the text is always valid UTF-8, and valid UTF-8 stays as it was.
#include "core/gbk.h"
#include "fuzz_input.h"
#include "web/decode_page.h"
#include "web/text_encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto bytes = yy::fuzz::bytes_of(data, size);
    const yy::PageText gbk = yy::decode_page(bytes, yy::Charset::gbk);
    const yy::PageText utf8 = yy::decode_page(bytes, yy::Charset::utf8);
    if (!yy::is_valid_utf8(gbk.text()) || !yy::is_valid_utf8(utf8.text())) {
        yy::fuzz::broken_promise();
    }
    if (yy::is_valid_utf8(bytes) != (utf8.text() == bytes)) {
        yy::fuzz::broken_promise();
    }
    for (const char* label : {"big5", "shift_jis", "euc-jp", "iso-2022-jp", "euc-kr", "utf-16le",
                              "utf-16be", "windows-1258", "x-user-defined", "replacement"}) {
        if (!yy::is_valid_utf8(yy::decode_page(bytes, *yy::encoding_for_label(label)).text())) {
            yy::fuzz::broken_promise();
        }
    }
    return 0;
}
