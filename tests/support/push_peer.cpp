#include "support/push_peer.h"

#include <nlohmann/json.hpp>

#include "support/peer_query.h"

namespace yy::test {

PushPeer::PushPeer(std::string secret)
    : secret_(std::move(secret)),
      peer_({"/usr/bin/python3", peer_script("push_peer.py"), secret_}) {}

PushSettings PushPeer::all_channels() const {
    const std::string base = peer_.base_url();
    PushSettings s;
    for (const PushChannelInfo& channel : push_channels()) {
        s.set(push_switch_field(channel.id), "真");
    }
    for (const char* name : {"serverchan.sendkey", "pushplus.token", "wxpusher.spt", "bark.key",
                             "wecom.key", "dingtalk.token", "dingtalk.secret", "feishu.token",
                             "feishu.secret", "telegram.token", "ntfy.topic", "ntfy.token"}) {
        s.set(name, secret_);
    }
    s.set("serverchan.url", base + "/sct/{key}.send");
    s.set("serverchan.sc3_url", base + "/sc3/{n}/send/{key}.send");
    s.set("pushplus.url", base + "/pushplus/send");
    s.set("wxpusher.url", base + "/wxpusher/simple-push");
    s.set("bark.server", base + "/bark");
    s.set("wecom.url", base + "/wecom/send");
    s.set("dingtalk.url", base + "/dingtalk/send");
    s.set("feishu.url", base + "/feishu/hook/{key}");
    s.set("telegram.chat_id", "10086");
    s.set("telegram.url", base + "/telegram/bot{key}/sendMessage");
    s.set("ntfy.server", base + "/ntfy");
    s.set("webhook.url", base + "/webhook");
    return s;
}

std::vector<RecordedPush> PushPeer::pushes() const {
    std::vector<RecordedPush> result;
    const auto list =
        nlohmann::json::parse(peer_answer(peer_.base_url(), "pushes").value_or(""), nullptr, false);
    if (!list.is_array()) {
        return result;
    }
    for (const auto& item : list) {
        result.push_back({item.value("channel", ""), item.value("title", ""),
                          item.value("text", ""), item.value("link", "")});
    }
    return result;
}

void PushPeer::answer_with(const std::string& mode) const {
    peer_answer(peer_.base_url(), "answer?mode=" + mode);
}

}  // namespace yy::test
