#include "cli/config_rules.h"

#include <algorithm>

#include <cstdio>

#include "core/gbk.h"
#include "core/push_settings.h"
#include "core/text_rules.h"
#include "desktop/hotkey.h"
#include "desktop/hotkey_capture.h"
#include "monitor/site_addresses.h"
#include "store/web_address.h"
#include "store/web_table.h"

namespace yy {

namespace {

constexpr std::size_t kMaxTextBytes = 512;
constexpr std::size_t kLeastPasswordBytes = 8;

bool whole_number(std::string_view text) {
    return !text.empty() && text.size() <= 9 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string interval_refusal(std::string_view field, int floor, std::string_view value) {
    if (whole_number(value) && std::stoi(std::string(value)) >= floor) {
        return {};
    }
    if (field == kFieldRemoteInterval) {
        return "读取间隔时长不能少于5分钟（" + std::to_string(floor) + "秒）";
    }
    return "监控间隔须为不小于" + std::to_string(floor) + "的整数秒";
}

// What every value is checked for, whatever its field: it must stay one line of readable text
// in the file, in a terminal and in a request.
std::string text_refusal(std::string_view value) {
    if (value.size() > kMaxTextBytes) {
        return "值过长（最多 " + std::to_string(kMaxTextBytes) + " 字节）";
    }
    if (!is_valid_utf8(value)) {
        return "不是有效的 UTF-8 文字";
    }
    const auto control = std::ranges::find_if(value, is_control_character);
    if (control != value.end()) {
        char code[8];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned char>(*control));
        return std::string("不能含控制字符（如制表符、换行、ESC），这里有 ") + code;
    }
    return {};
}

// A hotkey as the settings box shows it after the keys were pressed, with a key the desktop can
// register ("无" for none), and never the other hotkey's.
std::string hotkey_refusal(const ConfigStore& store, std::string_view field,
                           std::string_view value) {
    if (!is_captured_text(value)) {
        return "热键应写作窗口里按下后显示的样子，如“Ctrl + Alt + B”，或“无”";
    }
    Hotkey hotkey;
    if (value != HotkeyCapture::kNothing && (!Hotkey::parse(value, hotkey) || hotkey.key == 0)) {
        return "这个键不能用作热键";
    }
    const std::string_view other = field == kFieldBossKey ? kFieldQuickCloseKey : kFieldBossKey;
    if (hotkeys_conflict(value, store.read_text(other))) {
        return std::string(kHotkeyConflictText);
    }
    return {};
}

bool holds_address(std::string_view field) {
    return field == kFieldRemoteAddress || field.ends_with(".url") || field.ends_with("_url") ||
           field.ends_with(".server") || is_site_address_field(field);
}

bool host_names(std::string_view value) {
    return std::all_of(value.begin(), value.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '-' || c == ',' || c == ' ';
    });
}

std::string web_refusal(std::string_view field, std::string_view value) {
    if (field == kWebAddressField && !parse_web_address(value)) {
        return "地址须为 IP地址:端口，如 127.0.0.1:8866 或 0.0.0.0:8866";
    }
    if (field == kWebHostsField && !host_names(value)) {
        return "主机名只能含字母、数字、点和减号，多个以逗号分隔";
    }
    if (field == kWebPasswordField && !value.empty() && value.size() < kLeastPasswordBytes) {
        return "网页密码至少" + std::to_string(kLeastPasswordBytes) + "个字符";
    }
    if (field == kWebTokenField && value != kNewTokenWord && value != kRevokeTokenWord) {
        return "只能设为 new（新建令牌，只显示这一次）或 off（撤销令牌）";
    }
    return {};
}

std::string typed_refusal(const ConfigStore& store, std::string_view field,
                          std::string_view value) {
    const SettingKind setting = setting_kind(field);
    if (holds_address(field)) {
        // Empty: no address (the build's, for a site).
        return value.empty() ? "" : site_address_refusal(value);
    }
    if (setting.web && setting.kind != FieldKind::flag) {
        return web_refusal(field, value);
    }
    switch (setting.kind) {
        case FieldKind::theme:
            return value == "1" || value == "2" ? "" : "主题ID只能是1或2";
        case FieldKind::flag:
            return value == "真" || value == "假" ? "" : "开关只能是“真”或“假”";
        case FieldKind::hotkey:
            return hotkey_refusal(store, field, value);
        case FieldKind::interval:
            return interval_refusal(field, setting.floor, value);
        case FieldKind::seconds:
            return whole_number(value) ? "" : "弹窗停留须为整数秒";
        case FieldKind::fixed:  // refused before
        case FieldKind::secret:
        case FieldKind::text:
            break;
    }
    return {};
}

}  // namespace

SettingKind setting_kind(std::string_view field) {
    if (const WebField* web = find_web_field(field)) {
        return {.known = true, .web = true, .kind = web->kind};
    }
    if (const PushField* push = find_push_field(field)) {
        const FieldKind kind =
            push->flag ? FieldKind::flag : (push->secret ? FieldKind::secret : FieldKind::text);
        return {.known = true, .push = true, .kind = kind};
    }
    if (is_push_setting(field)) {
        return {.known = true, .push = true, .kind = FieldKind::flag};
    }
    if (is_site_address_field(field)) {
        return {.known = true, .site_address = true};
    }
    if (const ConfigField* stored = find_config_field(field)) {
        return {.known = true, .kind = stored->kind, .floor = stored->floor};
    }
    return {};
}

std::string refusal(const ConfigStore& store, std::string_view field, std::string_view value) {
    const SettingKind setting = setting_kind(field);
    if (!setting.known) {
        return "没有这个设置项";
    }
    if (setting.kind == FieldKind::fixed) {
        return "这个设置项只读";
    }
    if (std::string why = text_refusal(value); !why.empty()) {
        return why;
    }
    return typed_refusal(store, field, value);
}

}  // namespace yy
