#include "account/forum_account.h"

#include <cctype>

#include "core/gbk.h"
#include "web/decode_page.h"
#include "web/text_cut.h"
#include "web/url_resolve.h"
#include "web/web_client.h"

namespace yy {

namespace {

constexpr std::string_view kNameStart = "title=\"访问我的空间\">";
constexpr std::string_view kNameEnd = "</a></strong>\n<span";
constexpr std::string_view kPointsStart = "showmenu\">积分:";
constexpr std::string_view kPointsEnd = "</a>\n<span class";
constexpr std::size_t kShortestCookie = 50;
constexpr std::string_view kCheckCaption = "账号效验结果";
constexpr std::string_view kLoginFailedCaption = "登录失败";

// Every byte that is not unreserved is escaped, so the address survives as one query value.
std::string url_encode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const unsigned char c : text) {
        if (std::isalnum(c) != 0 || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0x0F];
        }
    }
    return encoded;
}

std::string member_text(const ForumPage& page) {
    return "登录账号：" + page.name + "           积分：" + page.points;
}

}  // namespace

ForumPage parse_forum_page(std::string_view page) {
    ForumPage parsed;
    parsed.answered = true;
    parsed.empty = page.empty();
    parsed.name = cut_between(page, kNameStart, kNameEnd);
    parsed.points = cut_between(page, kPointsStart, kPointsEnd);
    return parsed;
}

ForumAccount::ForumAccount(std::string forum_base) : base_(std::move(forum_base)) {}

std::string ForumAccount::login_page_url() const {
    return join_url_path(base_, "/member.php?mod=logging&action=login&referer=" +
                                    url_encode(join_url_path(base_, "/index.php")));
}

ForumPage ForumAccount::read_page(std::string cookie) const {
    if (base_.empty()) {
        return {};
    }
    RequestOptions options;
    options.url = join_url_path(base_, "/index.php");
    options.cookies = std::move(cookie);
    const FetchResult result = WebClient::fetch(options);
    if (result.status == 0) {
        return {};
    }
    return parse_forum_page(decode_page(result.body, Charset::gbk).text());
}

void ForumAccount::begin_check(const std::string& stored) {
    if (cookie_.empty()) {
        kept_ = stored;
    }
}

std::optional<Notice> ForumAccount::check_stored(const std::string& stored, const ForumPage& page) {
    if (!page.answered) {
        begin_check(stored);
    } else {
        kept_.clear();
    }
    if (page.empty) {
        return Notice{"赚客吧账号已失效，请重新登录！", std::string(kCheckCaption)};
    }
    if (!page.member_found()) {
        return Notice{"信息获取失败，或切换登录方式", std::string(kCheckCaption)};
    }
    cookie_ = stored;
    kept_.clear();
    line_ = "账号：" + page.name + " 积分：" + page.points;
    return std::nullopt;
}

std::optional<Notice> ForumAccount::login_fault(const ForumPage& page) {
    if (page.empty) {
        return Notice{"请检查网络或重试！", std::string(kLoginFailedCaption)};
    }
    if (!page.member_found()) {
        return Notice{"信息获取失败，建议切换登录方式", std::string(kLoginFailedCaption)};
    }
    return std::nullopt;
}

std::optional<Notice> ForumAccount::cookie_text_fault(std::string_view text) {
    if (gbk_byte_length(text) < kShortestCookie) {
        return Notice{"你输入的是不是Cookie，心里没点数？", "瞎鸡儿乱点啥"};
    }
    return std::nullopt;
}

Notice ForumAccount::login_success(const ForumPage& page, bool by_scan) {
    std::string text = member_text(page);
    if (by_scan) {
        text += "\r\n\r\nCookie已复制，如需就自行保存，下次可通过Cookie登录开启监控";
    }
    return Notice{std::move(text), "登录成功"};
}

void ForumAccount::take_login(std::string cookie) {
    cookie_ = std::move(cookie);
    kept_.clear();
}

}  // namespace yy
