/*
 * Runs the web client against a local Python HTTP peer over real sockets. Most tests build options
 * for a peer path, fetch, and split the echoed request into lines and body, so they compare what
 * the server received and not just the client's own account. A fetch that fails is expected to
 * return an ordinary result with an empty body, status 0 and, where checked, the kind of error.
 * Two tests outside the fixture start peers of their own, one with TLS and one serving a
 * directory.
 */
#include "web/web_client.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/peer_process.h"
#include "support/test_certificate.h"
#include "web/web_init.h"

namespace yy {
namespace {

constexpr const char* kUserAgent = "User-Agent: Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)";

using Lines = std::vector<std::string>;

class WebClientTest : public ::testing::Test {
  protected:
    // Runs once, before the first test of this suite. Tests declared outside the fixture do not
    // get it and call init_web themselves.
    static void SetUpTestSuite() { init_web(); }

    RequestOptions options_for(const std::string& path) const {
        RequestOptions options;
        options.url = peer_.base_url() + path;
        options.timeout_s = 5;
        return options;
    }

    // The port is known only once the peer runs, so the expected line is built for each test.
    std::string host_line() const { return "Host: 127.0.0.1:" + std::to_string(peer_.port()); }

    // The request line and header lines the peer received, and the body after them.
    static std::pair<Lines, std::string> echoed(const std::string& answer) {
        const std::size_t end = answer.find("\r\n\r\n");
        Lines lines;
        std::size_t from = 0;
        // The blank line's position is also where the last header line's own break starts, so <=
        // keeps that line. For "A\r\nB\r\n\r\nx" the end is 4: the breaks at 1 and 4 give A and B,
        // the one at 6 stops the loop, and the body starts at 8.
        for (std::size_t at; (at = answer.find("\r\n", from)) <= end; from = at + 2) {
            lines.push_back(answer.substr(from, at - from));
        }
        return {lines, end == std::string::npos ? "" : answer.substr(end + 4)};
    }

