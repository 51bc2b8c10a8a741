#include "web/decode_page.h"

#include "core/gbk.h"

namespace yy {

std::string decode_page(std::string_view body, Charset charset) {
    return charset == Charset::gbk ? gbk_to_utf8(body) : valid_utf8(body);
}

}  // namespace yy
