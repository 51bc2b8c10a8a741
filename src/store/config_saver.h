#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app_settings.h"
#include "config_store.h"
#include "core/journal_sink.h"
#include "core/notice.h"

namespace yy {

// The message of a save the file would not take (a full disk, a file made read-only).
inline constexpr std::string_view kConfigWriteFailedText = "写入配置数据库失败";

struct [[nodiscard]] SaveResult {
    // False when the save was refused or the file would not take it; nothing was written then. A
    // field the file refuses is skipped without a report, as the rest of the save goes on.
    bool saved = false;
    // "按键设置存在冲突无法保存" / "警告" when boss key and quick-close key are the same text;
    // kConfigWriteFailedText / "警告" when the transaction could not be committed.
    std::optional<Notice> notice;
};

// The fields the configuration save writes, in its order, with their values:
//   老板键, 快捷关闭键, CookieA, CookieB (forum_cookie split), 主题ID (integer),
//   QQ号码, 授权码, 接收方, 窗口置顶, 贴边隐藏, 老板键不弹窗,
//   sbg音效提醒, sbg弹窗提醒, sbg邮件提醒,
//   for a ... f: 监控间隔, 弹窗停留, 音效提醒, 弹窗提醒, 邮件提醒, 关键词语,
//   for g ... m: the same without 关键词语.
// Texts go as typed (no trimming), flags as "真"/"假". Never written here: ID, 程序版本,
// 远程地址, 读取间隔 (save_remote_settings), 开机自启 and a开机自启 ... m开机自启 (the autostart
// switch writes those), sbg监控间隔, sbg弹窗停留, sbg关键词语, g关键词语 ... m关键词语.
std::vector<ConfigWrite> config_save_plan(const AppSettings& settings);

// The configuration save. The UI releases every id of both hotkey id lists before calling,
// whatever the outcome. Refuses (writes nothing) when boss_key equals quick_close_key;
// otherwise writes config_save_plan() and the push table (push_values_of()) as one transaction and,
// once it is committed, appends the run-log record "保存程序配置" / "保存配置" with the time of now
// and an empty remark.
SaveResult save_configuration(ConfigStore& store, const AppSettings& settings,
                              JournalSink& journal);

// What the 开机自启 button stores: 开机自启 as `registered`, then, when `with_selections`,
// a开机自启 ... m开机自启 from the sources' auto_start flags in the order a to m.
std::vector<ConfigWrite> autostart_save_plan(const AppSettings& settings, bool registered,
                                             bool with_selections);

struct [[nodiscard]] RemoteSaveResult {
    // Set when the interval was refused (under 300 or not a number): the two-line message
    // with the title "注意："; or kConfigWriteFailedText / "注意：" when the file would not take a
    // value.
    std::optional<Notice> notice;
    // The interval was refused: 读取间隔 was not written, and the interval box shows
    // kRemoteIntervalFloorText until the user saves again.
    bool interval_refused = false;
};

// The remote-settings save: writes remote_address unless it is empty (so a stored address is
// never cleared here), then remote_interval when its whole number is 300 or more. No run-log
// record.
RemoteSaveResult save_remote_settings(ConfigStore& store, const AppSettings& settings);

}  // namespace yy
