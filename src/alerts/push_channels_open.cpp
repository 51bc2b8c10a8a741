// Open push services: Bark, ntfy and a webhook of the user's own.
#include "alerts/push_channel_kinds.h"
#include "alerts/push_sign.h"
#include "core/run_log_time.h"
#include "web/url_resolve.h"

namespace yy {

namespace {

using nlohmann::json;

// Bark goes through Apple's push service, which takes a payload of at most 4096 bytes: the
// body leaves room for the title, the group and the link.
constexpr std::size_t kBarkBodyBytes = 3000;
// ntfy takes a message of at most 4096 bytes; a longer one would arrive as an attachment.
constexpr std::size_t kNtfyMessageBytes = 4000;

bool ascii_only(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80 || static_cast<unsigned char>(c) < 0x20) {
            return false;
        }
    }
    return true;
}

// https://github.com/Finb/bark-server/blob/master/docs/API_V2.md: JSON title, body, url, group
// to {server}/{key}; code 200.
class Bark final : public PushChannel {
  public:
    explicit Bark(const PushSettings& s)
        : server_(s.text("bark.server")), key_(s.text("bark.key")), group_(s.text("bark.group")) {}

    PushOutcome send(const PushMessage& message) const override {
        if (key_.empty()) {
            return missing_setting("Key");
        }
        json body = {{"title", cut_chars(message.title, kPushTitleChars)},
                     {"body", plain_body(message, kBarkBodyBytes)},
                     {"group", group_}};
        if (const std::string link = single_link(message); !link.empty()) {
            body["url"] = link;
        }
        return judged_by_code(post_push(join_url_path(server_, url_encoded(key_)),
                                        "application/json", json_text(body)),
                              "code", 200, "message");
    }

  private:
    std::string server_, key_, group_;
};

// https://docs.ntfy.sh/publish/: the text is the body; Title (RFC 2047 when not ASCII) and
// Click are headers, a token goes as Bearer. Any 2xx is success.
class Ntfy final : public PushChannel {
  public:
    explicit Ntfy(const PushSettings& s)
        : server_(s.text("ntfy.server")),
          topic_(s.text("ntfy.topic")),
          token_(s.text("ntfy.token")) {}

    PushOutcome send(const PushMessage& message) const override {
        if (topic_.empty()) {
            return missing_setting("主题");
        }
        const std::string title = cut_chars(message.title, kPushTitleChars);
        std::vector<std::string> headers = {
            "Title: " + (ascii_only(title) ? title : "=?UTF-8?B?" + base64_text(title) + "?=")};
        if (const std::string link = single_link(message); !link.empty()) {
            headers.push_back("Click: " + link);
        }
        if (!token_.empty()) {
            headers.push_back("Authorization: Bearer " + token_);
        }
        return judged_by_status(post_push(join_url_path(server_, url_encoded(topic_)),
                                          "text/plain; charset=utf-8",
                                          plain_body(message, kNtfyMessageBytes), headers));
    }

  private:
    std::string server_, topic_, token_;
};

// JSON {source, title, time, link, posts} for posts, {source, title, time, link, text} for a
// notice. `time` is always when the push was sent; each post keeps its own time in `posts`.
// One post: source, title and link are its own; a list: the first post's source, the push's
// heading and no link; a notice: the source it concerns, its heading and no link.
class Webhook final : public PushChannel {
  public:
    explicit Webhook(const PushSettings& s) : url_(s.text("webhook.url")) {}

    PushOutcome send(const PushMessage& message) const override {
        if (url_.empty()) {
            return missing_setting("地址");
        }
        return judged_by_status(post_push(url_, "application/json", json_text(payload(message))));
    }

  private:
    static json post_json(const PushPost& post) {
        return {{"source", post.source},
                {"title", post.title},
                {"time", post.time},
                {"link", post.link}};
    }

    static json payload(const PushMessage& message) {
        if (message.posts.empty()) {
            return {{"source", message.source},
                    {"title", message.title},
                    {"time", run_log_time_now()},
                    {"link", ""},
                    {"text", message.text}};
        }
        const bool one = message.posts.size() == 1;
        const PushPost& first = message.posts.front();
        json body = {{"source", first.source},
                     {"title", one ? first.title : message.title},
                     {"time", run_log_time_now()},
                     {"link", one ? first.link : ""},
                     {"posts", json::array()}};
        for (const PushPost& post : message.posts) {
            body["posts"].push_back(post_json(post));
        }
        return body;
    }

    std::string url_;
};

}  // namespace

std::unique_ptr<PushChannel> make_bark(const PushSettings& settings) {
    return std::make_unique<Bark>(settings);
}

std::unique_ptr<PushChannel> make_ntfy(const PushSettings& settings) {
    return std::make_unique<Ntfy>(settings);
}

std::unique_ptr<PushChannel> make_webhook(const PushSettings& settings) {
    return std::make_unique<Webhook>(settings);
}

}  // namespace yy
