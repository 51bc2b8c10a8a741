// Feeds and list pages read as feed readers and browsers read them: bases of links, Atom's text
// constructs, character references, the forms of link and the older forms of feed.
#include <gtest/gtest.h>

#include "monitor/custom_extract.h"
#include "monitor/custom_kinds.h"
#include "monitor/html_text.h"
#include "support/list_pages.h"
#include "support/local_zone.h"
#include "web/regex_matcher.h"
#include "web/url_resolve.h"

namespace yy {
namespace {

struct TextCase {
    const char* in;
    const char* out;
};

struct FeedCase {
    const char* name;
    std::string document;
    std::string title;  // of the one post the document gives
    std::string link;
};

void expect_one_post(const CustomSource& source, const FeedCase& c) {
    RegexMatcher matcher;
    const CustomExtraction result = extract_custom_posts(source, c.document, "", matcher);
    ASSERT_EQ(result.posts.size(), 1u) << c.name << ": " << result.reason;
    EXPECT_EQ(result.posts[0].title, c.title) << c.name;
    EXPECT_EQ(result.posts[0].link, c.link) << c.name;
}

void expect_feed_cases(const std::vector<FeedCase>& cases) {
    const CustomSource source =
        test::link_list_source(CustomKind::feed, "http://feeds.example/path/feed.xml");
    for (const FeedCase& c : cases) {
        expect_one_post(source, c);
    }
}

std::string atom(const std::string& entry, const std::string& feed_attributes = "") {
    return "<feed xmlns=\"http://www.w3.org/2005/Atom\"" + feed_attributes + "><title>f</title>" +
           "<entry>" + entry + "</entry></feed>";
}

std::string rss(const std::string& item, const std::string& rss_attributes = "") {
    return "<?xml version=\"1.0\"?><rss version=\"2.0\"" + rss_attributes +
           "><channel><title>c</title><item>" + item + "</item></channel></rss>";
}

TEST(CustomFeedReading, LinksResolveAgainstTheNearestXmlBase) {
    expect_feed_cases({
        {"entry base",
         "<feed xmlns=\"http://www.w3.org/2005/Atom\"><entry "
         "xml:base=\"http://www.example.com/blog/\"><title>t</title><link href=\"post/1\"/>"
         "</entry></feed>",
         "t", "http://www.example.com/blog/post/1"},
        {"relative base on the root",
         atom("<title>t</title><link href=\"post/1\"/>", " xml:base=\"/blog/\""), "t",
         "http://feeds.example/blog/post/1"},
        {"bases resolve in turn, the link's own last",
         atom("<title>t</title><link xml:base=\"2027/\" href=\"../p?a=1\"/>",
              " xml:base=\"http://a.example/x/\""),
         "t", "http://a.example/x/p?a=1"},
        {"no base: the feed's address", atom("<title>t</title><link href=\"post/1\"/>"), "t",
         "http://feeds.example/path/post/1"},
        {"rss channel base",
         "<rss version=\"2.0\"><channel xml:base=\"https://cdn.example/d/\"><item><title>t"
         "</title><link>e/5.html</link></item></channel></rss>",
         "t", "https://cdn.example/d/e/5.html"},
        {"rss guid under a base",
         rss("<title>t</title><guid xml:base=\"https://g.example/\">p/9</guid>"), "t",
         "https://g.example/p/9"},
        {"a plain base attribute is no xml:base",
         atom("<title>t</title><link base=\"http://x.example/\" href=\"post/1\"/>"), "t",
         "http://feeds.example/path/post/1"},
    });
}

TEST(CustomFeedReading, AtomTitlesFollowTheirTextType) {
    const auto entry = [](const std::string& title) {
        return atom(title + "<link href=\"http://a.example/1\"/>");
    };
    expect_feed_cases({
        {"text", entry("<title type=\"text\">Use &lt;b&gt; for bold</title>"), "Use <b> for bold",
         "http://a.example/1"},
        {"no type is text", entry("<title>x &amp;amp; y &lt;i&gt;</title>"), "x &amp; y <i>",
         "http://a.example/1"},
        {"html", entry("<title type=\"html\">&lt;b&gt;Bold&lt;/b&gt; &amp;amp; more</title>"),
         "Bold & more", "http://a.example/1"},
        {"html in cdata", entry("<title type=\"html\"><![CDATA[<em>A</em> &lt;3]]></title>"),
         "A <3", "http://a.example/1"},
        {"xhtml",
         entry("<title type=\"xhtml\"><div xmlns=\"http://www.w3.org/1999/xhtml\">Some "
               "<b>bold</b> &amp; <i>more</i></div></title>"),
         "Some bold & more", "http://a.example/1"},
    });
}

TEST(CustomFeedReading, ReferencesHtmlDoesNotDefineStayAsWritten) {
    expect_feed_cases({
        {"bare references", rss("<title>R&D; lab &foo;</title><link>/1</link>"), "R&D; lab &foo;",
         "http://feeds.example/1"},
        {"escaped references", rss("<title>R&amp;D; &amp;bar; &amp;amp;</title><link>/1</link>"),
         "R&D; &bar; &", "http://feeds.example/1"},
        {"a declared entity is still never expanded",
         "<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY foo \"expanded\">]>" +
             rss("<title>a&foo;b &bar;</title><link>/1</link>").substr(21),
         "ab &bar;", "http://feeds.example/1"},
    });
    const FeedCase page{"list page", "<ul><li><a href=\"/1?a=1&b=2\">R&D; lab &foo;</a></li></ul>",
                        "R&D; lab &foo;", "http://list.example/1?a=1&b=2"};
    expect_one_post(test::link_list_source(CustomKind::xpath, "http://list.example/"), page);
    expect_one_post(test::link_list_source(CustomKind::regex, "http://list.example/"), page);
}

TEST(CustomFeedReading, C1NumberReferencesInHtmlTextAreWindows1252Characters) {
    const TextCase cases[] = {
        {"it&#146;s &#128;5 &#x93;q&#x94; &#150;", "it\u2019s \u20ac5 \u201cq\u201d \u2013"},
        {"&#129; &#141; &#143; &#144; &#157;", "\u0081 \u008d \u008f \u0090 \u009d"},
        {"&#127; &#160;", "\u007f \u00a0"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(decode_html_entities(c.in), c.out) << c.in;
    }
    expect_feed_cases({
        {"rss title", rss("<title>It&amp;#146;s</title><link>/1</link>"), "It\u2019s",
         "http://feeds.example/1"},
        {"atom html title", atom("<title type=\"html\">It&amp;#146;s</title><link href=\"/1\"/>"),
         "It\u2019s", "http://feeds.example/1"},
    });
    const CustomSource xpath = test::link_list_source(CustomKind::xpath, "http://list.example/");
    const CustomSource regex = test::link_list_source(CustomKind::regex, "http://list.example/");
    const FeedCase page{"list page", "<ul><li><a href=\"/1\">It&#146;s &#x80;9</a></li></ul>",
                        "It\u2019s \u20ac9", "http://list.example/1"};
    expect_one_post(xpath, page);
    expect_one_post(regex, page);
}

TEST(CustomFeedReading, LinksAreReadAsTheUrlStandardReadsThem) {
    const auto with_link = [](const std::string& link) { return atom("<title>t</title>" + link); };
    expect_feed_cases({
        {"alternate as a full IRI",
         with_link("<link rel=\"enclosure\" href=\"http://a.example/a.mp3\"/>"
                   "<link rel=\"http://www.iana.org/assignments/relation/alternate\" "
                   "href=\"http://a.example/page\"/>"),
         "t", "http://a.example/page"},
        {"tab and newline inside",
         with_link("<link href=\"http://a.example/a&#9;b&#10;c&#13;d\"/>"), "t",
         "http://a.example/abcd"},
        {"controls and blanks at the ends",
         with_link("<link href=\"&#1;&#31; http://a.example/p q &#12;\"/>"), "t",
         "http://a.example/p%20q"},
    });
    EXPECT_EQ(written_url("\t http://a.example/x\ny \x01"), "http://a.example/xy");
    EXPECT_EQ(written_url(" \x1F "), "");
}

TEST(CustomFeedReading, OlderAndRarerFormsOfFeedGiveTheirItems) {
    expect_feed_cases({
        {"rss 0.91",
         "<?xml version=\"1.0\"?><!DOCTYPE rss PUBLIC \"-//Netscape Communications//DTD RSS "
         "0.91//EN\" \"http://my.netscape.com/publish/formats/rss-0.91.dtd\"><rss "
         "version=\"0.91\"><channel><title>c</title><item><title>Caf&eacute; "
         "0.91</title><link>http://a.example/091</link></item></channel></rss>",
         "Café 0.91", "http://a.example/091"},
        {"rss 0.92",
         "<rss version=\"0.92\"><channel><item><title>t</title><link>http://a.example/092"
         "</link><enclosure url=\"http://a.example/x.mp3\"/></item></channel></rss>",
         "t", "http://a.example/092"},
        {"rss 1.0",
         "<?xml version=\"1.0\"?><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\""
         " xmlns=\"http://purl.org/rss/1.0/\"><channel rdf:about=\"http://a.example/\"><title>c"
         "</title><items><rdf:Seq><rdf:li resource=\"http://a.example/10\"/></rdf:Seq></items>"
         "</channel><item rdf:about=\"http://a.example/10\"><title>t</title>"
         "<link>http://a.example/10</link></item></rdf:RDF>",
         "t", "http://a.example/10"},
        {"rss 0.90",
         "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
         "xmlns=\"http://my.netscape.com/rdf/simple/0.9/\"><channel><title>c</title></channel>"
         "<item><title>t</title><link>http://a.example/090</link></item></rdf:RDF>",
         "t", "http://a.example/090"},
        {"atom 0.3",
         "<feed version=\"0.3\" xmlns=\"http://purl.org/atom/ns#\"><title>f</title><entry>"
         "<title type=\"text/html\" mode=\"escaped\">&lt;b&gt;A&lt;/b&gt; 0.3</title>"
         "<link rel=\"alternate\" type=\"text/html\" href=\"http://a.example/03\"/>"
         "<issued>2026-12-14T10:00:00+08:00</issued></entry></feed>",
         "A 0.3", "http://a.example/03"},
        {"rss 2.0 in the userland namespace",
         rss("<title>t</title><link>http://a.example/u</link>",
             " xmlns=\"http://backend.userland.com/rss2\""),
         "t", "http://a.example/u"},
        {"dc:title without a title",
         rss("<dc:title>Dublin &amp; Core</dc:title><link>http://a.example/dc</link>",
             " xmlns:dc=\"http://purl.org/dc/elements/1.1/\""),
         "Dublin & Core", "http://a.example/dc"},
        {"json feed 1.0 over https",
         R"({"version": "https://jsonfeed.org/version/1", "items": [{"id": "1",)"
         R"( "title": "j", "url": "http://a.example/j1"}]})",
         "j", "http://a.example/j1"},
        {"json feed 1.0 over http",
         R"({"version": "http://jsonfeed.org/version/1", "items": [{"id": "1",)"
         R"( "title": "j", "url": "http://a.example/j2"}]})",
         "j", "http://a.example/j2"},
    });
}

TEST(CustomFeedReading, TheAtom03EntryKeepsItsTime) {
    const test::LocalZone china("CST-8");
    RegexMatcher matcher;
    const std::string feed =
        "<feed version=\"0.3\" xmlns=\"http://purl.org/atom/ns#\"><entry><title>t</title>"
        "<link href=\"http://a.example/03\"/><modified>2026-12-14T10:05:00Z</modified>"
        "</entry></feed>";
    const auto result = extract_custom_posts(
        test::link_list_source(CustomKind::feed, "http://feeds.example/"), feed, "", matcher);
    ASSERT_EQ(result.posts.size(), 1u);
    EXPECT_EQ(result.posts[0].time, "2026-12-14 18:05");
}

TEST(CustomFeedReading, ListPagesResolveLinksAgainstTheirBaseElement) {
    const std::vector<FeedCase> cases = {
        {"absolute base",
         "<head><base href=\"http://cdn.example/forum/\"></head><ul><li><a href=\"t/1\">t</a>"
         "</li></ul>",
         "t", "http://cdn.example/forum/t/1"},
        {"relative base, upper case, single quotes",
         "<HEAD><BASE target=_blank HREF='/bbs/'></HEAD><ul><li><a href=\"t/1\">t</a></li></ul>",
         "t", "http://list.example/bbs/t/1"},
        {"the first base with an href counts",
         "<base target=\"_self\"><base href=\"http://one.example/a/\"><base "
         "href=\"http://two.example/\"><ul><li><a href=\"t\">t</a></li></ul>",
         "t", "http://one.example/a/t"},
        {"a base that is no web address is passed over",
         "<base href=\"javascript:void(0)\"><ul><li><a href=\"t\">t</a></li></ul>", "t",
         "http://list.example/dir/t"},
        {"references in the base",
         "<base href=\"http://q.example/?a=1&amp;b=2\"><ul><li><a href=\"#f\">t</a></li></ul>", "t",
         "http://q.example/?a=1&b=2#f"},
        {"bases belong in the head",
         "<html><head></head><BODY class=\"x\"><base href=\"http://late.example/\"><ul><li>"
         "<a href=\"t\">t</a></li></ul></body></html>",
         "t", "http://list.example/dir/t"},
        {"<basefont> is no base",
         "<basefont href=\"http://x.example/\"><ul><li><a href=\"t\">t</a></li></ul>", "t",
         "http://list.example/dir/t"},
    };
    for (const CustomKind kind : {CustomKind::xpath, CustomKind::regex}) {
        const CustomSource source =
            test::link_list_source(kind, "http://list.example/dir/page.html");
        for (const FeedCase& c : cases) {
            expect_one_post(source, c);
        }
    }
}

}  // namespace
}  // namespace yy
