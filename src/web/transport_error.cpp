#include "web/transport_error.h"

#include <array>

namespace yy {
namespace {

struct ErrorTexts {
    std::string_view words;
    std::string_view text;
};

constexpr std::array<ErrorTexts, 8> kTexts = {{
    {"", ""},
    {"no answer", "无应答"},
    {"time-out", "超时"},
    {"refused", "连接被拒绝"},
    {"certificate", "证书无效"},
    {"host not found", "找不到主机"},
    {"answer too large", "页面过大"},
    {"not sent (line break in a header)", "未发送（请求头含换行）"},
}};

const ErrorTexts& texts_of(TransportError error) {
    return kTexts[static_cast<std::size_t>(error)];
}

}  // namespace

std::string_view transport_error_words(TransportError error) {
    return texts_of(error).words;
}

std::string_view transport_error_text(TransportError error) {
    return texts_of(error).text;
}

}  // namespace yy
