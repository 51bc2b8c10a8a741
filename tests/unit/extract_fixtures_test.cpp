// Every source's saved list page against the posts a reader sees on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monitor/extract_posts.h"
#include "support/list_pages.h"
#include "web/regex_matcher.h"

namespace yy {
namespace {

struct FixturePage {
    SourceId id;
    // One line per post: section/match/matches in section, " last" when it is the last match,
    // then every field that is not empty.
    std::vector<std::string> posts;
};

// Besides the posts listed, each page holds rows that must not come out: a has a pinned
// notice and the 靓号 advert (skipped) and a nested relative-time span (empty time, dropped);
// b a 违规行为 notice, a row in capital tags and CRLF line ends; e keeps an empty title and an
// empty time; g, h, i, l drop rows with an empty time, title or link, and g keeps a link that
// already holds the site address; k a row whose date is not month-day; j its pinned rule
// post; m joins the title from two groups, "/" alone included; sbg skips exact titles only.
const std::vector<FixturePage> kPages = {
    {SourceId::a,
     {
         "1/2/6 | title=京东 领券 满199减100 | time=2023-5-12 10:20 | link=thread-8412345-1-1.html "
         "| read_permission=10 | replies=12 | views=345",
         "1/3/6 | title=拼多多&amp;淘宝 比价后再下单 | time=2023-5-12 10:18 | "
         "link=thread-8412340-1-1.html | replies=3 | views=97",
         "1/4/6 | title=教你0元抢155555手机靓号 | time=2023-5-12 10:02 | "
         "link=thread-8412335-1-1.html | replies=0 | views=15",
     }},
    {SourceId::b,
     {
         "1/1/4 | title=工行 每日抽奖 必中5元立减金 | time=2023-5-12 10:30 | "
         "link=thread-8412401-1-1.html | replies=8 | views=210",
         "1/3/4 | title=中国移动 和包 10元话费券 | time=2023-5-12 10:12 | "
         "link=thread-8412390-1-1.html | read_permission=30 | replies=4 | views=120",
         "1/4/4 last | title=京东 PLUS 会员 5折续费 | time=2023-5-12 10:05 | "
         "link=thread-8412385-1-1.html | replies=21 | views=980",
     }},
    {SourceId::c,
     {
         "1/1/3 | title=50果 换 爱奇艺黄金月卡 | time=2023-5-12 10:41 | "
         "link=thread-8413001-1-1.html | trade_type=实物 | goods_left=剩余5件",
         "1/2/3 | title=话费30元 换 150果 | time=2023-5-12 10:20 | link=thread-8412990-1-1.html | "
         "trade_type=虚拟 | goods_left=剩余0件",
         "1/3/3 last | title=收 京东E卡 面值100 出 480果 | time=2023-5-12 9:58 | "
         "link=thread-8412981-1-1.html | trade_type=实物 | goods_left=剩余12件",
     }},
    {SourceId::d,
     {
         "1/1/3 | title=闲置 小米手环7 换 300果 | time=2023-5-12 10:44 | "
         "link=thread-8413101-1-1.html | trade_type=实物 | trade_status=交易进行中",
         "1/2/3 | title=腾讯视频 VIP 周卡 | time=2023-5-12 10:15 | link=thread-8413095-1-1.html | "
         "trade_type=虚拟 | trade_status=已结束",
         "1/3/3 last | title=全新 充电宝 10000mAh | time=2023-5-11 22:30 | "
         "link=thread-8413090-1-1.html | trade_type=实物 | trade_status=该交易已经结束(卖家取消)",
     }},
    {SourceId::e,
     {
         "1/2/4 | title=美团 新用户邀请 互助 | time=2023-5-12 10:33 | link=thread-8412499-1-1.html "
         "| replies=0 | views=12",
         "1/3/4 | time=2023-5-12 10:31 | link=thread-8412497-1-1.html | replies=1 | views=9",
         "1/4/4 last | title=拼多多 砍一刀 互助群 | link=thread-8412495-1-1.html | "
         "read_permission=10 | replies=2 | views=30",
     }},
    {SourceId::f,
     {
         "1/1/3 | title=某某APP 注册实名 送5果 | time=2023-5-12 10:39 | "
         "link=thread-8413301-1-1.html | task_type=注册任务 | task_reward=赏金5果 | "
         "task_left=剩余3票",
         "1/2/3 | title=关注公众号 截图即可 | time=2023-5-12 10:10 | link=thread-8413296-1-1.html "
         "| task_type=关注任务 | task_reward=赏金2果 | task_left=剩余0票",
         "1/3/3 last | title=下载 体验 3分钟 | time=2023-5-12 9:40 | link=thread-8413290-1-1.html "
         "| task_type=下载任务 | task_reward=赏金8果 | task_left=剩余12票",
     }},
    {SourceId::g,
     {
         "1/1/5 | title=QQ会员 免费领7天 速度 | time=05-12 | "
         "link=http://www.iqshw.com/qqhuodong/2023/0512/58231.html",
         "1/2/5 | title=王者荣耀 新皮肤 0元领取 | time=05-12 | "
         "link=http://www.iqshw.com/qqhuodong/2023/0512/58230.html",
         "1/4/5 | title=618 活动专题 汇总 | time=05-11 | "
         "link=https://t.example.cn/jump?to=http://www.iqshw.com/zt/618.html",
         "1/5/5 last | title=QQ空间 说说 批量删除方法 | time=05-11 | "
         "link=http://www.iqshw.com/qqjiqiao/2023/0511/58190.html",
     }},
    {SourceId::h,
     {
         "1/1/4 | title=中国银行 缤纷生活 每日抽奖 | time=05-12 | "
         "link=https://www.huodong5.com/12801.html",
         "1/2/4 | title=建设银行 龙卡 周三 5折购 | time=05-12 | "
         "link=https://www.huodong5.com/12799.html",
         "1/4/4 last | title=工商银行 e生活 周五 满30减15 | time=05-11 | "
         "link=https://www.huodong5.com/12790.html",
     }},
    {SourceId::i,
     {
         "1/1/4 | title=QQ飞车手游 新活动 领永久A车 | time=05-12 | "
         "link=https://www.x6d.com/xd/38211.html",
         "1/3/4 | title=&quot;双倍&quot; 话费 充值活动 | time=05-11 | "
         "link=https://www.x6d.com/xd/38204.html",
         "1/4/4 last | title=CF 手游 周年庆 抽奖 | time=05-11 | "
         "link=https://www.x6d.com/xd/38200.html",
     }},
    {SourceId::j,
     {
         "1/1/3 | title=京东 618 红包 每天3次 | time=昨天10:20 | link=thread-1345678-1-1.html | "
         "category=福利",
         "1/2/3 | title=某宝 隐藏券 查询方法 | time=2023-5-9&nbsp;21:05 | "
         "link=thread-1345601-1-1.html | category=教程",
         "1/3/3 last | title=支付宝 消费红包 速领 | link=thread-1345590-1-1.html | category=福利",
     }},
    {SourceId::k,
     {
         "1/1/3 | title=QQ炫舞手游 新人礼包 | time=05-12 | "
         "link=https://www.jishuqq.com/qqhd/56021.html",
         "1/2/3 | title=腾讯游戏 周末 签到领Q币 | time=05-12 | "
         "link=https://www.jishuqq.com/qqhd/56018.html",
         "1/3/3 last | title=QQ音乐 绿钻 3天体验 | time=05-11 | "
         "link=https://www.jishuqq.com/qqhd/56002.html",
     }},
    {SourceId::l,
     {
         "1/1/4 | title=QQ超级会员 限时 8折开通 | time=05-12 | "
         "link=http://www.qqyewu.com/news/2023/20585.html",
         "1/3/4 | title=QQ黄钻 免费领 1个月 | time=05-11 | "
         "link=http://www.qqyewu.com/news/2023/20571.html",
     }},
    {SourceId::m,
     {
         "1/1/4 | title=维达 抽纸 3层120抽*24包/9.9元包邮 | "
         "link=https://www.quanmama.com/zhekou/4211087.html",
         "1/2/4 | title=蓝月亮 洗衣液 3kg/到手 39 元 | "
         "link=https://www.quanmama.com/zhekou/4211080.html",
         "1/3/4 | title=/ | link=https://www.quanmama.com/zhekou/4211077.html",
     }},
    {SourceId::sbg,
     {
         "1/1/6 | title=京东 百亿补贴 今日汇总 | time=05-12 | link=/post/1201.html",
         "1/3/6 | title=关于我们  | time=05-10 | link=/about-us.html",
         "1/5/6 | title=免责声明与隐私说明 | time=05-09 | link=/post/1180.html",
     }},
};

std::string describe(const PostMatch& m) {
    std::string text = std::to_string(m.section) + "/" + std::to_string(m.match) + "/" +
                       std::to_string(m.matches_in_section) + (m.last_in_section ? " last" : "");
    for (PostField f : kAllPostFields) {
        if (!m.post.field(f).empty()) {
            text += std::string(" | ") + post_field_name(f) + "=" + m.post.field(f);
        }
    }
    return text;
}

class FixturePageTest : public testing::TestWithParam<FixturePage> {};

TEST_P(FixturePageTest, GivesThePostsOfThePage) {
    const SourceId id = GetParam().id;
    RegexMatcher matcher;
    bool limit_hit = true;
    std::vector<std::string> posts;
    for (const PostMatch& m :
         extract_posts(test::fixture_source(id), test::read_list_page(id), matcher, &limit_hit)) {
        posts.push_back(describe(m));
    }
    EXPECT_EQ(posts, GetParam().posts);
    EXPECT_FALSE(limit_hit);
}

INSTANTIATE_TEST_SUITE_P(AllSources, FixturePageTest, testing::ValuesIn(kPages),
                         [](const auto& info) {
                             return std::string(source_letter(info.param.id));
                         });

TEST(FixturePages, CoverEverySource) {
    ASSERT_EQ(kPages.size(), kAllSources.size());
    for (std::size_t i = 0; i < kPages.size(); ++i) {
        EXPECT_EQ(kPages[i].id, kAllSources[i]);
    }
}

}  // namespace
}  // namespace yy
