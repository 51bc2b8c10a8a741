// Channels that reach WeChat: Server酱, PushPlus, WxPusher and the 企业微信 group robot.
#include <cctype>

#include "alerts/push_channel_kinds.h"

namespace yy {

namespace {

using nlohmann::json;

// Server酱 takes a title of at most 32 characters and a desp of at most 32 KB.
constexpr std::size_t kServerChanTitleChars = 32;
constexpr std::size_t kServerChanDespBytes = 30000;
// PushPlus documents no maximum for the content; this keeps a long list within reason.
constexpr std::size_t kPushPlusContentBytes = 20000;
// WxPusher takes a summary of at most 100 characters and content of at most 40000 characters.
constexpr std::size_t kWxPusherSummaryChars = 100;
constexpr std::size_t kWxPusherContentBytes = 20000;
// 企业微信 takes markdown content of at most 4096 bytes.
constexpr std::size_t kWeComContentBytes = 4000;

// https://sct.ftqq.com: POST title (at most 32 characters) and desp (Markdown); code 0 is
// success. A key "sctp<n>t..." belongs to Server酱³ at its own numbered host.
class ServerChan final : public PushChannel {
  public:
    explicit ServerChan(const PushSettings& s)
        : key_(s.text("serverchan.sendkey")),
          url_(s.text("serverchan.url")),
          sc3_url_(s.text("serverchan.sc3_url")) {}

    PushOutcome send(const PushMessage& message) const override {
        if (key_.empty()) {
            return missing_setting("SendKey");
        }
        const std::string body =
            "title=" + url_encoded(cut_chars(message.title, kServerChanTitleChars)) +
            "&desp=" + url_encoded(markdown_body(message, kServerChanDespBytes));
        return judged_by_code(
            post_push(address(), "application/x-www-form-urlencoded;charset=utf-8", body), "code",
            0, "message");
    }

  private:
    std::string address() const {
        std::size_t end = 4;
        while (end < key_.size() && std::isdigit(static_cast<unsigned char>(key_[end]))) {
            ++end;
        }
        const bool sc3 =
            key_.starts_with("sctp") && end > 4 && end < key_.size() && key_[end] == 't';
        if (sc3) {
            return filled_address(sc3_url_, {{"{n}", key_.substr(4, end - 4)}, {"{key}", key_}});
        }
        return filled_address(url_, {{"{key}", key_}});
    }

    std::string key_, url_, sc3_url_;
};

// https://www.pushplus.plus/doc/guide/api.html: JSON token, title, content, template; code 200.
class PushPlus final : public PushChannel {
  public:
    explicit PushPlus(const PushSettings& s)
        : token_(s.text("pushplus.token")), url_(s.text("pushplus.url")) {}

    PushOutcome send(const PushMessage& message) const override {
        if (token_.empty()) {
            return missing_setting("Token");
        }
        const json body = {{"token", token_},
                           {"title", cut_chars(message.title, kPushTitleChars)},
                           {"content", markdown_body(message, kPushPlusContentBytes)},
                           {"template", "markdown"}};
        return judged_by_code(post_push(url_, "application/json", json_text(body)), "code", 200,
                              "msg");
    }

  private:
    std::string token_, url_;
};

// https://wxpusher.zjiecode.com/docs/spt.html: JSON content, summary, contentType, spt, url;
// code 1000.
class WxPusher final : public PushChannel {
  public:
    explicit WxPusher(const PushSettings& s)
        : spt_(s.text("wxpusher.spt")), url_(s.text("wxpusher.url")) {}

    PushOutcome send(const PushMessage& message) const override {
        if (spt_.empty()) {
            return missing_setting("SPT");
        }
        json body = {{"content", plain_body(message, kWxPusherContentBytes)},
                     {"summary", cut_chars(message.title, kWxPusherSummaryChars)},
                     {"contentType", 1},
                     {"spt", spt_}};
        if (const std::string link = single_link(message); !link.empty()) {
            body["url"] = link;
        }
        return judged_by_code(post_push(url_, "application/json", json_text(body)), "code", 1000,
                              "msg");
    }

  private:
    std::string spt_, url_;
};

// https://developer.work.weixin.qq.com/document/path/91770: JSON msgtype markdown, content at
// most 4096 bytes; errcode 0.
class WeCom final : public PushChannel {
  public:
    explicit WeCom(const PushSettings& s) : key_(s.text("wecom.key")), url_(s.text("wecom.url")) {}

    PushOutcome send(const PushMessage& message) const override {
        if (key_.empty()) {
            return missing_setting("机器人Key");
        }
        const json body = {{"msgtype", "markdown"},
                           {"markdown", {{"content", markdown_body(message, kWeComContentBytes)}}}};
        return judged_by_code(
            post_push(url_ + "?key=" + url_encoded(key_), "application/json", json_text(body)),
            "errcode", 0, "errmsg");
    }

  private:
    std::string key_, url_;
};

}  // namespace

std::unique_ptr<PushChannel> make_serverchan(const PushSettings& settings) {
    return std::make_unique<ServerChan>(settings);
}

std::unique_ptr<PushChannel> make_pushplus(const PushSettings& settings) {
    return std::make_unique<PushPlus>(settings);
}

std::unique_ptr<PushChannel> make_wxpusher(const PushSettings& settings) {
    return std::make_unique<WxPusher>(settings);
}

std::unique_ptr<PushChannel> make_wecom(const PushSettings& settings) {
    return std::make_unique<WeCom>(settings);
}

}  // namespace yy
