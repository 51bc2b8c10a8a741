#pragma once
#include <string>
#include <string_view>

#include "core/alert_ports.h"

namespace yy {

inline constexpr std::string_view kTestMailText = "测试邮件成功";

std::string alert_subject(std::string_view post_title);

// The four lines "帖子标题：", "发帖时间：", "帖子链接：", "关键词：" joined by CR LF.
std::string alert_body(const MailAlert& alert);

// The QQ number with all blanks removed has 5 to 10 GBK bytes.
bool qq_number_fits(std::string_view qq_number);

// Why the text cannot go into an SMTP command or a header as an address (a control character
// would let it add commands or headers, angle brackets would let it add parameters); empty
// when it can.
std::string address_fault(std::string_view address);

}  // namespace yy
