#include "alert_texts.h"

namespace yy {

namespace {

// What stands for the time of a post whose page carries none: the toast and the run log say
// 无, the mail, the pushes and the aggregated row 无时间.
constexpr const char* kNoTimeShort = "无";
constexpr const char* kNoTime = "无时间";

std::string time_or(const Source& source, const Post& post, const char* missing) {
    return source.has_post_time ? post.time : std::string(missing);
}

}  // namespace

std::string time_or_fixed_text(const Source& source, const Post& post) {
    return time_or(source, post, kNoTime);
}

ToastRequest post_toast(const Source& source, const Post& post, int stay_seconds) {
    return ToastRequest{
        .title = kToastTitle,
        .stay_seconds = stay_seconds,
        .line1 = source.alert_label + post.title,
        .line2 = "【时间】:" + time_or(source, post, kNoTimeShort),
        .link = post.link,
    };
}

MailAlert post_mail(const Source& source, const Post& post, const std::string& keyword_text) {
    return MailAlert{
        .post_title = post.title,
        .post_time = time_or_fixed_text(source, post),
        .post_link = post.link,
        .keywords = source.mail_keywords.value_or(keyword_text),
    };
}

PushPost post_push(const Source& source, const Post& post) {
    return PushPost{source.name, post.title, time_or_fixed_text(source, post), post.link};
}

JournalEntry post_journal_entry(const Source& source, const Post& post, std::string time_text) {
    const std::string time = time_or(source, post, kNoTimeShort);
    return JournalEntry{
        .record = "标题：" + post.title + "  时间：" + time + "  链接：" + post.link,
        .type = kJournalType,
        .time = std::move(time_text),
        .remark = source.journal_remark,
    };
}

JournalEntry match_limit_journal_entry(const Source& source, std::string time_text) {
    return JournalEntry{
        .record = kMatchLimitRecord,
        .type = kJournalType,
        .time = std::move(time_text),
        .remark = source.journal_remark,
    };
}

}  // namespace yy
