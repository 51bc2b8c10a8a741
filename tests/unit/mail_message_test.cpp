#include <gtest/gtest.h>

#include "alerts/alert_mail.h"
#include "alerts/mime_message.h"
#include "alerts/push_sign.h"

namespace yy {
namespace {

TEST(AlertMail, SubjectAndFourBodyLines) {
    EXPECT_EQ(alert_subject("京东"), "监控到的新的帖子：京东");
    EXPECT_EQ(alert_body({"标题", "", "https://x/1", "京东*淘宝"}),
              "帖子标题：标题\r\n发帖时间：\r\n帖子链接：https://x/1\r\n关键词：京东*淘宝");
}

TEST(AlertMail, QqNumberLengthCountsGbkBytesWithoutBlanks) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"1234", false},      {"12345", true},        {" 12345 ", true},
        {"1234567890", true}, {"12345678901", false}, {"1 2 3 4", false},
        {"号码号", true},  // 6 GBK bytes
        {"", false},          {"     ", false},
    };
    for (const auto& [qq, fits] : cases) {
        EXPECT_EQ(qq_number_fits(qq), fits) << '"' << qq << '"';
    }
}

TEST(AlertMail, AddressesWithControlsOrBracketsAreRefused) {
    EXPECT_EQ(address_fault("someone@example.com"), "");
    EXPECT_EQ(address_fault(""), "");
    EXPECT_EQ(address_fault(" 12345 "), "");
    for (const std::string& bad :
         std::vector<std::string>{"a@b.com\r\nRCPT TO:<c@d.com>", "a@b.com\n", "a\tb@c.com",
                                  std::string("a\0b", 3), "a\x7F@b.com"}) {
        EXPECT_EQ(address_fault(bad), "含有换行或其他控制字符");
    }
    EXPECT_EQ(address_fault("a@b.com> NOTIFY=NEVER"), "含有尖括号");
}

TEST(Base64Text, MatchesTheStandardVectors) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xFF\xFE", "//4="},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(base64_text(in), out);
    }
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    EXPECT_EQ(start, text.size()) << "text does not end in CR LF";
    return lines;
}

TEST(MimeMessage, EveryLineIsShortAndCleanWhateverTheTitle) {
    const std::string title = "第一行\r\n.\r\nRSET\nBcc: evil@example.com\r" +
                              std::string(200, 'x') +
                              "很长的标题很长的标题很长的标题很长的标题很长的标题很长的标题";
    const std::string message =
        compose_message({"12345@qq.com", "to@example.com", title, title + "\r\n.\r\n"}, 0);
    EXPECT_EQ(message.find('\n'), message.find("\r\n") + 1);
    int headers = 0;
    for (const std::string& line : lines_of(message)) {
        EXPECT_LE(line.size(), 76u) << line;
        EXPECT_FALSE(line.starts_with(".")) << line;
        EXPECT_EQ(line.find_first_of(std::string("\r\n\0", 3)), std::string::npos);
        headers += line.starts_with("Bcc:") ? 1 : 0;
    }
    EXPECT_EQ(headers, 0);
}

TEST(MimeMessage, EmptySubjectHasNoEncodedWord) {
    EXPECT_EQ(encoded_subject(""), "");
}

}  // namespace
}  // namespace yy
