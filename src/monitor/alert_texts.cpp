#include "alert_texts.h"

namespace yy {

std::string time_or_fixed_text(const Source& source, const Post& post) {
    return source.has_post_time ? post.time : "无时间";
}

ToastRequest post_toast(const Source& source, const Post& post, int stay_seconds) {
    return ToastRequest{
        .title = kToastTitle,
        .stay_seconds = stay_seconds,
        .line1 = source.alert_label + post.title,
        .line2 = "【时间】:" + (source.has_post_time ? post.time : std::string("无")),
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
    const std::string time = source.has_post_time ? post.time : std::string("无");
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
