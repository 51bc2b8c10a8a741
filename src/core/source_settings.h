#pragma once
#include <string>

namespace yy {

// What the user sets per source. Interval and stay are kept as typed; the worker reads them
// with leading_integer().
struct SourceSettings {
    std::string interval = "10";    // 监控间隔, seconds
    std::string popup_stay = "20";  // 弹窗停留, seconds
    bool sound_alert = false;       // 音效提醒
    bool popup_alert = false;       // 弹窗提醒
    bool mail_alert = false;        // 邮件提醒
    bool push_alert = false;        // 推送提醒 (kept in the push table)
    std::string keywords;           // 关键词语, separated by "*"
    bool auto_start = false;        // 开机自启

    bool operator==(const SourceSettings&) const = default;
};

}  // namespace yy
