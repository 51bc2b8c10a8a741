#include "alert_mail.h"

#include <algorithm>

#include "core/gbk.h"

namespace yy {

std::string alert_subject(std::string_view post_title) {
    return "监控到的新的帖子：" + std::string(post_title);
}

std::string alert_body(const MailAlert& alert) {
    return "帖子标题：" + alert.post_title + "\r\n" + "发帖时间：" + alert.post_time + "\r\n" +
           "帖子链接：" + alert.post_link + "\r\n" + "关键词：" + alert.keywords;
}

bool qq_number_fits(std::string_view qq_number) {
    std::string digits(qq_number);
    std::erase(digits, ' ');
    const std::size_t length = gbk_byte_length(digits);
    return length >= 5 && length <= 10;
}

std::string address_fault(std::string_view address) {
    const auto is_control = [](unsigned char c) { return c < 0x20 || c == 0x7F; };
    if (std::any_of(address.begin(), address.end(), is_control)) {
        return "含有换行或其他控制字符";
    }
    if (address.find_first_of("<>") != std::string_view::npos) {
        return "含有尖括号";
    }
    return {};
}

}  // namespace yy
