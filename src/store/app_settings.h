#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/push_settings.h"
#include "core/source_id.h"
#include "core/source_settings.h"
#include "monitor/custom_source.h"
#include "monitor/site_addresses.h"

namespace yy {

// Every setting of Config.edb, typed, plus the forum cookie in use. Flags are bool; numbers
// stay the text the user typed (read them with leading_integer()). Each member starts with the
// designed content of its control, which the load then overwrites field by field. ID and
// 程序版本 belong to the file, not to the settings.
//
// Field                              member
// 主题ID                             theme_id (1 灰黑主题, 2 黑橙主题)
// 老板键, 快捷关闭键                 boss_key, quick_close_key
// CookieA + CookieB                  forum_cookie (set by the program after the load, not by it)
// QQ号码, 授权码, 接收方             qq_number, auth_code, recipient
// 窗口置顶, 贴边隐藏, 老板键不弹窗   always_on_top, edge_hide, boss_key_no_popup
// 远程地址, 读取间隔                 remote_address, remote_interval
// 开机自启                           program_auto_start
// a开机自启 ... m开机自启            source(x).auto_start
// x监控间隔, x弹窗停留               source(x).interval, source(x).popup_stay
// x音效提醒, x弹窗提醒, x邮件提醒    source(x).sound_alert, .popup_alert, .mail_alert
// x关键词语                          source(x).keywords
// push table: channel fields        push; x推送提醒 -> source(x).push_alert
// 来源地址 table                     site_addresses (论坛地址, g地址 ... m地址, sbg地址)
// 自定义来源 table                   custom_sources
struct AppSettings {
    int theme_id = 1;
    std::string boss_key = "*";
    std::string quick_close_key = "*";
    std::string forum_cookie;
    std::string qq_number;
    std::string auth_code;
    std::string recipient;
    bool always_on_top = false;
    bool edge_hide = false;
    bool boss_key_no_popup = false;
    std::string remote_address;
    std::string remote_interval = "300";
    bool program_auto_start = false;
    std::array<SourceSettings, kSourceCount> sources;
    // Mail and push when a running source turns unhealthy or healthy again. Kept as a row of
    // the push table, not as a field of the fixed configuration record.
    bool health_alert = false;
    // 合并相同线报: the same deal found on another source within two hours raises no alert.
    // Kept as a row of the push table; on unless the row says "假".
    bool merge_same_deals = true;
    PushSettings push;
    // Only the addresses the user changed; the others are the build's.
    SiteAddresses site_addresses;
    std::vector<CustomSource> custom_sources;

    AppSettings();

    SourceSettings& source(SourceId id) { return sources[index_of(id)]; }
    const SourceSettings& source(SourceId id) const { return sources[index_of(id)]; }

    bool operator==(const AppSettings&) const = default;
};

}  // namespace yy
