#pragma once
#include <string>

#include "app_settings.h"
#include "config_store.h"
#include "core/journal_sink.h"

namespace yy {

// What the load found that only the UI can apply.
struct LoadResult {
    // CookieA followed by CookieB, for the stored-account check; the UI decides what becomes
    // the forum cookie (AppSettings::forum_cookie).
    std::string stored_cookie;
};

// The data side of the configuration load: reads record 1 of Config.edb into `settings`, in
// this order (flags: only "真" is yes):
//   1 主题ID -> theme_id, 1 stays 1 and every other number becomes 2
//   2 老板键, 快捷关闭键 -> boss_key, quick_close_key
//   3 CookieA, CookieB -> LoadResult::stored_cookie
//   4 QQ号码, 授权码, 接收方
//   5 窗口置顶, 贴边隐藏, 老板键不弹窗
//   6 开机自启 -> program_auto_start; a开机自启 ... m开机自启 -> source(x).auto_start
//   7 远程地址, 读取间隔
//   8 sbg弹窗提醒, sbg音效提醒, sbg邮件提醒
//   9 for a ... m: 监控间隔, 弹窗停留, 音效提醒, 弹窗提醒, 邮件提醒, and for a ... f 关键词语
//  10 the push table -> push and source(x).push_alert (defaults for rows it lacks)
//  11 the site-address and custom-source tables -> site_addresses, custom_sources
// Never read, so `settings` keeps what it holds: ID, 程序版本, sbg监控间隔, sbg弹窗停留,
// sbg关键词语, g关键词语 ... m关键词语. A field that cannot be read counts as empty text.
//
// The UI then applies, in this order: the theme (theme_id); the two hotkeys registered from
// boss_key and quick_close_key (one id appended to each id list); the account check with
// stored_cookie; the autostart button caption, "取消开机自启" when program_auto_start and
// "设置开机自启" otherwise, with the source group disabled while it reads "取消开机自启"; the
// automatic start of the ticked sources; and last record_configuration_loaded().
LoadResult load_configuration(const ConfigStore& store, AppSettings& settings);

// The run-log record of a load: "读取程序配置", "读取配置", the time of now, empty remark.
void record_configuration_loaded(JournalSink& journal);

}  // namespace yy
