// MonitorWorker against a real local HTTP server whose list page changes between passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "alerts/mail_notifier.h"
#include "alerts/push_notifier.h"
#include "core/time_scale.h"
#include "monitor/health_alert.h"
#include "support/encoded_text.h"
#include "support/gbk_text.h"
#include "support/list_pages.h"
#include "support/push_peer.h"
#include "support/smtp_peer.h"
#include "worker_harness.h"

namespace yy {
namespace {

using namespace std::chrono_literals;
using test::alert_settings;
using test::time_text_from_now;
using test::WorkerHarness;
using Events = std::vector<std::string>;

struct SitePost {
    std::string title;
    std::string link;
};

// 活动资讯网's latest-posts list.
std::string h_page(const std::vector<SitePost>& posts) {
    std::string page = "<div class=\"zuixinhd\">最近更新的100个活动</div>\n<ul>\n";
    for (const auto& p : posts) {
        page += "<li><a href=\"" + p.link + "\">" + p.title +
                "</a>\n<span class=\"time\">05-12</span></li>\n";
    }
    return page + "</ul>\n<aside class=\"w\"><h3 class=\"widget-title\"><span>热门活动</span></h3>";
}

// 拾贝阁's home page list.
std::string sbg_page(const std::vector<std::string>& titles) {
    std::string page = "<ul class=\"clear\">\n";
    for (const auto& t : titles) {
        page += "<li><span class=\"date\">05-12</span><a href=\"/p/" + t + "\" title=\"" + t +
                "\" target=\"_blank\">" + t + "</a></li>\n";
    }
    return page + "</ul>\n <div class=\"iprev\">上一页</div>";
}

struct ForumPost {
    std::string title;
    std::string time;
    int tid;
};

// A 活动线报 thread list, in GBK as the forum sends it.
std::string b_page(const std::vector<ForumPost>& posts) {
    std::string page = "<a href=\"javascript:;\" title=\"显示置顶\">显示置顶</a>\n";
    for (const auto& p : posts) {
        const std::string link = "thread-" + std::to_string(p.tid) + "-1-1.html";
        page += "<a href=\"" + link + "\" title=\"新窗口打开\" target=\"_blank\">\n<a href=\"" +
                link + "\" class=\"s xst\" target=\"_blank\">" + p.title + "</a>\n<em><span>" +
                p.time + "</span></em>\n<td class=\"num\"><a href=\"" + link +
                "\" class=\"xi2\">0</a><em>1</em></td>\n";
    }
    return test::to_gbk(page + "<li><a href=\"forum-19-1.html\">全部主题</a></li>");
}

// A page of this many sections that each run into the match limit keeps extraction busy for
// far longer than a test needs to request a stop.
constexpr int kSlowSections = 400;
constexpr int kSlowSectionRows = 300;

std::int64_t an_hour_ago_ms() {
    return now_ms() - 3600 * 1000;
}

TEST(MonitorWorker, ListsTheFirstPassAndAlertsEachNewTitleOnce) {
    WorkerHarness h(SourceId::h);
    const SitePost a{"A 旧帖", "https://h.test/a.html"};
    const SitePost b{"B 旧帖", "https://h.test/b.html"};
    const SitePost c{"C 新帖", "https://h.test/c.html"};
    const SitePost d{"D 新帖", "https://h.test/d.html"};
    h.serve(h_page({a, b}));
    h.start(alert_settings(true, true, true));
    ASSERT_TRUE(h.wait_served(1));
    h.serve(h_page({c, a, b}));
    ASSERT_TRUE(h.wait_served(2));
    // Another post under a title met before is never handled again.
    h.serve(h_page({{a.title, "https://h.test/a2.html"}, d, c}));
    ASSERT_TRUE(h.wait_served(4));
    h.stop();

    const auto alerted = [](const SitePost& p) {
        return Events{
            "toast 有新线报啦！|7|【活动资讯网】:" + p.title + "|【时间】:05-12|" + p.link,
            "sound",
            "mail " + p.title + "|05-12|" + p.link + "|活动资讯网",
            "journal 标题：" + p.title + "  时间：05-12  链接：" + p.link +
                "|鹰眼速递|<time>|活动资讯网",
            "row h " + p.title + "|05-12|" + p.link,
            "aggregated 活动资讯网 |" + p.title + "|05-12|" + p.link,
        };
    };
    Events expected = {"row h A 旧帖|05-12|https://h.test/a.html",
                       "row h B 旧帖|05-12|https://h.test/b.html", "clear h"};
    for (const auto& p : {c, d}) {
        const Events lines = alerted(p);
        expected.insert(expected.end(), lines.begin(), lines.end());
    }
    EXPECT_EQ(h.ports.events(), expected);
    EXPECT_EQ(h.ports.list(SourceId::h).size(), 2u);
}

// The same deal found by two running sources: the first alerts it; the second raises no toast,
// sound, mail or push, yet keeps its row, its run-log record and an aggregated row that says
// where the deal was seen first.
TEST(MonitorWorker, TheSameDealOnASecondSourceIsListedButNotAlertedAgain) {
    DealLedger deals([] { return true; });
    WorkerHarness h(SourceId::h);
    WorkerHarness i(SourceId::i);
    h.deals = &deals;
    i.deals = &deals;
    const SitePost old{"A 旧帖", "https://h.test/a.html"};
    const std::string i_page = test::read_list_page(SourceId::i);
    const std::string first_i_post = "<li><a href=\"/xd/38211.html\"";
    ASSERT_NE(i_page.find(first_i_post), std::string::npos);
    SourceSettings settings = alert_settings(true, true, true);
    settings.push_alert = true;
    h.serve(h_page({old}));
    i.serve(i_page);
    h.start(settings);
    i.start(settings);
    ASSERT_TRUE(h.wait_served(1));
    ASSERT_TRUE(i.wait_served(1));

    const std::string deal = "京东 PLUS会员 年卡 5折 99元";
    h.serve(h_page({{deal, "https://h.test/plus.html"}, old}));
    const std::string mailed = "mail " + deal + "|05-12|https://h.test/plus.html|活动资讯网";
    ASSERT_TRUE(h.ports.wait_until(
        [&](const Events& e) { return std::find(e.begin(), e.end(), mailed) != e.end(); }));
    const std::string same = "【线报】京东PLUS会员年卡5折99元！";
    std::string changed = i_page;
    changed.insert(changed.find(first_i_post), "<li><a href=\"/xd/40000.html\" title=\"" + same +
                                                   "\" target=\"_blank\">" + same +
                                                   "</a><span>05-12</span></li>\n");
    i.serve(changed);
    const auto has = [](const Events& e, const std::string& start) {
        return std::any_of(e.begin(), e.end(),
                           [&](const std::string& line) { return line.starts_with(start); });
    };
    ASSERT_TRUE(i.ports.wait_until([&](const Events& e) { return has(e, "aggregated "); }));
    ASSERT_TRUE(i.wait_served(i.served() + 1));
    h.stop();
    i.stop();

    const Events events = i.ports.events();
    for (const char* alert : {"toast ", "sound", "mail ", "push "}) {
        EXPECT_FALSE(has(events, alert)) << alert;
    }
    EXPECT_TRUE(has(events, "journal 标题：" + same)) << ::testing::PrintToString(events);
    EXPECT_TRUE(has(events, "row i " + same)) << ::testing::PrintToString(events);
    const auto aggregated = std::find_if(events.begin(), events.end(), [](const std::string& l) {
        return l.starts_with("aggregated ");
    });
    EXPECT_NE(aggregated->find("同见于 活动资讯网"), std::string::npos) << *aggregated;
    EXPECT_NE(aggregated->find(same), std::string::npos) << *aggregated;
}

// The pushes of a pass go out together after its mails, so that the notifier can send a burst
// as one push; the pass's rows still follow post by post.
TEST(MonitorWorker, HandsThePushesOfAPassOverTogetherAfterItsMails) {
    WorkerHarness h(SourceId::h);
    const SitePost a{"A 旧帖", "https://h.test/a.html"};
    std::vector<SitePost> fresh;
    for (const char* t : {"C1", "C2", "C3", "C4"}) {
        fresh.push_back({t, std::string("https://h.test/") + t + ".html"});
    }
    SourceSettings settings = alert_settings(false, false, true);
    settings.push_alert = true;
    h.serve(h_page({a}));
    h.start(settings);
    ASSERT_TRUE(h.wait_served(1));
    std::vector<SitePost> second = fresh;
    second.push_back(a);
    h.serve(h_page(second));
    ASSERT_TRUE(h.wait_served(3));
    h.stop();

    Events pushes;
    std::size_t last_mail = 0;
    const Events events = h.ports.events();
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].starts_with("push ")) {
            pushes.push_back(events[i]);
            EXPECT_GT(i, last_mail);
        } else if (events[i].starts_with("mail ")) {
            last_mail = i;
        }
    }
    EXPECT_EQ(pushes, Events{"push 活动资讯网/C1/05-12/https://h.test/C1.html|"
                             "活动资讯网/C2/05-12/https://h.test/C2.html|"
                             "活动资讯网/C3/05-12/https://h.test/C3.html|"
                             "活动资讯网/C4/05-12/https://h.test/C4.html"});
}

