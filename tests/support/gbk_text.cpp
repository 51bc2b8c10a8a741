#include "gbk_text.h"

#include "encoded_text.h"

namespace yy::test {

std::string to_gbk(std::string_view utf8) {
    return to_charset(utf8, "GBK");
}

}  // namespace yy::test
