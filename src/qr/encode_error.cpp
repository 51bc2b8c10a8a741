/*
 * Builds the Chinese title and the text, with CRLF line breaks, that report an EncodeError.
 */
#include "qr/encode_error.h"

namespace yy::qr {

std::string error_title() {
    return "程序运行异常提示";
}

std::string error_text(const EncodeError& report) {
    return "异常来源：[" + report.source + "]\r\n方法名称：" + report.method + "()\r\n异常信息：" +
           report.message;
}

}  // namespace yy::qr