// A stop in the middle of a pass still hands in the pushes of the posts it journaled: none is
// journaled without being pushed or, at the end, counted unsent by its channel.
TEST(MonitorWorker, AStopMidPassStillHandsInThePushesOfThePostsJournaled) {
    WorkerHarness h(SourceId::h);
    const SitePost a{"A 旧帖", "https://h.test/a.html"};
    SourceSettings settings = alert_settings(false, false, true);
    settings.push_alert = true;
    h.ports.on_event = [&h](const std::string& event) {
        if (event.starts_with("mail C3|")) {
            h.request_stop();
        }
    };
    h.serve(h_page({a}));
    h.start(settings);
    ASSERT_TRUE(h.wait_served(1));
    std::vector<SitePost> second;
    for (const char* t : {"C1", "C2", "C3", "C4"}) {
        second.push_back({t, std::string("https://h.test/") + t + ".html"});
    }
    second.push_back(a);
    h.serve(h_page(second));
    ASSERT_TRUE(h.ports.wait_until([](const Events& e) {
        return std::ranges::any_of(e,
                                   [](const std::string& x) { return x.starts_with("mail C3|"); });
    }));
    h.stop();

    Events journaled, pushes;
    for (const std::string& event : h.ports.events()) {
        if (event.starts_with("journal 标题：")) {
            journaled.push_back(event.substr(0, event.find("  时间")));
        } else if (event.starts_with("push ")) {
            pushes.push_back(event);
        }
    }
    EXPECT_EQ(journaled, (Events{"journal 标题：C1", "journal 标题：C2"}));
    EXPECT_EQ(pushes, Events{"push 活动资讯网/C1/05-12/https://h.test/C1.html|"
                             "活动资讯网/C2/05-12/https://h.test/C2.html"});
}

