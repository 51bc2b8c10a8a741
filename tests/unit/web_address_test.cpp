// Link resolution, web-address checks and charset detection of fetched pages.
#include <gtest/gtest.h>

#include <tuple>

#include "web/page_charset.h"
#include "web/url_resolve.h"

namespace yy {
namespace {

struct Resolution {
    const char* reference;
    const char* expected;
};

TEST(ResolveUrl, FollowsTheExamplesOfRfc3986) {
    // The last path segment is "d;p" and the query is "q". A relative path replaces that segment
    // and drops the query, so "g" gives /b/c/g.
    constexpr const char* kBase = "http://a/b/c/d;p?q";
    // Dot segments are worked out after the reference is merged with the base path: "../g" becomes
    // /b/c/../g and then /b/g. Steps above the root are dropped, so "../../../g" still gives /g. A
    // parameter belongs to its segment, so ".." removes "g;x=1" whole. Dots after "?" or "#" are
    // left as they stand.
    const Resolution cases[] = {
        {"g:h", "g:h"},
        {"g", "http://a/b/c/g"},
        {"./g", "http://a/b/c/g"},
        {"g/", "http://a/b/c/g/"},
        {"/g", "http://a/g"},
        {"//g", "http://g"},
        {"?y", "http://a/b/c/d;p?y"},
        {"g?y", "http://a/b/c/g?y"},
        {"#s", "http://a/b/c/d;p?q#s"},
        {"g#s", "http://a/b/c/g#s"},
        {";x", "http://a/b/c/;x"},
        {"", "http://a/b/c/d;p?q"},
        {".", "http://a/b/c/"},
        {"./", "http://a/b/c/"},
        {"..", "http://a/b/"},
        {"../g", "http://a/b/g"},
        {"../..", "http://a/"},
        {"../../g", "http://a/g"},
        {"../../../g", "http://a/g"},
        {"../../../../g", "http://a/g"},
        {"/./g", "http://a/g"},
        {"/../g", "http://a/g"},
        {"g.", "http://a/b/c/g."},
        {"..g", "http://a/b/c/..g"},
        {"./../g", "http://a/b/g"},
        {"g/./h", "http://a/b/c/g/h"},
        {"g/../h", "http://a/b/c/h"},
        {"g;x=1/../y", "http://a/b/c/y"},
        {"g?y/./x", "http://a/b/c/g?y/./x"},
        {"g#s/../x", "http://a/b/c/g#s/../x"},
    };
    for (const Resolution& c : cases) {
        EXPECT_EQ(resolve_url(kBase, c.reference), c.expected) << c.reference;
    }
}

TEST(ResolveUrl, HandlesTheLinksListPagesCarry) {
    // Blanks around a link are trimmed, and a link that starts with "//" takes only the scheme of
    // the base. An address that is already absolute comes back as written, with the capitals of
    // its scheme and host kept.
    const Resolution cases[] = {
        {"thread-801-1-1.html", "https://bbs.example/thread-801-1-1.html"},
        {"//cdn.example/x.html", "https://cdn.example/x.html"},
        {"  /p/1  ", "https://bbs.example/p/1"},
        {"HTTPS://Other.example/a", "HTTPS://Other.example/a"},
    };
    for (const Resolution& c : cases) {
        EXPECT_EQ(resolve_url("https://bbs.example/forum-7-1.html", c.reference), c.expected)
            << c.reference;
    }
    // A base with a host but no path still needs a slash before the relative name, or the name
    // would run into the host.
    EXPECT_EQ(resolve_url("https://bbs.example", "p.html"), "https://bbs.example/p.html");
    // A base that is no absolute address gives an empty string, which callers can tell from a
    // resolved link.
    EXPECT_EQ(resolve_url("not a base", "p.html"), "");
}

TEST(JoinUrlPath, PutsExactlyOneSlashBetweenBaseAndPath) {
    // Unlike resolve_url, joining keeps the path of the base even when the second part starts with
    // a slash: /site/ and /post/6.html give /site/post/6.html. A part that starts with "?" is
    // attached without a slash, an empty part leaves the base unchanged, and an empty base gives
    // an empty result.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"https://maker.example", "/post/6.html", "https://maker.example/post/6.html"},
        {"https://maker.example/", "/post/6.html", "https://maker.example/post/6.html"},
        {"https://maker.example/", "post/6.html", "https://maker.example/post/6.html"},
        {"https://maker.example", "post/6.html", "https://maker.example/post/6.html"},
        {"https://maker.example/site/", "/post/6.html", "https://maker.example/site/post/6.html"},
        {"http://127.0.0.1:8080", "/index.php", "http://127.0.0.1:8080/index.php"},
        {"https://maker.example/list.php", "?page=2", "https://maker.example/list.php?page=2"},
        {"https://maker.example/", "", "https://maker.example/"},
        {"", "/post/6.html", ""},
    };
    for (const auto& [base, path, joined] : cases) {
        EXPECT_EQ(join_url_path(base, path), joined) << base << " + " << path;
    }
}

TEST(IsWebAddress, TakesOnlyHttpAndHttpsWithAHost) {
    const std::pair<const char*, bool> cases[] = {
        {"http://bbs.example/forum.php?x=1", true},
        {"https://127.0.0.1:8080/", true},
        {"HTTPS://bbs.example", true},
        {"https://user@bbs.example/", true},
        {"file:///etc/passwd", false},
        {"ftp://bbs.example/", false},
        {"javascript:alert(1)", false},
        {"http:///path", false},
        {"https://", false},
        {"https://:80/", false},
        {"//bbs.example/", false},
        {"https://bbs.example/a b", false},
        {"https://bbs.example/\r\nX: y", false},
        {"", false},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(is_web_address(text), expected) << text;
    }
}

// The name is there for failure messages. The clue is expected beside the encoding because
// different clues can lead to the same encoding.
struct CharsetCase {
    const char* name;
    std::string body;
    const char* content_type;
    std::string_view encoding;
    CharsetClue clue;
};

TEST(DetectCharset, AsksTheHeaderThenThePageThenTheBytes) {
    // The first byte, BE, can only continue a UTF-8 sequence and not start one, so these bytes
    // cannot pass as valid UTF-8.
    const std::string gbk_bytes = "\xBE\xA9\xB6\xAB";  // 京东 in GBK
    // The rows fix the order of the clues. A byte order mark beats the header, the header beats a
    // declaration in the page, and the bytes are judged last. A label that names no encoding is
    // passed over: latin-9 in the header leaves the choice to the page's gb2312. The 5000 blanks
    // push a declaration out of the part that is searched, so GBK is then found as a guess. A meta
    // tag readable as ASCII cannot stand in a UTF-16 page, so utf-16 there means UTF-8.
    const CharsetCase cases[] = {
        {"header", "<meta charset=\"utf-8\">", "text/html; charset=GBK", "GBK",
         CharsetClue::http_header},
        {"quoted header", "", "text/html;charset=\"utf-8\"", "UTF-8", CharsetClue::http_header},
        {"unknown header label", "<meta charset=gb2312>", "text/html; charset=latin-9", "GBK",
         CharsetClue::document},
        {"meta charset", "<html><head><META CHARSET='gb2312'>", "text/html", "GBK",
         CharsetClue::document},
        {"meta http-equiv",
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\" />", "", "GBK",
         CharsetClue::document},
        {"xml declaration", "<?xml version=\"1.0\" encoding=\"GB18030\"?><rss/>", "", "gb18030",
         CharsetClue::document},
        {"bom", "\xEF\xBB\xBF<p>", "", "UTF-8", CharsetClue::document},
        {"bom over header", "\xEF\xBB\xBF{\"items\": []}", "application/json; charset=gbk", "UTF-8",
         CharsetClue::document},
        {"valid utf-8", "<p>京东</p>", "", "UTF-8", CharsetClue::guessed},
        {"gbk bytes", "<p>" + gbk_bytes + "</p>", "", "GBK", CharsetClue::guessed},
        {"declaration beyond the head", std::string(5000, ' ') + "<meta charset=gbk>" + gbk_bytes,
         "", "GBK", CharsetClue::guessed},
        {"big5 header", "", "text/html; charset=big5", "Big5", CharsetClue::http_header},
        {"shift_jis meta", "<meta charset=\"Shift_JIS\">", "text/html", "Shift_JIS",
         CharsetClue::document},
        {"euc-kr in the xml declaration", "<?xml version='1.0' encoding='EUC-KR'?><rss/>", "",
         "EUC-KR", CharsetClue::document},
        {"latin1 is windows-1252",
         "<meta http-equiv=Content-Type content='text/html; "
         "charset=ISO-8859-1'>",
         "", "windows-1252", CharsetClue::document},
        {"utf-16le bom over header", std::string("\xFF\xFE<\0", 4), "text/html; charset=gbk",
         "UTF-16LE", CharsetClue::document},
        {"utf-16be bom", std::string("\xFE\xFF\0<", 4), "", "UTF-16BE", CharsetClue::document},
        {"utf-16 xml without a bom", std::string("<\0?\0x\0m\0l\0", 10), "", "UTF-16LE",
         CharsetClue::document},
        {"utf-16 declared in ascii is utf-8", "<meta charset=utf-16>", "", "UTF-8",
         CharsetClue::document},
        {"x-user-defined declared is windows-1252", "<meta charset=x-user-defined>", "",
         "windows-1252", CharsetClue::document},
        {"utf-16 in the header", std::string("<\0p\0", 4), "text/html; charset=utf-16", "UTF-16LE",
         CharsetClue::http_header},
        {"a label of no encoding asks the next clue", "<meta charset=x-klingon><p>京东</p>",
         "text/html; charset=utf-7", "UTF-8", CharsetClue::guessed},
        {"replacement", "", "text/html; charset=iso-2022-kr", "replacement",
         CharsetClue::http_header},
    };
    for (const CharsetCase& c : cases) {
        const PageCharset found = detect_charset(c.body, c.content_type);
        // GBK comes out of a header, a declaration and a guess alike, so a right name alone would
        // not show that the right clue was used.
        EXPECT_EQ(found.encoding.name, c.encoding) << c.name;
        EXPECT_EQ(found.clue, c.clue) << c.name;
    }
}

TEST(HeaderValue, FindsTheFinalAnswersHeaderInAnyCase) {
    // Two answers stand in one block, as after a redirect. The first one's text/plain must not be
    // taken, though its header comes earlier and is spelled in small letters.
    const std::string headers =
        "HTTP/1.1 302 Found\r\ncontent-type: text/plain\r\nLocation: /x\r\n\r\n"
        "HTTP/1.1 200 OK\r\nContent-Type:  text/html; charset=gbk \r\n";
    // The blanks on both sides of the value are trimmed, while the one inside it stays.
    EXPECT_EQ(header_value(headers, "Content-Type"), "text/html; charset=gbk");
    // A missing header reads as an empty string.
    EXPECT_EQ(header_value(headers, "X-Missing"), "");
}

}  // namespace
}  // namespace yy
