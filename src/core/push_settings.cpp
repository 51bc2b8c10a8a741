#include "core/push_settings.h"

#include <algorithm>

#include "core/text_rules.h"

namespace yy {

namespace {

// Addresses and formats as the services document them:
// Server酱 https://sct.ftqq.com and https://github.com/easychen/serverchan-sdk (sctp keys),
// PushPlus https://www.pushplus.plus/doc/guide/api.html,
// WxPusher https://wxpusher.zjiecode.com/docs/spt.html,
// Bark https://github.com/Finb/bark-server/blob/master/docs/API_V2.md,
// 企业微信 https://developer.work.weixin.qq.com/document/path/91770,
// 钉钉 https://open.dingtalk.com/document/robots/customize-robot-security-settings,
// 飞书 https://open.feishu.cn/document/client-docs/bot-v3/add-custom-bot,
// Telegram https://core.telegram.org/bots/api#sendmessage, ntfy https://docs.ntfy.sh/publish/.
// "{key}" and "{n}" in an address are filled in when a push is sent.
const std::vector<PushField> kFields = {
    {"serverchan", "serverchan.on", "启用", "假", false, true},
    {"serverchan", "serverchan.sendkey", "SendKey", "", true, false},
    {"serverchan", "serverchan.url", "接口地址", "https://sctapi.ftqq.com/{key}.send", false,
     false},
    {"serverchan", "serverchan.sc3_url", "Server酱³接口地址",
     "https://{n}.push.ft07.com/send/{key}.send", false, false},
    {"pushplus", "pushplus.on", "启用", "假", false, true},
    {"pushplus", "pushplus.token", "Token", "", true, false},
    {"pushplus", "pushplus.url", "接口地址", "https://www.pushplus.plus/send", false, false},
    {"wxpusher", "wxpusher.on", "启用", "假", false, true},
    {"wxpusher", "wxpusher.spt", "SPT", "", true, false},
    {"wxpusher", "wxpusher.url", "接口地址",
     "https://wxpusher.zjiecode.com/api/send/message/simple-push", false, false},
    {"bark", "bark.on", "启用", "假", false, true},
    {"bark", "bark.server", "服务器", "https://api.day.app", false, false},
    {"bark", "bark.key", "Key", "", true, false},
    {"bark", "bark.group", "分组", "鹰眼速递", false, false},
    {"wecom", "wecom.on", "启用", "假", false, true},
    {"wecom", "wecom.key", "机器人Key", "", true, false},
    {"wecom", "wecom.url", "接口地址", "https://qyapi.weixin.qq.com/cgi-bin/webhook/send", false,
     false},
    {"dingtalk", "dingtalk.on", "启用", "假", false, true},
    {"dingtalk", "dingtalk.token", "access_token", "", true, false},
    {"dingtalk", "dingtalk.secret", "加签密钥", "", true, false},
    {"dingtalk", "dingtalk.url", "接口地址", "https://oapi.dingtalk.com/robot/send", false, false},
    {"feishu", "feishu.on", "启用", "假", false, true},
    {"feishu", "feishu.token", "Webhook令牌", "", true, false},
    {"feishu", "feishu.secret", "签名密钥", "", true, false},
    {"feishu", "feishu.url", "接口地址", "https://open.feishu.cn/open-apis/bot/v2/hook/{key}",
     false, false},
    {"telegram", "telegram.on", "启用", "假", false, true},
    {"telegram", "telegram.token", "Bot Token", "", true, false},
    {"telegram", "telegram.chat_id", "Chat ID", "", false, false},
    {"telegram", "telegram.url", "接口地址", "https://api.telegram.org/bot{key}/sendMessage", false,
     false},
    {"ntfy", "ntfy.on", "启用", "假", false, true},
    {"ntfy", "ntfy.server", "服务器", "https://ntfy.sh", false, false},
    {"ntfy", "ntfy.topic", "主题", "", true, false},
    {"ntfy", "ntfy.token", "访问令牌", "", true, false},
    {"webhook", "webhook.on", "启用", "假", false, true},
    {"webhook", "webhook.url", "地址", "", true, false},
};

const std::vector<PushChannelInfo> kChannels = {
    {"serverchan", "Server酱"}, {"pushplus", "PushPlus"}, {"wxpusher", "WxPusher"},
    {"bark", "Bark"},           {"wecom", "企业微信"},    {"dingtalk", "钉钉"},
    {"feishu", "飞书"},         {"telegram", "Telegram"}, {"ntfy", "ntfy"},
    {"webhook", "Webhook"},
};

}  // namespace

const std::vector<PushChannelInfo>& push_channels() {
    return kChannels;
}

const std::vector<PushField>& push_fields() {
    return kFields;
}

const PushField* find_push_field(std::string_view name) {
    const auto found = std::find_if(kFields.begin(), kFields.end(),
                                    [&](const PushField& f) { return f.name == name; });
    return found == kFields.end() ? nullptr : &*found;
}

std::string push_switch_field(std::string_view channel) {
    return std::string(channel) + ".on";
}

std::string PushSettings::text(std::string_view name) const {
    const auto held = values.find(name);
    if (held != values.end()) {
        return held->second;
    }
    const PushField* field = find_push_field(name);
    return field != nullptr ? std::string(field->default_value) : std::string();
}

bool PushSettings::flag(std::string_view name) const {
    return flag_from_text(text(name));
}

bool PushSettings::operator==(const PushSettings& other) const {
    return std::all_of(kFields.begin(), kFields.end(),
                       [&](const PushField& f) { return text(f.name) == other.text(f.name); });
}

}  // namespace yy