TEST(MonitorWorker, ForumBoardsAlertOnlyNewerPostsWithAKeyword) {
    WorkerHarness h(SourceId::b);
    const std::string early = time_text_from_now(-2h);
    const std::string recent = time_text_from_now(-30min);
    const std::string later = time_text_from_now(1h);
    h.serve(b_page({{"京东 很早的帖子", early, 1}}));
    h.start(alert_settings(false, true, true, "羊毛*京东"), an_hour_ago_ms());
    ASSERT_TRUE(h.wait_served(1));
    // 淘宝 领券 is new, newer than the start and the last of its section: it moves the baseline
    // up to about now, although its title then fails the keywords.
    h.serve(b_page({{"京东 领券", recent, 2}, {"京东 旧帖", early, 3}, {"淘宝 领券", recent, 4}}));
    ASSERT_TRUE(h.wait_served(2));
    // Between the start and the moved baseline: no longer new.
    h.serve(b_page({{"京东 晚到的帖子", time_text_from_now(-20min), 5},
                    {"京东 下一个", later, 6},
                    {"淘宝 领券", recent, 4}}));
    ASSERT_TRUE(h.wait_served(4));
    h.stop();

    const auto alerted = [](const std::string& title, const std::string& time, int tid) {
        const std::string link = "thread-" + std::to_string(tid) + "-1-1.html";
        return Events{
            "sound",
            "mail " + title + "|" + time + "|" + link + "|羊毛*京东",
            "journal 标题：" + title + "  时间：" + time + "  链接：" + link +
                "|鹰眼速递|<time>|活动线报",
            "row b |" + title + "|0/1|" + time + "|" + link,
            "aggregated 活动线报|" + title + "|" + time + "|" + link,
        };
    };
    Events expected = {"row b |京东 很早的帖子|0/1|" + early + "|thread-1-1-1.html", "clear b"};
    for (const Events& lines :
         {alerted("京东 领券", recent, 2), alerted("京东 下一个", later, 6)}) {
        expected.insert(expected.end(), lines.begin(), lines.end());
    }
    EXPECT_EQ(h.ports.events(), expected);
}

