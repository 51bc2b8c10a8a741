// Chat robots: 钉钉, 飞书 and Telegram.
#include <chrono>

#include "alerts/push_channel_kinds.h"
#include "alerts/push_sign.h"

namespace yy {

namespace {

using nlohmann::json;

// 钉钉 documents no maximum for the markdown title or text: the title is only the preview line of
// the conversation, and the text is kept to 飞书's size.
constexpr std::size_t kDingTalkTitleChars = 64;
constexpr std::size_t kDingTalkTextBytes = 18000;
// 飞书 refuses a custom robot request over 20 KB; the rest is left for the JSON around the text.
constexpr std::size_t kFeishuTextBytes = 18000;
// Telegram takes a message text of at most 4096 characters; bytes are never fewer.
constexpr std::size_t kTelegramTextBytes = 4000;

std::int64_t unix_time_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// https://open.dingtalk.com/document/robots/customize-robot-security-settings: with 加签,
// timestamp (ms) and sign = Base64(HMAC-SHA256(secret, timestamp + "\n" + secret)), URL-encoded
// once, are query parameters beside access_token; errcode 0.
class DingTalk final : public PushChannel {
  public:
    explicit DingTalk(const PushSettings& s)
        : token_(s.text("dingtalk.token")),
          secret_(s.text("dingtalk.secret")),
          url_(s.text("dingtalk.url")) {}

    PushOutcome send(const PushMessage& message) const override {
        if (token_.empty()) {
            return missing_setting("access_token");
        }
        std::string address = url_ + "?access_token=" + url_encoded(token_);
        if (!secret_.empty()) {
            const std::string timestamp = std::to_string(unix_time_ms());
            const std::string sign = hmac_sha256_base64(secret_, timestamp + "\n" + secret_);
            address += "&timestamp=" + timestamp + "&sign=" + url_encoded(sign);
        }
        const json body = {{"msgtype", "markdown"},
                           {"markdown",
                            {{"title", cut_chars(message.title, kDingTalkTitleChars)},
                             {"text", markdown_body(message, kDingTalkTextBytes)}}}};
        return judged_by_code(post_push(address, "application/json", json_text(body)), "errcode", 0,
                              "errmsg");
    }

  private:
    std::string token_, secret_, url_;
};

// https://open.feishu.cn/document/client-docs/bot-v3/add-custom-bot: with 签名校验, timestamp
// (s) and sign = Base64(HMAC-SHA256(timestamp + "\n" + secret, empty message)) in the body;
// code 0.
class Feishu final : public PushChannel {
  public:
    explicit Feishu(const PushSettings& s)
        : token_(s.text("feishu.token")),
          secret_(s.text("feishu.secret")),
          url_(s.text("feishu.url")) {}

    PushOutcome send(const PushMessage& message) const override {
        if (token_.empty()) {
            return missing_setting("Webhook令牌");
        }
        json body = {
            {"msg_type", "text"},
            {"content", {{"text", message.title + "\n" + plain_body(message, kFeishuTextBytes)}}}};
        if (!secret_.empty()) {
            const std::string timestamp = std::to_string(unix_time_ms() / 1000);
            body["timestamp"] = timestamp;
            body["sign"] = hmac_sha256_base64(timestamp + "\n" + secret_, "");
        }
        return judged_by_code(post_push(filled_address(url_, {{"{key}", token_}}),
                                        "application/json", json_text(body)),
                              "code", 0, "msg");
    }

  private:
    std::string token_, secret_, url_;
};

// https://core.telegram.org/bots/api#sendmessage: chat_id and text (at most 4096 characters),
// here as HTML with the link; ok true.
class Telegram final : public PushChannel {
  public:
    explicit Telegram(const PushSettings& s)
        : token_(s.text("telegram.token")),
          chat_id_(s.text("telegram.chat_id")),
          url_(s.text("telegram.url")) {}

    PushOutcome send(const PushMessage& message) const override {
        if (token_.empty() || chat_id_.empty()) {
            return missing_setting(token_.empty() ? "Bot Token" : "Chat ID");
        }
        const json body = {{"chat_id", chat_id_},
                           {"text", html_body(message, kTelegramTextBytes)},
                           {"parse_mode", "HTML"},
                           {"disable_web_page_preview", true}};
        return judged_by_code(post_push(filled_address(url_, {{"{key}", token_}}),
                                        "application/json", json_text(body)),
                              "ok", true, "description");
    }

  private:
    std::string token_, chat_id_, url_;
};

}  // namespace

std::unique_ptr<PushChannel> make_dingtalk(const PushSettings& settings) {
    return std::make_unique<DingTalk>(settings);
}

std::unique_ptr<PushChannel> make_feishu(const PushSettings& settings) {
    return std::make_unique<Feishu>(settings);
}

std::unique_ptr<PushChannel> make_telegram(const PushSettings& settings) {
    return std::make_unique<Telegram>(settings);
}

}  // namespace yy
