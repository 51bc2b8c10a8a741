/*
 * Compares the catalogue of monitored sources with a table of the exact texts, limits and charsets
 * written out by hand. The main test walks that table and looks up each entry by its id; the
 * others check base addresses against the build settings, blanks inside texts and the independence
 * of copies. The tests read the shared entries and share no other state, so they can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <string>

#include "build_settings.h"
#include "monitor/catalog.h"

namespace yy {
namespace {

struct Names {
    SourceId id;
    const char* list_path;
    Charset charset;
    const char* alert_label;
    const char* aggregate_label;
    const char* journal_remark;
    const char* mail_keywords;  // nullptr: the source's keyword text
    int min_interval;           // 0: none
    const char* default_stay;
};

// The texts rows, alerts, mails and the run log show; trailing blanks are part of them.
const Names kNames[] = {
    {SourceId::a, "/forum-15-1.html", Charset::gbk, "【赚客大家谈】:", "赚客大家谈", "赚客大家谈",
     nullptr, 5, "20"},
    {SourceId::b, "/forum-19-1.html", Charset::gbk, "【活动线报】:", "活动线报", "活动线报",
     nullptr, 5, "20"},
    {SourceId::c, "/forum-31-1.html", Charset::gbk, "【果果换物】:", "果果换物", "果果换物",
     nullptr, 5, "20"},
    {SourceId::d, "/forum-25-1.html", Charset::gbk, "【赚品交换】:", "赚品交换", "赚品交换",
     nullptr, 5, "20"},
    {SourceId::e, "/forum-20-1.html", Charset::gbk, "【邀请专区】:", "邀请专区", "邀请专区",
     nullptr, 5, "20"},
    {SourceId::f, "/forum-11-1.html", Charset::gbk, "【做任务赚果】:", "做任务赚果果", "做任务赚果",
     nullptr, 5, "20"},
    {SourceId::g, "/", Charset::gbk, "【爱Q生活网】:", "爱Q生活网 ", "爱Q生活网", "爱Q生活网", 5,
     "20"},
    {SourceId::h, "/zuixin", Charset::utf8, "【活动资讯网】:", "活动资讯网 ", "活动资讯网",
     "活动资讯网", 5, "20"},
    {SourceId::i, "/", Charset::utf8, "【小刀娱乐网】:", "小刀娱乐网 ", "小刀娱乐网", "小刀娱乐网",
     5, "20"},
    {SourceId::j, "/forum-42-1.html", Charset::utf8, "【科学刀】:", "科学刀论坛 ", "科学刀",
     "科学刀", 10, "20"},
    {SourceId::k, "/", Charset::gbk, "【技术QQ网】:", "技术QQ网 ", "技术QQ网", "技术QQ网", 10,
     "20"},
    {SourceId::l, "/", Charset::gbk, "【QQ业务乐园】:", "QQ业务乐园", "QQ业务乐园", "QQ业务乐园",
     10, "20"},
    {SourceId::m, "/", Charset::utf8, "【券妈妈】:", "券妈妈", "券妈妈", "券妈妈", 10, "20"},
    {SourceId::sbg, "", Charset::utf8, "【拾贝阁】:", "", "首页拾贝阁", "拾贝阁", 0, "10"},
};

TEST(Catalog, NamesEverySourceAsItsRowsAlertsAndLogShowIt) {
    // A source added to kAllSources without a row in the table fails here, before the loop could
    // pass over it silently.
    ASSERT_EQ(std::size(kNames), kAllSources.size());
    for (const Names& n : kNames) {
        const Source& s = catalog_entry(n.id);
        // Puts the source's letter into each failure message of this round; the lines below would
        // not tell which row failed.
        SCOPED_TRACE(std::string(source_letter(n.id)));
        EXPECT_EQ(s.id, n.id);
        EXPECT_EQ(s.name, source_name(n.id));
        EXPECT_EQ(s.list_path, n.list_path);
        EXPECT_EQ(s.page_charset, n.charset);
        EXPECT_EQ(s.alert_label, n.alert_label);
        EXPECT_EQ(s.aggregate_label, n.aggregate_label);
        EXPECT_EQ(s.journal_remark, n.journal_remark);
        // Checked apart from the text: the next line turns a missing value into "" on both sides
        // and could not tell it from a stored empty text.
        EXPECT_EQ(s.mail_keywords.has_value(), n.mail_keywords != nullptr);
        EXPECT_EQ(s.mail_keywords.value_or(""), n.mail_keywords ? n.mail_keywords : "");
        // A missing limit reads as 0, so an entry that wrongly holds 0 would pass as one without a
        // limit.
        EXPECT_EQ(s.min_interval.value_or(0), n.min_interval);
        EXPECT_EQ(s.default_interval, "10");
        EXPECT_EQ(s.default_stay, n.default_stay);
        // Source m is the one whose list gives no post time.
        EXPECT_EQ(s.has_post_time, n.id != SourceId::m);
        // The pattern and the markers are checked only for being there; their content follows the
        // sites' pages and is not repeated in the table.
        EXPECT_FALSE(s.pattern.empty());
        EXPECT_FALSE(s.start_marker.empty());
        EXPECT_FALSE(s.end_marker.empty());
    }
}

TEST(Catalog, TakesBaseAddressesFromTheBuildSettings) {
    for (SourceId id :
         {SourceId::a, SourceId::b, SourceId::c, SourceId::d, SourceId::e, SourceId::f}) {
        // The six boards share one host and differ in their list paths, so moving the forum means
        // changing one build setting.
        EXPECT_EQ(catalog_entry(id).base_address, build::kForumHost);
    }
    EXPECT_EQ(catalog_entry(SourceId::g).base_address, build::kSiteG);
    EXPECT_EQ(catalog_entry(SourceId::j).base_address, build::kSiteJ);
    EXPECT_EQ(catalog_entry(SourceId::m).base_address, build::kSiteM);
    EXPECT_EQ(catalog_entry(SourceId::sbg).base_address, build::kSiteSbg);
}

TEST(Catalog, KeepsTheBlanksOfItsTexts) {
    // The blank before the tag belongs to the marker; trimming it would change what is searched
    // for in the page.
    EXPECT_EQ(catalog_entry(SourceId::sbg).end_marker, R"( <div class="iprev">上一页</div>)");
    const auto& skip = catalog_entry(SourceId::a).skip_rule;
    EXPECT_EQ(skip.kind, SkipRule::Kind::substring);
    // The last title begins with a blank, and under the substring rule that blank has to be in the
    // post's title too. The home source uses the exact rule instead, where the whole title must be
    // equal.
    EXPECT_EQ(skip.titles, (std::vector<std::string>{"互联网跟帖评论服务管理规定", "违规行为",
                                                     " 教你0元抢155555手机靓号"}));
    EXPECT_EQ(catalog_entry(SourceId::sbg).skip_rule.kind, SkipRule::Kind::exact);
    EXPECT_EQ(catalog_entry(SourceId::g).keyword_box_text, "更新频率较低 无需设置关键词");
    EXPECT_EQ(catalog_entry(SourceId::sbg).keyword_box_text, "本页不支持自定义 不支持停止监控");
    EXPECT_EQ(catalog_entry(SourceId::a).keyword_box_text, "");
}

TEST(Catalog, GivesCopiesThatCanPointElsewhere) {
    // catalog_source() returns a Source by value, so a caller can aim it at another server, such
    // as one on the local machine. If it shared the entry, the new address would leak into every
    // later use of source h.
    Source copy = catalog_source(SourceId::h);
    copy.base_address = "http://127.0.0.1:1";
    EXPECT_EQ(catalog_entry(SourceId::h).base_address, build::kSiteH);
}

}  // namespace
}  // namespace yy
