#pragma once
#include <string>

#include "core/alert_ports.h"
#include "core/journal_sink.h"
#include "core/post.h"
#include "core/source.h"

namespace yy {

inline constexpr const char* kToastTitle = "有新线报啦！";
inline constexpr const char* kJournalType = "鹰眼速递";

// The post's time, or "无时间" for a source whose page carries none (券妈妈); used by the mail
// and the aggregated row.
std::string time_or_fixed_text(const Source& source, const Post& post);

ToastRequest post_toast(const Source& source, const Post& post, int stay_seconds);

// `keyword_text` is the source's 关键词语, the keywords line of the forum boards' mails.
MailAlert post_mail(const Source& source, const Post& post, const std::string& keyword_text);

// What a push tells of the post: the facts of the mail.
PushPost post_push(const Source& source, const Post& post);

JournalEntry post_journal_entry(const Source& source, const Post& post, std::string time_text);

inline constexpr const char* kMatchLimitRecord =
    "列表页过于复杂，匹配在页尾之前停止，本轮可能漏掉部分帖子";

// Written once per pass when a list page made the matcher give up before its end.
JournalEntry match_limit_journal_entry(const Source& source, std::string time_text);

}  // namespace yy