TEST(MonitorWorker, EmptyKeywordsLetEveryNewerForumPostThrough) {
    WorkerHarness h(SourceId::b);
    // A first pass without posts makes every post of the second one new.
    h.serve(b_page({}));
    h.start(alert_settings(false, true, false), an_hour_ago_ms());
    ASSERT_TRUE(h.wait_served(1));
    h.serve(b_page({{"京东 领券", time_text_from_now(-10min), 1},
                    {"淘宝 领券", time_text_from_now(-10min), 2}}));
    ASSERT_TRUE(h.wait_served(3));
    h.stop();
    const auto rows = h.ports.list(SourceId::b);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][1], "京东 领券");
    EXPECT_EQ(rows[1][1], "淘宝 领券");
    EXPECT_EQ(h.ports.aggregated().size(), 2u);
}

TEST(MonitorWorker, QuanmamaShowsFixedTimeTexts) {
    WorkerHarness h(SourceId::m);
    const std::string start = "<!-- 列表展示开始 -->\n";
    const std::string end = "<!-- 列表展示结束 -->";
    h.serve(start + end);
    h.start(alert_settings(true, false, true));
    ASSERT_TRUE(h.wait_served(1));
    h.serve(start +
            "<li><span class=\"price1\">9.9元</span>\n<a href=\"https://m.test/1.html\">\n"
            "<img alt=\"维达 抽纸\" style=\"w\"></a></li>\n" +
            end);
    ASSERT_TRUE(h.wait_served(3));
    h.stop();
    EXPECT_EQ(
        h.ports.events(),
        (Events{"clear m",
                "toast 有新线报啦！|7|【券妈妈】:维达 抽纸/9.9元|【时间】:无|https://m.test/1.html",
                "mail 维达 抽纸/9.9元|无时间|https://m.test/1.html|券妈妈",
                "journal 标题：维达 抽纸/9.9元  时间：无  "
                "链接：https://m.test/1.html|鹰眼速递|<time>|券妈妈",
                "row m 维达 抽纸/9.9元|https://m.test/1.html",
                "aggregated 券妈妈|维达 抽纸/9.9元|无时间|https://m.test/1.html"}));
}

TEST(MonitorWorker, ShibeigeKeepsOnlyTheLastNewPostOfItsSecondPass) {
    WorkerHarness h(SourceId::sbg);
    h.serve(sbg_page({"A"}));
    h.start(alert_settings(false, true, false));
    ASSERT_TRUE(h.wait_served(1));
    h.serve(sbg_page({"B", "C", "A"}));
    ASSERT_TRUE(h.wait_served(2));
    h.serve(sbg_page({"D", "B", "C", "A"}));
    ASSERT_TRUE(h.wait_served(4));
    h.stop();
    const auto rows = h.ports.list(SourceId::sbg);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], "C");
    EXPECT_EQ(rows[1][0], "D");
    EXPECT_TRUE(h.ports.aggregated().empty());
    const Events events = h.ports.events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "clear sbg"), 2);
    EXPECT_EQ(std::count(events.begin(), events.end(), "sound"), 3);
}

TEST(MonitorWorker, ShibeigeKeepsItsFirstRowsWithoutNewPostsInTheSecondPass) {
    WorkerHarness h(SourceId::sbg);
    h.serve(sbg_page({"A"}));
    h.start(alert_settings(false, false, false));
    ASSERT_TRUE(h.wait_served(2));
    h.serve(sbg_page({"B", "A"}));
    ASSERT_TRUE(h.wait_served(4));
    h.stop();
    const auto rows = h.ports.list(SourceId::sbg);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], "A");
    EXPECT_EQ(rows[1][0], "B");
}

