// The cells and texts a post turns into in lists, toasts, mails and the run log.
#include <gtest/gtest.h>

#include "monitor/alert_texts.h"
#include "monitor/catalog.h"
#include "monitor/post_rows.h"

namespace yy {
namespace {

using Cells = std::vector<std::string>;

// Sets only the fields a forum list fills. Task fields stay at their defaults, which is why the
// task and goods cases below build their own Post.
Post forum_post() {
    Post p;
    p.title = "京东 领券";
    p.time = "2023-5-12 10:20";
    p.link = "thread-1-1-1.html";
    p.read_permission = "10";
    p.replies = "12";
    p.views = "345";
    return p;
}

TEST(PostRows, FollowTheColumnsOfEachSourcesList) {
    const Post p = forum_post();
    // Replies "12" and views "345" share one cell, "12/345", and the read permission comes first.
    // Cells are compared by position, so reordering the columns fails here.
    EXPECT_EQ(source_row_cells(catalog_entry(SourceId::a), p),
              (Cells{"10", "京东 领券", "12/345", "2023-5-12 10:20", "thread-1-1-1.html"}));

    Post task;
    task.title = "注册";
    task.time = "t";
    task.link = "l";
    task.task_type = "注册任务";
    task.task_reward = "赏金5果";
    task.task_left = "剩余0票";
    EXPECT_EQ(source_row_cells(catalog_entry(SourceId::f), task),
              (Cells{"注册任务", "赏金5果", "注册", "剩余0票", "t", "l"}));

    // The goods post has no time, and the row for this source has two cells rather than three with
    // an empty one.
    Post goods;
    goods.title = "维达/9.9元";
    goods.link = "https://q/1.html";
    EXPECT_EQ(source_row_cells(catalog_entry(SourceId::m), goods),
              (Cells{"维达/9.9元", "https://q/1.html"}));
}

TEST(PostRows, AggregatedRowsCarryTheSiteLabelAndATimeText) {
    const Post p = forum_post();
    // The label cell ends with a space here, while new_post_of gives the same source's name
    // without it. The comparison is exact, so the space counts.
    EXPECT_EQ(aggregated_row_cells(catalog_entry(SourceId::g), p),
              (Cells{"爱Q生活网 ", "京东 领券", "2023-5-12 10:20", "thread-1-1-1.html"}));
    // The post does carry a time, yet the row says 无时间: the text is chosen by the catalog entry,
    // not by whether the time is empty.
    EXPECT_EQ(aggregated_row_cells(catalog_entry(SourceId::m), p),
              (Cells{"券妈妈", "京东 领券", "无时间", "thread-1-1-1.html"}));
}

TEST(PostRows, NewPostEventsTellWhatTheAggregatedRowShows) {
    const Post p = forum_post();
    const NewPost g = new_post_of(catalog_entry(SourceId::g), p);
    EXPECT_EQ(g.source, "爱Q生活网");
    EXPECT_EQ(g.title, "京东 领券");
    EXPECT_EQ(g.time, "2023-5-12 10:20");
    EXPECT_EQ(g.link, "thread-1-1-1.html");
    EXPECT_EQ(new_post_of(catalog_entry(SourceId::m), p).time, "无时间");
    EXPECT_EQ(new_post_of(catalog_entry(SourceId::f), p).source, "做任务赚果果");
}

TEST(AlertTexts, NameThePostAndItsSource) {
    const Post p = forum_post();
    const Source& b = catalog_entry(SourceId::b);
    const ToastRequest toast = post_toast(b, p, 20);
    EXPECT_EQ(toast.title, "有新线报啦！");
    EXPECT_EQ(toast.stay_seconds, 20);
    EXPECT_EQ(toast.line1, "【活动线报】:京东 领券");
    EXPECT_EQ(toast.line2, "【时间】:2023-5-12 10:20");
    EXPECT_EQ(toast.link, "thread-1-1-1.html");

    const MailAlert mail = post_mail(b, p, "京东*淘宝");
    EXPECT_EQ(mail.post_title, "京东 领券");
    EXPECT_EQ(mail.post_time, "2023-5-12 10:20");
    EXPECT_EQ(mail.post_link, "thread-1-1-1.html");
    EXPECT_EQ(mail.keywords, "京东*淘宝");
    // The keywords passed in are dropped for this source and its own word is mailed instead; for
    // source b above they went through unchanged.
    EXPECT_EQ(post_mail(catalog_entry(SourceId::j), p, "ignored").keywords, "科学刀");

    const JournalEntry entry = post_journal_entry(b, p, "2023年5月12日10时20分");
    EXPECT_EQ(entry.record, "标题：京东 领券  时间：2023-5-12 10:20  链接：thread-1-1-1.html");
    EXPECT_EQ(entry.type, "鹰眼速递");
    EXPECT_EQ(entry.time, "2023年5月12日10时20分");
    EXPECT_EQ(entry.remark, "活动线报");
    EXPECT_EQ(post_journal_entry(catalog_entry(SourceId::sbg), p, "").remark, "首页拾贝阁");
}

TEST(AlertTexts, UseFixedTimeTextsForASiteWithoutPostTimes) {
    Post p;
    p.title = "维达/9.9元";
    p.link = "https://q/1.html";
    const Source& m = catalog_entry(SourceId::m);
    // Two wordings are in use for a missing time: 无 in the toast and the journal record, 无时间 in
    // the mail. Merging them would break one side.
    EXPECT_EQ(post_toast(m, p, 20).line2, "【时间】:无");
    EXPECT_EQ(post_mail(m, p, "").post_time, "无时间");
    EXPECT_EQ(post_journal_entry(m, p, "").record,
              "标题：维达/9.9元  时间：无  链接：https://q/1.html");
}

}  // namespace
}  // namespace yy
