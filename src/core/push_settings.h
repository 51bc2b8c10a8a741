#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace yy {

// One setting of a phone push channel. Its name ("bark.key") is its key in the push table of
// Config.edb and on the command line.
struct PushField {
    std::string_view channel;  // "bark"
    std::string_view name;     // "bark.key"
    std::string_view label;    // caption on the settings page
    std::string_view default_value;
    bool secret = false;  // masked on the page and on the command line
    bool flag = false;    // "真"/"假", a switch
};

// One phone push channel and its caption.
struct PushChannelInfo {
    std::string_view id;       // "bark"
    std::string_view caption;  // "Bark"
};

const std::vector<PushChannelInfo>& push_channels();
// Every channel setting in page order: per channel its switch first, then its fields.
const std::vector<PushField>& push_fields();
// The field of that name, or nullptr.
const PushField* find_push_field(std::string_view name);
// "bark.on": the switch of a channel.
std::string push_switch_field(std::string_view channel);

// The per-source push choice is stored beside the channels as "a推送提醒" ... "sbg推送提醒".
inline constexpr std::string_view kSettingPush = "推送提醒";

// The channel settings as stored: a field not held reads as its default.
struct PushSettings {
    std::map<std::string, std::string, std::less<>> values;

    std::string text(std::string_view name) const;
    bool flag(std::string_view name) const;
    void set(std::string_view name, std::string value) {
        values[std::string(name)] = std::move(value);
    }

    bool operator==(const PushSettings& other) const;
};

}  // namespace yy