    // Not static, so a new peer starts with each test and its state does not carry over to the
    // next.
    test::PeerProcess peer_{{"/usr/bin/python3", test::peer_script("http_peer.py")}};
};

TEST_F(WebClientTest, DefaultHeadersAreSentInOrder) {
    RequestOptions options = options_for("/peer/echo");
    const FetchResult result = WebClient::fetch(options);
    const auto [lines, body] = echoed(result.body);
    EXPECT_EQ(lines, (Lines{"GET /peer/echo HTTP/1.1", host_line(), "Accept: */*",
                            "Referer: " + options.url, "Accept-Language: zh-cn", kUserAgent}));
    EXPECT_EQ(body, "");
    EXPECT_EQ(result.status, 200);
    // The client's record leaves out the request line and Host, which the echo above does show,
    // and has no line break after its last header.
    EXPECT_EQ(result.sent_headers, "Accept: */*\r\nReferer: " + options.url +
                                       "\r\nAccept-Language: zh-cn\r\n" + kUserAgent);
}

TEST_F(WebClientTest, CallerHeadersAreNormalisedAndKeepAliveIsNeverSent) {
    RequestOptions options = options_for("/peer/echo");
    // Names are put into canonical case, values are trimmed and the connection line is dropped.
    // The caller's headers go first in their own order, followed by the defaults the caller did
    // not give: here Accept and Accept-Language, because Referer and User-Agent are already set.
    options.extra_headers =
        "user-agent: Probe/1\r\nconnection: keep-alive\r\nx-trace-id: 7\r\nreferer:  r ";
    const auto [lines, body] = echoed(WebClient::fetch(options).body);
    EXPECT_EQ(lines,
              (Lines{"GET /peer/echo HTTP/1.1", host_line(), "User-Agent: Probe/1", "X-Trace-Id: 7",
                     "Referer: r", "Accept: */*", "Accept-Language: zh-cn"}));
}

TEST_F(WebClientTest, OneLineHeaderWithoutDefaultsOrNormalising) {
    RequestOptions options = options_for("/peer/echo");
    options.extra_headers = "x-only:  one ";
    options.add_default_headers = false;
    options.normalise_headers = false;
    const FetchResult result = WebClient::fetch(options);
    const auto [lines, body] = echoed(result.body);
    EXPECT_EQ(lines, (Lines{"GET /peer/echo HTTP/1.1", host_line(), "x-only: one"}));
    // The record repeats the caller's text untouched, both spaces and the trailing one included,
    // although the peer reports the value trimmed.
    EXPECT_EQ(result.sent_headers, "x-only:  one ");
}

TEST_F(WebClientTest, PostSendsTheBodyAndContentType) {
    RequestOptions options = options_for("/peer/echo");
    options.method = 1;
    // The length counts UTF-8 bytes, not characters: six for "a=1&b=" and three for 京 make the 9
    // expected below.
    options.body_text = "a=1&b=京";
    options.add_default_headers = true;
    const auto [lines, body] = echoed(WebClient::fetch(options).body);
    EXPECT_EQ(lines,
              (Lines{"POST /peer/echo HTTP/1.1", host_line(), "Accept: */*",
                     "Referer: " + options.url, "Accept-Language: zh-cn", kUserAgent,
                     "Content-Type: application/x-www-form-urlencoded", "Content-Length: 9"}));
    EXPECT_EQ(body, "a=1&b=京");
}

TEST_F(WebClientTest, BodyBytesWinOverBodyTextAndMethodsAreNamed) {
    RequestOptions options = options_for("/peer/echo");
    options.method = 3;
    options.body_text = "text";
    // The explicit length is needed because the first byte is zero; without it the string would be
    // built empty.
    options.body_bytes = std::string("\x00\xFF\x01", 3);
    options.add_default_headers = false;
    const auto [lines, body] = echoed(WebClient::fetch(options).body);
    EXPECT_EQ(lines, (Lines{"PUT /peer/echo HTTP/1.1", host_line(), "Content-Length: 3"}));
    EXPECT_EQ(body, std::string("\x00\xFF\x01", 3));

    // Numbers outside the known range, here 8 and -1, fall back to GET instead of failing.
    const std::pair<int, std::string> methods[] = {
        {0, "GET"}, {4, "OPTIONS"}, {5, "DELETE"}, {6, "TRACE"}, {8, "GET"}, {-1, "GET"},
    };
    for (const auto& [method, name] : methods) {
        RequestOptions named = options_for("/peer/echo");
        named.method = method;
        EXPECT_EQ(echoed(WebClient::fetch(named).body).first.front(),
                  name + " /peer/echo HTTP/1.1");
    }
    // A HEAD answer carries no body, so there is no echo to read and the status has to show that
    // the request got through.
    RequestOptions head = options_for("/peer/echo");
    head.method = 2;
    const FetchResult headed = WebClient::fetch(head);
    EXPECT_EQ(headed.body, "");
    EXPECT_EQ(headed.status, 200);
}

TEST_F(WebClientTest, CookiePrefixIsRemovedAndTheTextSentAsIs) {
    RequestOptions options = options_for("/peer/echo");
    // The prefix is removed at both places and in either case, but the space after the first one
    // stays. That is why the header line below has two spaces after its colon.
    options.cookies = "Cookie: a=1; cookie:b=2";
    options.add_default_headers = false;
    const FetchResult result = WebClient::fetch(options);
    auto [lines, body] = echoed(result.body);
    EXPECT_EQ(*result.sent_cookies, " a=1; b=2");
    EXPECT_EQ(lines, (Lines{"GET /peer/echo HTTP/1.1", host_line(), "Cookie:  a=1; b=2"}));

    // Empty cookie text is not the same as no cookies: it still sends a bare "Cookie:" line, while
    // requests that leave the field unset send none.
    options.cookies = "";
    lines = echoed(WebClient::fetch(options).body).first;
    EXPECT_EQ(lines, (Lines{"GET /peer/echo HTTP/1.1", host_line(), "Cookie:"}));
}

TEST_F(WebClientTest, LineBreaksInHeadersOrCookiesAreNeverSent) {
    // The whole request is refused, not sent with the break taken out. Otherwise the text after
    // the break would reach the server as a header of its own.
    RequestOptions cookie = options_for("/peer/echo");
    cookie.cookies = "a=1\r\nX-Injected: 1";
    const FetchResult refused = WebClient::fetch(cookie);
    EXPECT_EQ(refused.body, "");
    EXPECT_EQ(refused.status, 0);
    EXPECT_EQ(refused.headers, "");
    EXPECT_EQ(refused.error, TransportError::not_sent);

    // A refused request ends like one without an answer: the sent cookies, merged with nothing.
    for (const char* headers : {"X-A: 1\nX-Injected: 1", "X-A: 1\r\nX-B: 2\rX-Injected: 1"}) {
        RequestOptions header = options_for("/peer/echo");
        header.extra_headers = headers;
        header.cookies = "a=1; b=2;";
        header.read_cookies = true;
        const FetchResult result = WebClient::fetch(header);
        EXPECT_EQ(result.body, "") << headers;
        EXPECT_EQ(result.cookies, "a=1; b=2") << headers;
        EXPECT_EQ(result.headers, "") << headers;
        EXPECT_EQ(result.status, 0) << headers;
    }
    // The proxy is the peer itself, so a request that did go out would be answered, and the empty
    // body shows that it did not.
    RequestOptions proxy = options_for("/peer/echo");
    proxy.proxy = "127.0.0.1:" + std::to_string(peer_.port());
    proxy.proxy_user = "u\r\nX-Injected: 1";
    EXPECT_EQ(WebClient::fetch(proxy).body, "");
}

TEST_F(WebClientTest, SetCookieLinesAreReadAndMerged) {
    // The peer sets b=9 with attributes and c=deleted. Merging puts the new b first without its
    // attributes, keeps a=1, drops the old b=2, and removes c because the value "deleted" means
    // removal.
    RequestOptions options =
        options_for("/peer/cookies?set=b%3D9%3B%20path%3D%2F%3B%20HttpOnly&set=c%3Ddeleted");
    options.cookies = "a=1; b=2; c=3";
    options.read_cookies = true;
    const FetchResult result = WebClient::fetch(options);
    EXPECT_EQ(result.body, "ok");
    EXPECT_EQ(result.cookies, "b=9; a=1");
    EXPECT_NE(result.headers.find("Set-Cookie: b=9; path=/; HttpOnly\r\n"), std::string::npos);
    // The first 26 characters show that neither a status line nor another header comes before the
    // cookie.
    EXPECT_EQ(result.headers.substr(0, 26), "Set-Cookie: b=9; path=/; H");

    // Without merging, the result holds just what the server set: a=1 is absent, "deleted" is an
    // ordinary value and the space inside "x y" survives.
    RequestOptions unmerged = options_for("/peer/cookies?set=sid%3Dx%20y&set=c%3Ddeleted");
    unmerged.cookies = "a=1";
    unmerged.read_cookies = true;
    unmerged.merge_cookies = false;
    EXPECT_EQ(WebClient::fetch(unmerged).cookies, "sid=x y; c=deleted");
}

TEST_F(WebClientTest, RedirectsFollowedOrNot) {
    RequestOptions follow = options_for("/peer/redirect?to=/peer/echo&code=302");
    const FetchResult followed = WebClient::fetch(follow);
    const auto [lines, body] = echoed(followed.body);
    EXPECT_EQ(followed.status, 200);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "GET /peer/echo HTTP/1.1");
    // After a followed redirect the headers are those of the final answer alone.
    EXPECT_EQ(followed.headers.find("Location"), std::string::npos);

