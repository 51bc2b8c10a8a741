#pragma once
#include <string>
#include <string_view>

namespace yy::test {

// UTF-8 test text as the GBK bytes a GBK site would send (the program itself only decodes).
std::string to_gbk(std::string_view utf8);

}  // namespace yy::test
