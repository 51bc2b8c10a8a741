#include "cli/config_rules.h"

#include <algorithm>

#include "alerts/push_message.h"
#include "core/push_settings.h"
#include "monitor/catalog.h"
#include "monitor/site_addresses.h"

namespace yy {

namespace {

constexpr std::size_t kMaxTextBytes = 512;
constexpr int kRemoteIntervalFloor = 300;

bool whole_number(std::string_view text) {
    return !text.empty() && text.size() <= 9 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool ends_with_setting(std::string_view field, std::string_view setting, SourceId& id) {
    for (SourceId candidate : kAllSources) {
        if (source_field(candidate, setting) == field) {
            id = candidate;
            return true;
        }
    }
    return false;
}

bool is_flag(std::string_view field) {
    SourceId id{};
    if (field == kFieldAlwaysOnTop || field == kFieldEdgeHide || field == kFieldBossKeyNoPopup ||
        field == kFieldAutoStart) {
        return true;
    }
    for (SourceId candidate : kAllSources) {
        if (candidate != SourceId::sbg && autostart_field(candidate) == field) {
            return true;
        }
    }
    if (const PushField* push = find_push_field(field)) {
        return push->flag;
    }
    return is_push_setting(field) || ends_with_setting(field, kSettingSound, id) ||
           ends_with_setting(field, kSettingPopup, id) ||
           ends_with_setting(field, kSettingMail, id);
}

std::string interval_refusal(SourceId id, std::string_view value) {
    const int floor = catalog_entry(id).min_interval.value_or(1);
    if (!whole_number(value) || std::stoi(std::string(value)) < floor) {
        return "监控间隔须为不小于" + std::to_string(floor) + "的整数秒";
    }
    return {};
}

std::string hotkey_refusal(const ConfigStore& store, std::string_view field,
                           std::string_view value) {
    const std::string_view other = field == kFieldBossKey ? kFieldQuickCloseKey : kFieldBossKey;
    if (value.empty() || value == store.read_text(other)) {
        return "按键设置存在冲突无法保存";
    }
    return {};
}

std::string address_refusal(std::string_view field, std::string_view value) {
    const bool address = field.ends_with(".url") || field.ends_with(".server");
    if (address && !value.empty() && !openable_link(value)) {
        return "地址须以 http:// 或 https:// 开头";
    }
    return {};
}

std::string typed_refusal(const ConfigStore& store, std::string_view field,
                          std::string_view value) {
    SourceId id{};
    if (field == kFieldThemeId) {
        return value == "1" || value == "2" ? "" : "主题ID只能是1或2";
    }
    if (setting_kind(field).site_address) {
        return value.empty() ? "" : site_address_refusal(value);
    }
    if (is_flag(field)) {
        return value == "真" || value == "假" ? "" : "开关只能是“真”或“假”";
    }
    if (field == kFieldBossKey || field == kFieldQuickCloseKey) {
        return hotkey_refusal(store, field, value);
    }
    if (field == kFieldRemoteInterval) {
        const bool ok =
            whole_number(value) && std::stoi(std::string(value)) >= kRemoteIntervalFloor;
        return ok ? "" : "读取间隔时长不能少于5分钟（300秒）";
    }
    if (ends_with_setting(field, kSettingInterval, id)) {
        return interval_refusal(id, value);
    }
    if (ends_with_setting(field, kSettingPopupStay, id)) {
        return whole_number(value) ? "" : "弹窗停留须为整数秒";
    }
    return address_refusal(field, value);
}

}  // namespace

SettingKind setting_kind(std::string_view field) {
    if (const PushField* push = find_push_field(field)) {
        return {true, true, push->secret};
    }
    if (is_push_setting(field)) {
        return {true, true, false};
    }
    if (is_site_address_field(field)) {
        return {.known = true, .site_address = true};
    }
    if (find_config_field(field) != nullptr) {
        const bool secret =
            field == kFieldAuthCode || field == kFieldCookieA || field == kFieldCookieB;
        return {true, false, secret};
    }
    return {};
}

std::string refusal(const ConfigStore& store, std::string_view field, std::string_view value) {
    if (!setting_kind(field).known) {
        return "没有这个设置项";
    }
    if (field == kFieldId || field == kFieldVersion) {
        return "这个设置项只读";
    }
    if (value.size() > kMaxTextBytes ||
        value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
        return "值过长或含有换行";
    }
    return typed_refusal(store, field, value);
}

}  // namespace yy