// The worker no longer waits before a toast: it hands the toast to the toast queue (which drops
// it after a stop) and the post's mail and record go on, so a stop right after a find is quick.
TEST(MonitorWorker, AStopRightAfterANewPostEndsAtOnceAndKeepsWhatWasFound) {
    const std::string row = "row h B|05-12|https://h.test/b.html";
    const std::string mail = "mail B|05-12|https://h.test/b.html|活动资讯网";
    const auto has = [](const Events& e, const std::string& event) {
        return std::count(e.begin(), e.end(), event) == 1;
    };
    WorkerHarness h(SourceId::h);
    h.serve(h_page({{"A", "https://h.test/a.html"}}));
    h.start(alert_settings(true, true, true));
    ASSERT_TRUE(h.wait_served(1));
    h.serve(h_page({{"B", "https://h.test/b.html"}, {"A", "https://h.test/a.html"}}));
    ASSERT_TRUE(h.ports.wait_until([&](const Events& e) { return has(e, row) && has(e, mail); }));
    const auto stopped = std::chrono::steady_clock::now();
    h.stop();
    EXPECT_LT(std::chrono::steady_clock::now() - stopped, 500ms);
    EXPECT_EQ(h.ports.events().front(), "row h A|05-12|https://h.test/a.html");
}

TEST(MonitorWorker, FailedFetchesEndThePassQuietlyUntilTheThirdInARow) {
    WorkerHarness h(SourceId::h);
    h.serve(h_page({{"A", "https://h.test/a.html"}}));
    h.start(alert_settings(true, true, true));
    ASSERT_TRUE(h.wait_served(1));
    h.stop_peer();
    // The next passes find nobody to answer; only the third of them says so.
    ASSERT_TRUE(h.ports.wait_until([](const Events& e) { return e.size() == 4; }));
    // Two more failed passes say nothing more.
    ASSERT_TRUE(h.wait_failed_passes(5));
    h.stop();
    EXPECT_EQ(h.ports.events(),
              (Events{"row h A|05-12|https://h.test/a.html", "clear h",
                      "journal 活动资讯网连续3次抓取失败（连接被拒绝），来源异常|来源状态|<time>|"
                      "活动资讯网",
                      "health 鹰眼速递来源状态：活动资讯网抓取失败"}));
}

// A page that drips in (fast enough for the stall check) ends at the fetch's deadline as a
// time-out, so the source's health tells it rather than the source going silent.
TEST(MonitorWorker, APageThatDripsInIsATimeOutTheHealthTells) {
    WorkerHarness h(SourceId::h);
    h.serve_steps({{WorkerHarness::kDrip, h_page({{"A", "https://h.test/a.html"}})}});
    MonitorRun run;
    run.source = h.source;
    run.longest_fetch_s = 1;
    h.set_settings(alert_settings(false, false, false));
    h.start_with(std::move(run));
    ASSERT_TRUE(h.wait_failed_passes(3));
    const auto figures = h.health->figures(SourceId::h);
    h.stop();
    ASSERT_TRUE(figures);
    EXPECT_EQ(figures->state, HealthState::failing);
    EXPECT_EQ(figures->outcome.error, TransportError::timed_out);
    const Events events = h.ports.events();
    EXPECT_EQ(std::count(
                  events.begin(), events.end(),
                  "journal 活动资讯网连续3次抓取失败（超时），来源异常|来源状态|<time>|活动资讯网"),
              1);
}

