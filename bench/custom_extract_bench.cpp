// Custom-source extraction of one 160 KB list page by each kind: the markers and pattern of the
// regex kind, XPaths over the parsed HTML (parse included), and the same posts as an RSS feed
// (parse included). The XPath and feed kinds are held to three times the regex kind; libxml2's
// HTML parse alone takes several times the whole regex kind on this page, which `html_parse`
// shows: the XPath kind cannot come nearer the regex kind than that floor.
#include <benchmark/benchmark.h>

#include <string>
#include <thread>

#include "monitor/custom_extract.h"
#include "monitor/xml_document.h"
#include "web/regex_matcher.h"

namespace {

constexpr std::size_t kPageBytes = 160 * 1024;

// The program reads pages beside other threads. glibc's allocator locks less in a process that has
// never had a second thread, and the XPath kind starts one for its time bound: one started and
// ended first puts every kind on the program's footing.
[[maybe_unused]] const bool kNotAlone = [] {
    std::thread([] {}).join();
    return true;
}();

std::string post_title(int i) {
    return "京东 满199减100 叠加券 第" + std::to_string(i) + "号 限时抢购 好价推荐";
}

// A forum-like list page: every post a table row with markup around it, as real lists carry.
std::string html_page(int& posts) {
    std::string page =
        "<html><head><meta charset=\"utf-8\"><title>列表</title></head><body>"
        "<div id=\"nav\"><a href=\"/\">首页</a></div><table id=\"list\">\n";
    for (posts = 0; page.size() < kPageBytes - 200; ++posts) {
        const std::string n = std::to_string(posts);
        page += "<tbody id=\"t" + n +
                "\"><tr><td class=\"icn\"><img src=\"/i/folder.gif\"></td>"
                "<th class=\"new\"><a href=\"thread-" +
                n + "-1-1.html\" class=\"xst\">" + post_title(posts) +
                "</a></th><td class=\"by\"><cite><a href=\"space-" + n +
                ".html\">会员</a></cite><em><span>2026-12-14 10:" + std::to_string(posts % 60) +
                "</span></em></td><td class=\"num\"><a href=\"#\">12</a><em>345</em></td></tr>"
                "</tbody>\n";
    }
    return page + "</table></body></html>";
}

std::string rss_page(int posts) {
    std::string page =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><rss version=\"2.0\"><channel><title>t"
        "</title>\n";
    for (int i = 0; i < posts; ++i) {
        const std::string n = std::to_string(i);
        page += "<item><title><![CDATA[" + post_title(i) + "]]></title><link>/thread-" + n +
                "-1-1.html</link><pubDate>Mon, 14 Dec 2026 10:00:00 +0800</pubDate>"
                "<guid isPermaLink=\"false\">" +
                n + "</guid><description>" + std::string(90, 'x') + "</description></item>\n";
    }
    return page + "</channel></rss>";
}

yy::CustomSource source_of(yy::CustomKind kind) {
    yy::CustomSource source;
    source.name = "bench";
    source.url = "https://bbs.example/forum-7-1.html";
    source.charset = yy::kAutomaticCharset;
    source.recipe.kind = kind;
    source.recipe.start_marker = "<table id=\"list\">";
    source.recipe.end_marker = "</table>";
    source.recipe.pattern =
        R"re(<a href="([^"]*)" class="xst">(.*?)</a>[\s\S]*?<span>(.*?)</span>)re";
    source.recipe.title_group = 2;
    source.recipe.link_group = 1;
    source.recipe.time_group = 3;
    source.recipe.item_xpath = "//table[@id='list']/tbody";
    source.recipe.title_xpath = ".//a[@class='xst']";
    source.recipe.link_xpath = ".//a[@class='xst']/@href";
    source.recipe.time_xpath = ".//em/span";
    return source;
}

void extract(benchmark::State& state, yy::CustomKind kind) {
    int count = 0;
    const std::string html = html_page(count);
    const std::string page = kind == yy::CustomKind::feed ? rss_page(count) : html;
    const yy::CustomSource source = source_of(kind);
    yy::RegexMatcher matcher;
    std::size_t posts = 0;
    for (auto _ : state) {
        posts = yy::extract_custom_posts(source, page, "", matcher).posts.size();
        benchmark::DoNotOptimize(posts);
    }
    state.counters["posts"] = static_cast<double>(posts);
    state.counters["KiB"] = static_cast<double>(page.size()) / 1024;
}

// The share of the XPath kind that libxml2's HTML parser and its tree take: parse and free only.
void html_parse(benchmark::State& state) {
    int count = 0;
    const std::string page = html_page(count);
    for (auto _ : state) {
        const yy::XmlDoc doc = yy::parse_html(page);
        benchmark::DoNotOptimize(doc.get());
    }
    state.counters["KiB"] = static_cast<double>(page.size()) / 1024;
}

}  // namespace

BENCHMARK_CAPTURE(extract, regex, yy::CustomKind::regex)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(extract, xpath, yy::CustomKind::xpath)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(extract, feed, yy::CustomKind::feed)->Unit(benchmark::kMillisecond);
BENCHMARK(html_parse)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
