// Extraction of custom sources from saved pages of each kind, and the reasons when a page
// gives nothing.
#include <gtest/gtest.h>

#include <chrono>

#include "monitor/custom_extract.h"
#include "monitor/custom_fetch.h"
#include "monitor/custom_kinds.h"
#include "monitor/html_text.h"
#include "support/list_pages.h"
#include "support/local_zone.h"
#include "web/regex_matcher.h"

namespace yy {

// Runs extract_custom_posts over saved and built pages and checks the posts, the charset and the
// reason it gives. Small builders make a working source of each kind; a test changes the fields it
// is about and passes the source on with a page. Posts are compared as whole lists in page order,
// a page without posts must give its reason, and a page cut short must set limit_hit while keeping
// what was found. PrintTo makes gtest show a Post as text when such a comparison fails, and it
// stands in the namespace of Post so that argument-dependent lookup finds it. The last tests cover
// the trial summary and the HTML text helpers.
void PrintTo(const Post& post, std::ostream* out) {
    *out << "{" << post.title << " | " << post.link << " | " << post.time << "}";
}

namespace {

// Gives the bytes undecoded, because finding the charset is part of what is tested: the forum page
// is in GBK.
std::string fixture(const std::string& name) {
    return test::read_file_bytes(std::string(YY_FIXTURES_DIR) + "/" + name);
}

CustomSource forum_source() {
    CustomSource source;
    source.name = "好价社区";
    source.url = "http://bbs.example/forum-7-1.html";
    source.recipe.kind = CustomKind::regex;
    source.recipe.start_marker = "<table summary=\"forum_7\"";
    source.recipe.end_marker = "</table>";
    // The link stands before the title in the markup, so the link is group 1 and the title group
    // 2. [\s\S] is used where a match may cross a line break, which a plain dot does not by
    // default.
    source.recipe.pattern =
        R"re(<a href="([^"]*)" class="s xst">([\s\S]*?)</a>[\s\S]*?<span>(.*?)</span>)re";
    source.recipe.title_group = 2;
    source.recipe.link_group = 1;
    source.recipe.time_group = 3;
    return source;
}

CustomSource xpath_source() {
    CustomSource source;
    source.name = "最新活动";
    // The address ends in a file name below two directories, so the forms of relative link lead to
    // different places: one in the same directory stays under /list/today/, one through the parent
    // goes to /list/.
    source.url = "https://act.example/list/today/index.html";
    source.recipe.kind = CustomKind::xpath;
    source.recipe.item_xpath = "//ul[@id='news']/li";
    // This path and the next two are relative to the item, so each li gives its own title, link
    // and time.
    source.recipe.title_xpath = "a";
    source.recipe.link_xpath = "a/@href";
    source.recipe.time_xpath = "span[@class='date']";
    return source;
}

// A feed needs no markers, pattern or paths. The address still matters, because relative links in
// the feed are resolved against it.
CustomSource feed_source(const char* url) {
    CustomSource source;
    source.name = "订阅";
    source.url = url;
    source.recipe.kind = CustomKind::feed;
    return source;
}

// Uses a new matcher for each call, so no test depends on an earlier one. The body is only viewed:
// a temporary string from fixture() is fine, as it lives until the end of the calling expression.
// An empty content type leaves the charset to be found without the HTTP header.
CustomExtraction extract(const CustomSource& source, std::string_view body,
                         std::string_view content_type = "") {
    RegexMatcher matcher;
    return extract_custom_posts(source, body, content_type, matcher);
}

Post post(std::string title, std::string link, std::string time) {
    Post p;
    p.title = std::move(title);
    p.link = std::move(link);
    p.time = std::move(time);
    return p;
}

TEST(CustomExtract, RegexKindReadsAGbkForumListAsTheCatalogDoes) {
    const auto result = extract(forum_source(), fixture("custom_forum.html"));
    EXPECT_EQ(result.charset.encoding.name, "GBK");
    EXPECT_EQ(result.charset.clue, CharsetClue::document);
    const std::vector<Post> expected = {
        post("本版规则 & 发帖须知", "http://bbs.example/thread-12-1-1.html", "2026-1-2 09:00"),
        post("京东 满199减100 & 叠加券", "http://bbs.example/thread-801-1-1.html",
             "2026-12-14 10:01"),
        post("淘宝 88VIP 发红包 <限时>", "http://bbs.example/thread-802-1-1.html",
             "2026-12-14 10:03"),
        post("拼多多 百亿补贴", "http://bbs.example/thread-803-1-1.html", "2026-12-14 10:05"),
    };
    EXPECT_EQ(result.posts, expected);
    EXPECT_EQ(result.reason, "");
}

TEST(CustomExtract, AFixedCharsetOverridesTheHeaderAndThePage) {
    CustomSource source = forum_source();
    source.charset = "utf-8";
    const auto result = extract(source, fixture("custom_forum.html"), "text/html; charset=gbk");
    EXPECT_EQ(result.charset.clue, CharsetClue::fixed);
    // Read as UTF-8 the GBK titles are broken: the page is not what the user said.
    ASSERT_FALSE(result.posts.empty());
    EXPECT_NE(result.posts[0].title.find("\xEF\xBF\xBD"), std::string::npos);
}

TEST(CustomExtract, XPathKindResolvesEveryFormOfRelativeLink) {
    const auto result = extract(xpath_source(), fixture("custom_relative.html"));
    // The last item has no date: a missing time leaves the field empty and keeps the post, unlike
    // a missing title or link.
    const std::vector<Post> expected = {
        post("根目录相对链接", "https://act.example/post/1.html", "12-14 10:01"),
        post("上一级的相对链接", "https://act.example/list/deals/2.html", "12-14 10:02"),
        post("同目录链接 & 参数", "https://act.example/list/today/3.html?from=list&page=1",
             "12-14 10:03"),
        post("协议相对 链接", "https://cdn.example/4.html", "12-14 10:04"),
        post("绝对链接", "https://other.example/5.html", ""),
    };
    EXPECT_EQ(result.posts, expected);
}

// Feed times are shown as the sites' times are, in local time.
TEST(CustomExtract, RssKeepsCdataAndDecodesEntities) {
    const test::LocalZone china("CST-8");
    const auto result =
        extract(feed_source("https://deals.example/feed"), fixture("custom_rss.xml"));
    const std::vector<Post> expected = {
        post("京东 PLUS 会员 5 折 & 返卡", "https://deals.example/p/101?from=rss&id=101",
             "2026-12-14 10:01"),
        post("Tom & Jerry 蓝光 — 七折 <包邮>", "https://deals.example/p/102", "2026-12-14 10:02"),
        post("只有固定链接的条目", "https://deals.example/p/103", "2026-12-14 10:03"),
    };
    EXPECT_EQ(result.posts, expected);
}

// A recovering XML parser drops every named reference after its first fault, "&amp;" too;
// sloppy feeds must still give their links and titles whole.
TEST(CustomExtract, ReferencesSurviveAnEarlierFaultInTheFeed) {
    // The fault goes into the channel ahead of the item, so the parser has already met it when it
    // reaches the references that must survive.
    struct Case {
        const char* name;
        const char* fault;  // comes before the item
        const char* item;
        Post expected;
    };
    // Known references are decoded and a bare '&' stays as it is. CDATA is literal to XML, so the
    // last title still holds "&amp;" after parsing; the expected "Q&A" shows that title text is
    // then decoded as HTML.
    const std::vector<Case> cases = {
        {"html entity first", "<title>今日&nbsp;好价</title>",
         "<title>AT&amp;T &hellip; 5&#x6298;</title><link>/view?id=1&amp;page=2</link>",
         post("AT&T … 5折", "https://x.example/view?id=1&page=2", "")},
        {"stray ampersands", "<title>A & B</title>",
         "<title>Q&A &lt;包邮&gt;</title><link>https://x.example/p?x=1&y=2</link>",
         post("Q&A <包邮>", "https://x.example/p?x=1&y=2", "")},
        {"unclosed tag first", "<description>a<br>b</description>",
         "<title>3 &lt; 5 &amp;&amp; 7 &gt; 6</title><link>/p?a=1&amp;b=2</link>",
         post("3 < 5 && 7 > 6", "https://x.example/p?a=1&b=2", "")},
        {"cdata and comments as written", "<!-- &bogus; & --><title>&unknown;</title>",
         "<title><![CDATA[Q&amp;A & more]]></title><link><![CDATA[/p?a=1&b=2]]></link>",
         post("Q&A & more", "https://x.example/p?a=1&b=2", "")},
    };
    for (const Case& c : cases) {
        const std::string feed = std::string("<?xml version=\"1.0\"?><rss version=\"2.0\">") +
                                 "<channel>" + c.fault + "<item>" + c.item +
                                 "</item></channel></rss>";
        const auto result = extract(feed_source("https://x.example/feed"), feed);
        ASSERT_EQ(result.posts.size(), 1u) << c.name;
        EXPECT_EQ(result.posts[0], c.expected) << c.name;
    }
}

TEST(CustomExtract, AtomTakesTheAlternateLinkOrElseTheFirst) {
    const test::LocalZone china("CST-8");
    const auto result =
        extract(feed_source("https://atom.example/feed.atom"), fixture("custom_atom.xml"));
    const std::vector<Post> expected = {
        post("招行 信用卡 10 元立减", "https://atom.example/entries/201", "2026-12-14 10:04"),
        post("云闪付 满 30 减 15 & 抽奖", "https://atom.example/entries/202", "2026-12-14 10:06"),
        post("只有附件链接", "https://atom.example/media/203.mp3", "2026-12-14 10:07"),
    };
    EXPECT_EQ(result.posts, expected);
}

TEST(CustomExtract, JsonFeedTakesUrlOrExternalUrl) {
    const test::LocalZone china("CST-8");
    const auto result =
        extract(feed_source("https://json.example/feed.json"), fixture("custom_feed.json"));
    const std::vector<Post> expected = {
        post("美团 外卖 红包 20 元", "https://json.example/items/301", "2026-12-14 10:11"),
        post("饿了么 会员 1 分钱", "https://elsewhere.example/302", "2026-12-14 10:12"),
        post("相对地址的条目", "https://json.example/items/304", ""),
    };
    EXPECT_EQ(result.posts, expected);
}

TEST(CustomExtract, FeedKindTellsTheFeedFromTheDocumentNotTheAddress) {
    // The ending of each address contradicts its document: RSS under .json here, a JSON feed under
    // .xml below.
    const auto rss = extract(feed_source("https://x.example/a.json"), fixture("custom_rss.xml"));
    EXPECT_EQ(rss.posts.size(), 3u);
    const auto json = extract(feed_source("https://x.example/a.xml"), fixture("custom_feed.json"));
    EXPECT_EQ(json.posts.size(), 3u);
}

struct ReasonCase {
    const char* name;
    CustomSource source;
    std::string page;
    std::string reason;
};

// Takes the source by value and returns the changed copy. The change is a plain function pointer,
// so lambdas passed here cannot capture anything.
CustomSource with_recipe(CustomSource source, void (*change)(CustomRecipe&)) {
    change(source.recipe);
    return source;
}

TEST(CustomExtract, SaysPlainlyWhyAPageGaveNothing) {
    const std::string forum = fixture("custom_forum.html");
    // Most rows break a single step of a source that otherwise works, and the reason must name
    // that step. Group 9 does not exist in the forum pattern, so all five matches lack a link and
    // are counted in the message. {"items": 3} is valid JSON without a list of items, hence not a
    // feed, while the empty RSS channel is a feed that has no items.
    const ReasonCase cases[] = {
        {"empty page", forum_source(), "", kReasonEmptyPage},
        {"no start marker",
         with_recipe(forum_source(), [](CustomRecipe& r) { r.start_marker = "<ul id=gone>"; }),
         forum, kReasonNoStartMarker},
        {"no end marker",
         with_recipe(forum_source(), [](CustomRecipe& r) { r.end_marker = "</gone>"; }), forum,
         kReasonNoEndMarker},
        {"only an end marker, missing",
         with_recipe(forum_source(),
                     [](CustomRecipe& r) {
                         // Without a start marker the section begins at the top of the page, but
                         // an end marker that was given must still be found.
                         r.start_marker.clear();
                         r.end_marker = "</gone>";
                     }),
         forum, kReasonNoEndMarker},
        {"no match",
         with_recipe(forum_source(), [](CustomRecipe& r) { r.pattern = "<blink>(x)(y)"; }), forum,
         kReasonNoMatch},
        {"bad pattern", with_recipe(forum_source(), [](CustomRecipe& r) { r.pattern = "(("; }),
         forum, kReasonBadPattern},
        {"matches without links",
         with_recipe(forum_source(), [](CustomRecipe& r) { r.link_group = 9; }), forum,
         "找到 5 条，但都缺少标题或链接"},
        {"no element",
         with_recipe(xpath_source(), [](CustomRecipe& r) { r.item_xpath = "//ol/li"; }),
         fixture("custom_relative.html"), kReasonNoElement},
        {"not a feed", feed_source("https://x.example/"), fixture("custom_relative.html"),
         kReasonNotFeed},
        {"json but no feed", feed_source("https://x.example/"), R"({"items": 3})", kReasonNotFeed},
        {"feed without items", feed_source("https://x.example/"),
         "<rss version=\"2.0\"><channel><title>t</title></channel></rss>", kReasonNoItems},
    };
    for (const ReasonCase& c : cases) {
        const auto result = extract(c.source, c.page);
        EXPECT_TRUE(result.posts.empty()) << c.name;
        EXPECT_EQ(result.reason, c.reason) << c.name;
    }
}

TEST(CustomExtract, BothMarkersEmptyMeansTheWholePage) {
    CustomSource source = forum_source();
    source.recipe.start_marker.clear();
    source.recipe.end_marker.clear();
    EXPECT_EQ(extract(source, fixture("custom_forum.html")).posts.size(), 4u);
    // A start marker alone runs to the end of the page: from thread 802 on, two of the four posts
    // remain.
    source.recipe.start_marker = "normalthread_802";
    EXPECT_EQ(extract(source, fixture("custom_forum.html")).posts.size(), 2u);
}

CustomSource link_list_source(const char* start_marker, const char* end_marker) {
    CustomSource source = forum_source();
    source.recipe.start_marker = start_marker;
    source.recipe.end_marker = end_marker;
    // Neither group can run past its own quote or tag, so one match never spans two links.
    source.recipe.pattern = R"re(<a href="([^"]*)">([^<]*)</a>)re";
    // This pattern has two groups, so the time group 3 taken over from forum_source must be
    // switched off.
    source.recipe.time_group = 0;
    return source;
}

// Number i gives the title "帖i" and the link "/p/i", so a test can tell which posts were kept and
// in what order.
std::string link_list(std::size_t count) {
    std::string page = "<ul>";
    for (std::size_t i = 0; i < count; ++i) {
        page += "<li><a href=\"/p/" + std::to_string(i) + "\">帖" + std::to_string(i) + "</a></li>";
    }
    return page + "</ul>";
}

// Every <li> starts a section that runs to the one </ul>; each post is still read once.
TEST(CustomExtract, SectionsThatWouldOverlapGiveEachPostOnce) {
    // If each of the 300 sections were read to </ul> separately, they would give 300 + 299 + ... +
    // 1 = 45150 matches.
    const auto result = extract(link_list_source("<li>", "</ul>"), link_list(300));
    ASSERT_EQ(result.posts.size(), 300u);
    EXPECT_EQ(result.posts.front(), post("帖0", "http://bbs.example/p/0", ""));
    EXPECT_EQ(result.posts.back(), post("帖299", "http://bbs.example/p/299", ""));
    EXPECT_FALSE(result.limit_hit);
    // With </li> as the end marker the sections are separate, one link in each, and must give the
    // same list.
    EXPECT_EQ(extract(link_list_source("<li>", "</li>"), link_list(300)).posts, result.posts);
}

TEST(CustomExtract, MatchesWithoutTitleOrLinkAreCounted) {
    CustomSource source = link_list_source("", "");
    source.recipe.pattern = "x?";  // an empty match at every character and at the end
    // The page has no x, so every match is empty and the scan must step forward by itself, or it
    // would never end. 5000 positions and the end of the text make 5001 matches.
    const auto result = extract(source, std::string(5000, 'a'));
    EXPECT_TRUE(result.posts.empty());
    EXPECT_EQ(result.reason, "找到 5001 条，但都缺少标题或链接");
}

TEST(CustomExtract, APageGivesAtMostItsShareOfPosts) {
    const auto many = extract(link_list_source("", ""), link_list(kMaxPostsPerPage + 10));
    EXPECT_EQ(many.posts.size(), kMaxPostsPerPage);
    // The posts kept are the first ones in page order, so the last has index kMaxPostsPerPage - 1.
    EXPECT_EQ(many.posts.back().title, "帖" + std::to_string(kMaxPostsPerPage - 1));
    EXPECT_TRUE(many.limit_hit);
    // A reason is given when there are no posts; a list cut short is told by limit_hit alone.
    EXPECT_EQ(many.reason, "");
    const auto all = extract(link_list_source("", ""), link_list(kMaxPostsPerPage));
    EXPECT_EQ(all.posts.size(), kMaxPostsPerPage);
    // Exactly the full share is not a cut: limit_hit means that something was left out.
    EXPECT_FALSE(all.limit_hit);

    // Groups in a lookahead may take the rest of the page at every character: 6000 posts of
    // 6000 characters on average would hold more text than a page may give.
    CustomSource source = link_list_source("", "");
    source.recipe.pattern = R"re((?=([\s\S]+)))re";
    // The same group serves as title and link, so its text counts twice: about 3000 characters on
    // average for each, 6000 together.
    source.recipe.title_group = 1;
    source.recipe.link_group = 1;
    const auto long_texts = extract(source, "/" + std::string(6000, 'a'));
    EXPECT_TRUE(long_texts.limit_hit);
    EXPECT_GT(long_texts.posts.size(), 0u);
    // The bound is on the amount of text, so the test asks for some posts but not all and names no
    // exact number.
    EXPECT_LT(long_texts.posts.size(), 6000u);
}

// Each attempt reads to the '<' at the end, which the match limit (counted per start position)
// does not bound: unbounded, each of these runs for minutes on this page.
TEST(CustomExtract, APatternThatReadsToTheEndAtEveryPositionStopsAtTheTimeBound) {
    // From position i the lookahead reads 300000 - i characters and then fails at '<', which adds
    // up to about 45 billion characters over the page.
    const std::string tail = std::string(300'000, 'a') + "<";
    for (const char* pattern : {"(?=[^<]*$)", "x*(?=[^<]*$)"}) {
        CustomSource source = link_list_source("", "");
        source.recipe.pattern = pattern;
        const auto result = extract(source, tail);
        EXPECT_TRUE(result.limit_hit) << pattern;
        // A completed run would find one empty match after the '<' and report it as lacking title
        // and link, so this reason proves that the run was stopped.
        EXPECT_EQ(result.reason, kReasonMatchLimit) << pattern;
    }

    // The posts found before the stop are kept.
    CustomSource source = link_list_source("", "");
    // The first branch takes the 20 links; the second makes every other position read ahead, which
    // gets slow only in the long tail behind the list.
    source.recipe.pattern = R"re(<a href="([^"]*)">([^<]*)</a>|x*(?=[^<]*$))re";
    // Kept for both calls below, to show that a stopped page leaves nothing behind in the matcher
    // that would cut the next one.
    RegexMatcher matcher;
    const auto found = extract_custom_posts(source, link_list(20) + tail, "", matcher);
    EXPECT_TRUE(found.limit_hit);
    ASSERT_EQ(found.posts.size(), 20u);
    EXPECT_EQ(found.posts.back(), post("帖19", "http://bbs.example/p/19", ""));

    // Each page has its own budget, and start-up options keep their place before the pattern.
    source.recipe.pattern = R"re((*UTF)(*LIMIT_MATCH=100000)<a href="([^"]*)">([^<]*)</a>)re";
    const auto next = extract_custom_posts(source, link_list(300), "", matcher);
    EXPECT_FALSE(next.limit_hit);
    EXPECT_EQ(next.posts, extract(link_list_source("", ""), link_list(300)).posts);
    EXPECT_EQ(next.posts.size(), 300u);
}

TEST(CustomExtract, AHostileXPathStopsAtTheWorkBound) {
    std::string page = "<ul>";
    for (int i = 0; i < 3000; ++i) {
        page += "<li><a href=\"/p/" + std::to_string(i) + "\">t</a></li>";
    }
    page += "</ul>";
    CustomSource source = xpath_source();
    // Evaluated as written, each of 3000 li elements looks at 3000 others, and each of those
    // counts 3000 links: 27 billion steps.
    source.recipe.item_xpath = "//li[count(//li[count(//a) > 0]) > 0]";
    const auto result = extract(source, page);
    EXPECT_TRUE(result.limit_hit);
    EXPECT_EQ(result.reason, kReasonXPathLimit);
}

std::string list_of(int items, const std::string& item) {
    std::string page = "<ul>";
    for (int i = 0; i < items; ++i) {
        page += item;
    }
    return page + "</ul>";
}

// libxml2 counts no work for merging node-sets nor for string values: without a bound on time
// each of these runs for minutes.
TEST(CustomExtract, XPathsWhoseWorkLibxml2DoesNotCountStopAtTheTimeBound) {
    const std::string page = list_of(3000, "<li><a href=\"/p/1\">t</a></li>");
    // The first path merges, for each node, the set of all nodes after it. The second builds the
    // text of the whole document for every pair of li elements, 9 million times.
    for (const char* item_xpath :
         {"//node()/following::node()", "//li[//li[string-length(/) > 0]]"}) {
        CustomSource source = xpath_source();
        source.recipe.item_xpath = item_xpath;
        const auto result = extract(source, page);
        EXPECT_TRUE(result.limit_hit) << item_xpath;
        EXPECT_EQ(result.reason, kReasonXPathLimit) << item_xpath;
    }
}

TEST(CustomExtract, APageWithTooManyNodesForXPathIsNotEvaluated) {
    CustomSource source = xpath_source();
    // Selects a single item, so the evaluation is cheap and the number of nodes alone decides the
    // outcome.
    source.recipe.item_xpath = "//li[1]";
    source.recipe.title_xpath = ".";
    // A quoted literal is a complete XPath that gives a string and not a node; it is accepted as a
    // link and resolved like one.
    source.recipe.link_xpath = "'/p'";
    source.recipe.time_xpath.clear();
    const auto within = extract(source, list_of(24'000, "<li>x</li>"));  // 48 003 nodes
    EXPECT_EQ(within.posts, (std::vector<Post>{post("x", "https://act.example/p", "")}));
    EXPECT_FALSE(within.limit_hit);
    // Each item adds an element and a text node, so by the count above this page has 52 003 nodes.
    const auto beyond = extract(source, list_of(26'000, "<li>x</li>"));
    EXPECT_TRUE(beyond.posts.empty());
    EXPECT_TRUE(beyond.limit_hit);
    EXPECT_EQ(beyond.reason, kReasonTooManyNodes);
}

// Each title is the text of the whole page: 2000 of them would hold more than a page may give.
TEST(CustomExtract, XPathPostsStopAtThePagesShare) {
    CustomSource source = xpath_source();
    source.recipe.item_xpath = "//li";
    source.recipe.title_xpath = "/";
    source.recipe.time_xpath.clear();
    // The item text is 20 bytes in UTF-8, so one title holds 2000 of them, 40 000 bytes, and all
    // 2000 titles would need 80 million.
    const auto result =
        extract(source, list_of(2000, "<li><a href=\"/p\">京东 好价 帖子</a></li>"));
    EXPECT_TRUE(result.limit_hit);
    EXPECT_GT(result.posts.size(), 0u);
    EXPECT_LT(result.posts.size(), 2000u);
}

TEST(CustomExtract, AFeedCannotReachFilesOrExpandEntities) {
    // Each level repeats the one before 16 times, so a single &d; stands for 16 * 16 * 16 = 4096
    // copies of the text of a.
    const std::string doctype =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE rss [<!ENTITY file SYSTEM \"file:///etc/passwd\">"
        "<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">"
        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
        "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>\n";
    const std::string item_end = "</title><link>https://x.example/1</link></item></channel></rss>";
    const std::string head = "<rss version=\"2.0\"><channel><item><title>";
    const auto file =
        extract(feed_source("https://x.example/"), doctype + head + "x&file;&amp;y" + item_end);
    ASSERT_EQ(file.posts.size(), 1u);
    // The reference to the file adds nothing, while the &amp; after it is still decoded.
    EXPECT_EQ(file.posts[0].title, "x&y");
    const auto laughs =
        extract(feed_source("https://x.example/"), doctype + head + "x&d;&d;&d;" + item_end);
    // Refusing the feed and giving a short title are both accepted, so no number of posts is
    // required.
    for (const Post& post : laughs.posts) {
        EXPECT_LT(post.title.size(), 100u);
    }
}

TEST(CustomExtract, DeeplyNestedMarkupNeitherCrashesNorHangs) {
    std::string deep = "<ul><li><a href=\"/1\">";
    // None of these tags is closed, so the text lies 100000 levels deep; code that recursed once
    // per level would need as many stack frames.
    for (int i = 0; i < 100000; ++i) {
        deep += "<b>";
    }
    deep += "深</a></li></ul>";
    CustomSource source = xpath_source();
    source.recipe.item_xpath = "//li";
    source.recipe.time_xpath.clear();
    const auto result = extract(source, deep);
    // The parser may give up at such a depth, so no post is required. One that does come must have
    // the link that stands before the nesting.
    for (const Post& post : result.posts) {
        EXPECT_EQ(post.link, "https://act.example/1");
    }
}

TEST(CustomExtract, ADeeplyNestedJsonFeedIsNoFeed) {
    std::string deep = R"({"version":"https://jsonfeed.org/version/1.1","items":[{"title":)";
    deep += std::string(100000, '[') + std::string(100000, ']') + "}]}";
    const auto result = extract(feed_source("https://json.example/feed.json"), deep);
    EXPECT_TRUE(result.posts.empty());
    EXPECT_EQ(result.reason, kReasonNotFeed);
}

struct TextCase {
    const char* in;
    const char* out;
};

// The line 试抓取 shows: what came back, the charset and where it was learnt, then the posts or
// the reason there are none.
TEST(CustomTrial, SummaryTellsTheAnswerTheCharsetAndThePostsOrTheReason) {
    const auto trial = [](FetchOutcome outcome, PageCharset charset, std::size_t posts,
                          std::string reason) {
        CustomTrial made{outcome, {}};
        made.extraction.charset = charset;
        made.extraction.posts.resize(posts);
        made.extraction.reason = std::move(reason);
        return made;
    };
    const struct {
        CustomTrial trial;
        std::string summary;
    } cases[] = {
        {trial({200, TransportError::none, 5120}, {kUtf8Encoding, CharsetClue::http_header}, 3, ""),
         "HTTP 200，5120 字节，编码 UTF-8（HTTP 头），3 条帖子"},
        {trial({200, TransportError::none, 80}, {kGbkEncoding, CharsetClue::document}, 0,
               "正则未匹配"),
         "HTTP 200，80 字节，编码 GBK（页面声明），未取到帖子：正则未匹配"},
        {trial({200, TransportError::none, 9}, {kUtf8Encoding, CharsetClue::guessed}, 1, ""),
         "HTTP 200，9 字节，编码 UTF-8（按内容判断），1 条帖子"},
        {trial({404, TransportError::none, 9}, {}, 0, "HTTP 404"), "HTTP 404，9 字节，抓取失败"},
        {trial({0, TransportError::timed_out, 0}, {}, 0, "超时"), "抓取失败：超时"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trial_summary(c.trial), c.summary);
    }
}

TEST(HtmlText, DecodesReferencesAndCollapsesWhiteSpace) {
    // The semicolon is required, so "&amp " stays as written, as do unknown names and bad digits.
    // Number 0 and numbers above 10FFFF become U+FFFD. &nbsp; becomes a no-break space, not a
    // plain one.
    const TextCase decoded[] = {
        {"a &amp; b", "a & b"},
        {"&lt;b&gt;", "<b>"},
        {"&#21457;&#x7EA2;&#X5305;", "发红包"},
        {"&hellip;&nbsp;&copy;", "…\xC2\xA0©"},
        {"&unknown; &amp &#xZZ; &#0; &#x110000;",
         "&unknown; &amp &#xZZ; \xEF\xBF\xBD \xEF\xBF\xBD"},
        {"&#128512;", "😀"},
    };
    for (const TextCase& c : decoded) {
        EXPECT_EQ(decode_html_entities(c.in), c.out) << c.in;
    }
    // C2 A0 is the no-break space and E3 80 80 the ideographic space. Both count as white space: a
    // run becomes one plain space, and runs at either end disappear.
    const TextCase collapsed[] = {
        {"  a \t\r\n b  ", "a b"},
        {"\xC2\xA0标题\xE3\x80\x80 二\xC2\xA0", "标题 二"},
        {"", ""},
    };
    for (const TextCase& c : collapsed) {
        EXPECT_EQ(collapse_white_space(c.in), c.out) << c.in;
    }
    // Only comments and tags with an HTML name go, in either case, so "< 6" and "<RTX 4090>" stay
    // as part of the title. The two spaces around the comment remain, since collapsing is a
    // separate step.
    EXPECT_EQ(strip_tags("<b>5</b> < 6 <!-- x --> <BR/>ok <RTX 4090></Font>"),
              "5 < 6  ok <RTX 4090>");
}

}  // namespace
}  // namespace yy