    RequestOptions stay = options_for("/peer/redirect?to=/peer/echo&code=302");
    stay.no_redirect = true;
    const FetchResult stayed = WebClient::fetch(stay);
    EXPECT_EQ(stayed.body, "moved");
    EXPECT_EQ(stayed.status, 302);
    EXPECT_EQ(stayed.headers, "Location: /peer/echo\r\nContent-Length: 5");

    // The target decodes to a file address. Such a redirect fails the fetch, and the status is 0,
    // not that of the redirect answer.
    RequestOptions elsewhere = options_for("/peer/redirect?to=file%3A%2F%2F%2Fetc%2Fpasswd");
    const FetchResult refused = WebClient::fetch(elsewhere);
    EXPECT_EQ(refused.body, "");
    EXPECT_EQ(refused.status, 0);
}

TEST_F(WebClientTest, SilentServerEndsAtTheTimeOut) {
    RequestOptions options = options_for("/peer/hang");
    // Shorter than the fixture's five seconds, because this test lasts as long as its time limit.
    options.timeout_s = 1;
    options.cookies = "a=1";
    options.read_cookies = true;
    const FetchResult result = WebClient::fetch(options);
    EXPECT_EQ(result.body, "");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.headers, "");
    EXPECT_EQ(result.cookies, "a=1");  // the sent cookies, merged with nothing
    EXPECT_EQ(result.error, TransportError::timed_out);
}

