// The headless runner's lines: fields that cannot break a tab-separated line, and the one stderr
// line of each run-log record that tells of a problem, never showing a secret.
#include <gtest/gtest.h>

#include "monitor/headless_lines.h"

namespace yy {
namespace {

TEST(TabField, EscapesWhatWouldBreakTheLine) {
    const struct {
        const char* text;
        const char* field;
    } cases[] = {{"京东 满100减20", "京东 满100减20"},
                 {"甲\t乙", "甲\\t乙"},
                 {"甲\r\n乙", "甲\\r\\n乙"},
                 {"C:\\temp", "C:\\\\temp"},
                 {"红\x1b[31m字\a\x7f", "红\\x1b[31m字\\x07\\x7f"},
                 {"", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(tab_field(c.text), c.field) << c.text;
    }
}

TEST(ProblemLine, NamesTheChannelOrSourceAndTheReason) {
    const std::string t = "2026年12月14日9时5分";
    const struct {
        JournalEntry entry;
        const char* line;  // nullptr: no problem
    } cases[] = {
        {{"推送失败！Bark：连接被拒绝", "推送提醒", t, "发送线报推送"},
         "2026年12月14日9时5分\tBark\t连接被拒绝"},
        {{"推送失败！ntfy：HTTP状态403，forbidden", "推送提醒", t, "发送通知推送"},
         "2026年12月14日9时5分\tntfy\tHTTP状态403，forbidden"},
        {{"发送失败！超时", "发送邮件", t, "发送线报邮件"},
         "2026年12月14日9时5分\t邮件\t发送失败！超时"},
        {{"登录邮箱失败！", "登录邮箱", t, "发送线报登录邮箱"},
         "2026年12月14日9时5分\t邮件\t登录邮箱失败！"},
        {{"活动线报连续3次抓取失败（超时），来源异常", "来源状态", t, "活动线报"},
         "2026年12月14日9时5分\t活动线报\t活动线报连续3次抓取失败（超时），来源异常"},
        {{"活动线报恢复正常（HTTP 200，5个帖子）", "来源状态", t, "活动线报"},
         "2026年12月14日9时5分\t活动线报\t活动线报恢复正常（HTTP 200，5个帖子）"},
        {{"列表页过于复杂，匹配在页尾之前停止，本轮可能漏掉部分帖子", "鹰眼速递", t, "科学刀"},
         "2026年12月14日9时5分\t科学刀\t列表页过于复杂，匹配在页尾之前停止，本轮可能漏掉部分帖子"},
        {{"发送成功！新帖", "发送邮件", t, "发送线报邮件"}, nullptr},
        {{"标题：新帖  时间：05-12  链接：x", "鹰眼速递", t, "活动线报"}, nullptr},
        {{"读取程序配置", "读取配置", t, ""}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry.record);
        const auto line = problem_line(c.entry);
        if (c.line == nullptr) {
            EXPECT_FALSE(line);
        } else {
            EXPECT_EQ(line.value_or("(none)"), c.line);
        }
    }
}

struct Journal : JournalSink {
    std::vector<JournalEntry> entries;
    void append(const JournalEntry& entry) override { entries.push_back(entry); }
};

TEST(ProblemEcho, KeepsEveryRecordAndEchoesProblemsWithSecretsMasked) {
    Journal journal;
    std::vector<std::string> echoed;
    ProblemEcho echo(
        journal, [&echoed](const std::string& line) { echoed.push_back(line); },
        [] {
            return std::vector<std::string>{"", "tok123"};
        });
    echo.append({"推送失败！Telegram：chat_id=tok123 无效\n重试", "推送提醒", "t", "发送线报推送"});
    echo.append({"发送成功！新帖", "发送邮件", "t", "发送线报邮件"});
    ASSERT_EQ(journal.entries.size(), 2u);
    EXPECT_EQ(journal.entries[0].record, "推送失败！Telegram：chat_id=tok123 无效\n重试");
    EXPECT_EQ(echoed, std::vector<std::string>{"t\tTelegram\tchat_id=*** 无效\\n重试"});
}

}  // namespace
}  // namespace yy