// A custom source reads its page only from a successful answer: an error page's links (a
// "please wait" page with a whole-page pattern) are no posts.
TEST(MonitorWorker, ACustomSourceTakesNoPostsFromAnErrorPage) {
    WorkerHarness h(SourceId::h);
    auto custom = std::make_shared<CustomSource>();
    custom->name = "好价";
    custom->url = h.source.base_address + h.source.list_path;
    custom->recipe.kind = CustomKind::regex;
    custom->recipe.pattern = R"re(<a href="([^"]+)">([^<]+)</a>)re";
    custom->recipe.title_group = 2;
    custom->recipe.link_group = 1;
    const auto page = [](const std::string& title) {
        return "<a href=\"/" + std::to_string(title.size()) + "\">" + title + "</a>";
    };
    h.serve_steps({{200, page("旧帖")}, {503, page("错误页的链接")}, {200, page("新帖")}});
    MonitorRun run;
    run.source = source_record(*custom);
    run.custom = custom;
    h.set_settings(alert_settings(true, false, false));
    h.start_with(std::move(run));
    ASSERT_TRUE(h.wait_served(4));
    h.stop();
    const Events events = h.ports.events();
    const auto mentions = [&](const std::string& title) {
        return std::any_of(events.begin(), events.end(), [&](const std::string& event) {
            return event.starts_with("toast") && event.find(title) != std::string::npos;
        });
    };
    EXPECT_FALSE(mentions("错误页的链接"));
    EXPECT_TRUE(mentions("新帖"));
}

// A custom source whose site changes its page's encoding between passes lists and alerts each
// title in its own words.
TEST(MonitorWorker, ACustomSourceReadsEachPageInTheEncodingItDeclares) {
    WorkerHarness h(SourceId::h);
    auto custom = std::make_shared<CustomSource>(
        test::link_list_source(CustomKind::xpath, h.source.base_address + h.source.list_path));
    std::vector<WorkerHarness::Step> steps;
    std::vector<std::string> titles;
    for (const char* label : {"big5", "shift_jis", "euc-kr", "windows-1251"}) {
        const auto& samples = test::charset_samples();
        const auto sample = std::find_if(samples.begin(), samples.end(), [&](const auto& s) {
            return std::string_view(s.label) == label;
        });
        steps.push_back({200, test::sample_list_page(*sample, true)});
        titles.emplace_back(sample->text);
    }
    h.serve_steps(steps);
    MonitorRun run;
    run.source = source_record(*custom);
    run.custom = custom;
    h.set_settings(alert_settings(true, false, false));
    h.start_with(std::move(run));
    ASSERT_TRUE(h.wait_served(5));
    h.stop();
    const Events events = h.ports.events();
    const auto count_of = [&](const std::string& prefix, const std::string& title) {
        return std::count_if(events.begin(), events.end(), [&](const std::string& event) {
            return event.starts_with(prefix) && event.find(title) != std::string::npos;
        });
    };
    EXPECT_EQ(count_of("row", titles[0]), 1) << testing::PrintToString(events);
    for (std::size_t i = 1; i < titles.size(); ++i) {
        EXPECT_EQ(count_of("toast", titles[i]), 1) << titles[i];
    }
}

// A board's thread list whose markers the forum has renamed.
std::string b_page_with_new_markup() {
    return test::to_gbk(
        "<a href=\"javascript:;\" title=\"置顶帖\">置顶帖</a>\n<a "
        "href=\"thread-1-1-1.html\" class=\"s xst\">京东 领券</a>\n");
}

// What the forum sends for a board when the member's login has ended.
std::string forum_login_page() {
    return test::to_gbk(
        "<div class=\"alert_error\">您需要先登录才能继续本操作</div>\n"
        "<form method=\"post\" autocomplete=\"off\" name=\"login\" id=\"loginform_LxA\" "
        "action=\"member.php?mod=logging&amp;action=login&amp;loginsubmit=yes\">\n"
        "<input type=\"text\" name=\"username\" /><input type=\"password\" name=\"password\" "
        "/>\n<button type=\"submit\" name=\"loginsubmit\" value=\"true\">登录</button></form>");
}

TEST(MonitorWorker, TellsEachChangeOfASourcesHealthOnce) {
    WorkerHarness h(SourceId::b);
    const std::string time = time_text_from_now(-30min);
    const std::string normal = b_page({{"京东 领券", time, 1}});
    const std::string missing = "<html><body>404 Not Found</body></html>";
    const std::string changed = b_page_with_new_markup();
    h.serve_steps({{200, normal},
                   {404, missing},
                   {404, missing},
                   {0, ""},
                   {200, changed},
                   {200, changed},
                   {200, changed},
                   {200, forum_login_page()},
                   {200, normal}});
    h.start(alert_settings(false, false, false), an_hour_ago_ms());
    ASSERT_TRUE(h.ports.wait_until([](const Events& e) { return e.size() == 10; }, 60s));
    const auto figures = h.health->figures(SourceId::b);
    h.stop();

    const auto change = [](const std::string& record, const std::string& state) {
        return Events{"journal 活动线报" + record + "|来源状态|<time>|活动线报",
                      "health 鹰眼速递来源状态：活动线报" + state};
    };
    Events expected = {"row b |京东 领券|0/1|" + time + "|thread-1-1-1.html", "clear b"};
    for (const Events& lines : {
             change("连续3次抓取失败（无应答），来源异常", "抓取失败"),
             change("连续3次取到页面却没有帖子，网站的页面结构可能已改变", "没有帖子"),
             change("返回了论坛的登录页，赚客吧账号已退出登录", "已退出登录"),
             change("恢复正常（HTTP 200，1个帖子）", "正常"),
         }) {
        expected.insert(expected.end(), lines.begin(), lines.end());
    }
    EXPECT_EQ(h.ports.events(), expected);

    // The last pass fetched the normal page again.
    ASSERT_TRUE(figures);
    EXPECT_EQ(figures->state, HealthState::healthy);
    EXPECT_EQ(figures->outcome.status, 200);
    EXPECT_EQ(figures->outcome.page_bytes, normal.size());
    EXPECT_EQ(figures->posts_found, 1u);
    EXPECT_EQ(figures->failed_passes, 0);
    EXPECT_EQ(figures->empty_passes, 0);
    EXPECT_FALSE(figures->last_fetch_time.empty());
    EXPECT_TRUE(figures->last_new_post_time.empty());
    // A stopped run leaves no figures behind.
    EXPECT_FALSE(h.health->figures(SourceId::b));
}

// The push channels of the health alert: only ntfy is switched on, so each change is one push.
PushSettings ntfy_only(const test::PushPeer& peer) {
    PushSettings settings = peer.all_channels();
    for (const PushChannelInfo& channel : push_channels()) {
        settings.set(push_switch_field(channel.id), channel.id == "ntfy" ? "真" : "假");
    }
    return settings;
}

TEST(MonitorWorker, HealthAlertsGoByMailAndPushOncePerChangeOnlyWhileSwitchedOn) {
    for (const bool on : {true, false}) {
        const test::SmtpPeer smtp;
        const test::PushPeer phones;
        WorkerHarness h(SourceId::h);
        MailNotifier mail(
            [] {
                return MailSettings{"12345", "secretcode", "someone@example.com"};
            },
            {"127.0.0.1", smtp.port(), smtp.ca_file(), "@qq.com"}, h.ports);
        PushNotifier push([settings = ntfy_only(phones)] { return settings; }, h.ports);
        const std::string page = h_page({{"A", "https://h.test/a.html"}});
        h.serve_steps({{200, page}, {404, "gone"}, {404, "gone"}, {404, "gone"}, {200, page}});
        MonitorRun run;
        run.source = h.source;
        run.health_alert = health_alert([on] { return on; }, mail, &push);
        h.set_settings(alert_settings(false, false, false));
        h.start_with(std::move(run));
        const std::string recovered =
            "journal 活动资讯网恢复正常（HTTP 200，1个帖子）|来源状态|<time>|活动资讯网";
        ASSERT_TRUE(h.ports.wait_until(
            [&](const Events& e) { return std::find(e.begin(), e.end(), recovered) != e.end(); },
            60s))
            << on;
        // Once the next pass has fetched, the recovery's mail and push have been handed over.
        ASSERT_TRUE(h.wait_served(h.served() + 1)) << on;
        h.stop();
        const std::vector<std::string> subjects = {"鹰眼速递来源状态：活动资讯网抓取失败",
                                                   "鹰眼速递来源状态：活动资讯网正常"};
        EXPECT_EQ(smtp.values("subject"), on ? subjects : std::vector<std::string>{}) << on;
        const std::vector<test::RecordedPush> pushes = phones.pushes();
        std::vector<std::string> pushed;
        for (const test::RecordedPush& p : pushes) {
            pushed.push_back(p.title);
        }
        ASSERT_EQ(pushed, on ? subjects : std::vector<std::string>{}) << on;
        if (on) {
            const std::string reason = "活动资讯网连续3次抓取失败（HTTP 404），来源异常";
            ASSERT_EQ(smtp.values("body").size(), 2u);
            EXPECT_EQ(smtp.values("body")[0].substr(0, reason.size() + 2), reason + "\r\n");
            EXPECT_EQ(pushes[0].text.substr(0, reason.size()), reason);
            // The mail's record names the source the notice is about.
            const std::string mailed =
                "journal 发送成功！鹰眼速递来源状态：活动资讯网抓取失败|发送邮件|<time>|活动资讯网";
            const Events events = h.ports.events();
            EXPECT_NE(std::find(events.begin(), events.end(), mailed), events.end());
        }
    }
}

TEST(MonitorWorker, KeepsTheTimeOfTheLastNewPost) {
    WorkerHarness h(SourceId::h);
    h.serve(h_page({{"A", "https://h.test/a.html"}}));
    h.start(alert_settings(false, false, false));
    ASSERT_TRUE(h.wait_served(1));
    h.serve(h_page({{"B", "https://h.test/b.html"}, {"A", "https://h.test/a.html"}}));
    ASSERT_TRUE(h.ports.wait_until([](const Events& e) { return e.size() == 5; }));
    const auto figures = h.health->figures(SourceId::h);
    h.stop();
    ASSERT_TRUE(figures);
    EXPECT_FALSE(figures->last_new_post_time.empty());
    EXPECT_EQ(figures->posts_found, 2u);
}

TEST(MonitorWorker, AnEmptyBaseAddressNeverSendsARequest) {
    WorkerHarness h(SourceId::h);
    h.serve(h_page({{"A", "https://h.test/a.html"}}));
    h.source.base_address.clear();
    h.start(alert_settings(true, true, true));
    // The second pass clears the list; neither pass asked the server.
    ASSERT_TRUE(h.ports.wait_until([](const Events& e) { return !e.empty(); }));
    h.stop();
    EXPECT_EQ(h.ports.events(), Events{"clear h"});
    EXPECT_EQ(h.served(), 0);
}

TEST(MonitorWorker, NotesAPageCutShortByTheMatchLimitOncePerPass) {
    WorkerHarness h(SourceId::b);
    h.serve(test::to_gbk(test::unclosed_thread_list()));
    h.start(alert_settings(true, true, true));
    ASSERT_TRUE(h.wait_served(3));
    h.stop();
    const int passes = h.served();
    const std::string note =
        "journal 列表页过于复杂，匹配在页尾之前停止，本轮可能漏掉部分帖子|鹰眼速递|<time>|活动线报";
    // Every pass the server answered notes it once, except a last one that the stop ended (it
    // may also have ended and noted the board's health after three passes without posts).
    const Events events = h.ports.events();
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(Events(events.begin(), events.begin() + 3), (Events{note, "clear b", note}));
    const auto notes = std::count(events.begin(), events.end(), note);
    EXPECT_GE(notes, passes - 1);
    EXPECT_LE(notes, passes);
}

// Extraction is the slowest step of a pass; a stop that comes during it ends the pass quietly.
TEST(MonitorWorker, AStopDuringExtractionWritesNothingMore) {
    WorkerHarness h(SourceId::b);
    // Sections that each run into the match limit keep the extraction busy for a while.
    std::string page;
    for (int i = 0; i < kSlowSections; ++i) {
        page += test::unclosed_thread_list(kSlowSectionRows);
    }
    h.serve(test::to_gbk(page));
    h.start(alert_settings(true, true, true));
    // Once the server has sent the whole page, the worker is receiving it or extracting; a stop
    // that still came during the fetch would only make this test weaker, never make it fail.
    ASSERT_TRUE(h.wait_answered(1));
    h.stop();
    EXPECT_EQ(h.ports.events(), Events{});
}

// A worker keeps its connection between passes, as a browser does.
TEST(MonitorWorker, PassesShareOneConnection) {
    WorkerHarness h(SourceId::h);
    h.serve(h_page({{"A", "https://h.test/a.html"}}));
    h.start(alert_settings(false, false, false));
    ASSERT_TRUE(h.wait_served(3));
    h.stop();
    EXPECT_EQ(h.page_connections(), 1);
}

}  // namespace
}  // namespace yy