TEST_F(WebClientTest, NoServerGivesAnEmptyResult) {
    RequestOptions options;
    // Nothing normally listens on port 1, so the connection is refused at once and the error
    // differs from a time-out.
    options.url = "http://127.0.0.1:1/";
    options.timeout_s = 1;
    const FetchResult result = WebClient::fetch(options);
    EXPECT_EQ(result.body, "");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.error, TransportError::refused);
}

TEST_F(WebClientTest, AConnectionClosedWithoutAnAnswerIsNoAnswer) {
    // Here the connection succeeds and then closes without a byte of answer, which is reported
    // apart from a refused connection and from a silent server.
    const FetchResult result = WebClient::fetch(options_for("/peer/close"));
    EXPECT_EQ(result.body, "");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.error, TransportError::no_answer);
}

TEST_F(WebClientTest, BodiesOverTheCapFail) {
    // One byte over the limit is enough to fail. A chunked answer announces no total size, so
    // there the client has to notice the excess while reading. What had arrived by then is
    // discarded.
    const std::string over = std::to_string(HttpRequest::kMaxAnswerBytes + 1);
    for (const std::string& path :
         {"/peer/big?bytes=" + over, "/peer/big?chunked=1&bytes=" + over}) {
        const FetchResult result = WebClient::fetch(options_for(path));
        EXPECT_EQ(result.body, "") << path;
        EXPECT_EQ(result.status, 0) << path;
        EXPECT_EQ(result.error, TransportError::too_large) << path;
    }
    // A chunked body of ordinary size passes, so the failures above come from the size and not
    // from the encoding.
    EXPECT_EQ(WebClient::fetch(options_for("/peer/big?chunked=1&bytes=100000")).body.size(),
              100000u);
}

TEST_F(WebClientTest, NotFoundStillGivesBodyAndStatus) {
    // An error status is still an answer, so the transport error stays none and the body is kept.
    const FetchResult result = WebClient::fetch(options_for("/peer/status?code=404&body=gone"));
    EXPECT_EQ(result.body, "gone");
    EXPECT_EQ(result.status, 404);
    EXPECT_EQ(result.headers, "Content-Length: 4");
    EXPECT_EQ(result.error, TransportError::none);
}

TEST_F(WebClientTest, ProxyCredentialsGoOnlyToTheProxy) {
    RequestOptions options;
    // This host name need not resolve: the request goes to the proxy, which is the peer, and the
    // full address in the request line shows it.
    options.url = "http://peer.test/peer/echo";
    options.proxy = "127.0.0.1:" + std::to_string(peer_.port());
    options.proxy_user = "user";
    options.proxy_password = "pa:ss";
    options.add_default_headers = false;
    auto lines = echoed(WebClient::fetch(options).body).first;
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "GET http://peer.test/peer/echo HTTP/1.1");
    // Basic credentials join name and password with a colon, giving user:pa:ss. The colon inside
    // the password does no harm, since the first one separates the two.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Proxy-Authorization: Basic dXNlcjpwYTpzcw=="),
              lines.end());

    options.proxy_auth_mode = 0;  // for the server, which never asks
    lines = echoed(WebClient::fetch(options).body).first;
    // Searching for the bare word also catches Proxy-Authorization, so neither form may appear.
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("Authorization"), std::string::npos) << line;
    }
}

