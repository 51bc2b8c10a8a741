#include "alerts/push_channel.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "alerts/push_channel_kinds.h"
#include "web/url_secrets.h"

namespace yy {

namespace {

using Maker = std::unique_ptr<PushChannel> (*)(const PushSettings&);

const std::pair<std::string_view, Maker> kMakers[] = {
    {"serverchan", make_serverchan},
    {"pushplus", make_pushplus},
    {"wxpusher", make_wxpusher},
    {"bark", make_bark},
    {"wecom", make_wecom},
    {"dingtalk", make_dingtalk},
    {"feishu", make_feishu},
    {"telegram", make_telegram},
    {"ntfy", make_ntfy},
    {"webhook", make_webhook},
};

}  // namespace

std::unique_ptr<PushChannel> make_push_channel(std::string_view id, const PushSettings& settings) {
    for (const auto& [name, make] : kMakers) {
        if (name == id) {
            return make(settings);
        }
    }
    return nullptr;
}

std::vector<std::string> push_secrets(std::string_view id, const PushSettings& settings) {
    std::vector<std::string> secrets;
    for (const PushField& field : push_fields()) {
        if (field.channel != id || !field.secret) {
            continue;
        }
        const std::string value = settings.text(field.name);
        secrets.push_back(value);
        secrets.push_back(url_encoded(value));
        for (std::string& part : url_secret_parts(value)) {
            secrets.push_back(std::move(part));
        }
    }
    return secrets;
}

std::vector<std::string> every_push_secret(const PushSettings& settings) {
    std::vector<std::string> secrets;
    for (const PushChannelInfo& channel : push_channels()) {
        std::ranges::move(push_secrets(channel.id, settings), std::back_inserter(secrets));
    }
    return secrets;
}

PushOutcome missing_setting(std::string_view label) {
    return {false, "未填写" + std::string(label)};
}

std::string filled_address(
    std::string address,
    std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
    for (const auto& [name, value] : values) {
        std::string encoded = url_encoded(value);
        for (std::size_t at = encoded.find("%3A"); at != std::string::npos;
             at = encoded.find("%3A", at)) {
            encoded.replace(at, 3, ":");
        }
        for (std::size_t at = address.find(name); at != std::string::npos;
             at = address.find(name, at + encoded.size())) {
            address.replace(at, name.size(), encoded);
        }
    }
    return address;
}

}  // namespace yy
