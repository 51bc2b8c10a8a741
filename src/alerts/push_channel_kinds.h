#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "alerts/push_channel.h"

namespace yy {

std::unique_ptr<PushChannel> make_serverchan(const PushSettings& settings);
std::unique_ptr<PushChannel> make_pushplus(const PushSettings& settings);
std::unique_ptr<PushChannel> make_wxpusher(const PushSettings& settings);
std::unique_ptr<PushChannel> make_wecom(const PushSettings& settings);
std::unique_ptr<PushChannel> make_dingtalk(const PushSettings& settings);
std::unique_ptr<PushChannel> make_feishu(const PushSettings& settings);
std::unique_ptr<PushChannel> make_telegram(const PushSettings& settings);
std::unique_ptr<PushChannel> make_bark(const PushSettings& settings);
std::unique_ptr<PushChannel> make_ntfy(const PushSettings& settings);
std::unique_ptr<PushChannel> make_webhook(const PushSettings& settings);

// The failure of a channel whose setting `label` is empty.
PushOutcome missing_setting(std::string_view label);

// The address template with each "{name}" replaced by its value, percent-encoded for a path
// (":" kept, as bot tokens carry one).
std::string filled_address(
    std::string address,
    std::initializer_list<std::pair<std::string_view, std::string_view>> values);

}  // namespace yy