TEST_F(WebClientTest, ReusedRequestObjectStartsEachRequestClean) {
    // Both fetches use this one object. A method or body left over from the POST would show in the
    // second echo.
    HttpRequest request;
    RequestOptions post = options_for("/peer/echo");
    post.reuse_object = request;
    post.method = 1;
    post.body_text = "x=1";
    EXPECT_EQ(echoed(WebClient::fetch(post).body).second, "x=1");

    RequestOptions get = options_for("/peer/echo");
    get.reuse_object = request;
    const auto [lines, body] = echoed(WebClient::fetch(get).body);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "GET /peer/echo HTTP/1.1");
    EXPECT_EQ(body, "");
}

// Certificates are checked: a local HTTPS peer with a certificate of its own is refused until a
// test trusts that certificate.
TEST(WebClientHttps, CertificatesAreCheckedAndATestAuthorityCanBeTrusted) {
    init_web();
    const test::TestCertificate certificate;
    const test::PeerProcess peer({"/usr/bin/python3", test::peer_script("http_peer.py"), "--tls",
                                  certificate.certificate_path(), certificate.key_path()});
    RequestOptions untrusted;
    untrusted.url = peer.https_base_url() + "/peer/status?code=200&body=ok";
    untrusted.timeout_s = 10;
    // The system's store, then an authority that cannot be read: nothing is trusted.
    for (const std::string authority : {"", "/nonexistent/authority.pem"}) {
        set_test_certificate_authority(authority);
        const FetchResult refused = WebClient::fetch(untrusted);
        EXPECT_EQ(refused.body, "") << authority;
        EXPECT_EQ(refused.error, TransportError::certificate) << authority;
    }

    // The same options are fetched again, so the authority is the one thing that changed between
    // refusal and success.
    set_test_certificate_authority(certificate.certificate_path());
    const FetchResult trusted = WebClient::fetch(untrusted);
    EXPECT_EQ(trusted.body, "ok");
    EXPECT_EQ(trusted.status, 200);
    // The setting applies to the whole process, so it is put back for the tests that follow.
    set_test_certificate_authority("");
}

TEST(HttpPeerFiles, ServesTheCurrentContentOfItsDirectory) {
    init_web();
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("http_peer_" + std::to_string(getpid()));
    std::filesystem::create_directories(root);
    const auto write = [&](const std::string& content) {
        // The stream is a temporary, closed at the end of this statement, so the content is
        // written out before the rename puts it in place.
        std::ofstream(root / "list.tmp", std::ios::binary) << content;
        std::filesystem::rename(root / "list.tmp", root / "forum.php");
    };
    test::PeerProcess peer(
        {"/usr/bin/python3", test::peer_script("http_peer.py"), "--root", root.string()});
    RequestOptions options;
    options.url = peer.base_url() + "/forum.php?mod=forumdisplay&fid=7";
    write("\xBE\xA9\xB6\xAB one");  // GBK bytes come back exactly as served
    EXPECT_EQ(WebClient::fetch(options).body, "\xBE\xA9\xB6\xAB one");
    write("two");
    EXPECT_EQ(WebClient::fetch(options).body, "two");
    options.url = peer.base_url() + "/../etc/passwd";
    EXPECT_EQ(WebClient::fetch(options).status, 404);
    options.url = peer.base_url() + "/peer/served";
    // Just the two list pages count; the 404 and this request for the figure do not.
    EXPECT_EQ(WebClient::fetch(options).body, "2");
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace yy
