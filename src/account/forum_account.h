#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/notice.h"

namespace yy {

// The account line while nobody is logged in; the forum boards refuse to start while it shows.
inline constexpr std::string_view kLoggedOutLine = "赚客吧账号：未登录";

// What the forum's index page said about a cookie.
struct ForumPage {
    bool answered = false;  // some HTTP answer came back (false: no server, time-out)
    bool empty = true;      // no body at all
    std::string name;
    std::string points;

    bool member_found() const { return !name.empty() && !points.empty(); }
};

// The member name and the points as the forum's index page shows them to a logged-in member.
ForumPage parse_forum_page(std::string_view page);

// The forum login: the cookie in use, the account line, and the rules that turn the forum's
// answer into a login, a check or a message. The request itself (read_page) blocks, so callers
// on the UI thread run it elsewhere and hand its answer to the other members.
class ForumAccount {
  public:
    explicit ForumAccount(std::string forum_base);

    const std::string& base() const { return base_; }
    // The forum's login page, which returns to the index page after the login.
    std::string login_page_url() const;

    // GET of the index page with a copy of `cookie`; callable from any thread. An empty forum
    // address sends nothing and counts as no answer.
    ForumPage read_page(std::string cookie) const;

    // The check of the stored cookie (CookieA + CookieB), in two halves around the request;
    // nothing is read for an empty stored cookie. While the answer is awaited and when no answer
    // came at all, the stored cookie is kept for the saves, so a save meanwhile or a network
    // failure at start cannot erase a login; it is not used and the account stays logged out.
    // check_stored gives the message of a failed check.
    void begin_check(const std::string& stored);
    std::optional<Notice> check_stored(const std::string& stored, const ForumPage& page);

    // The message of a login whose page shows no member; none when the login may go on.
    static std::optional<Notice> login_fault(const ForumPage& page);
    // The message for a pasted text too short to be a cookie (under 50 GBK bytes).
    static std::optional<Notice> cookie_text_fault(std::string_view text);
    // The closing message of a successful login; the scan's also tells that the cookie was
    // copied to the clipboard.
    static Notice login_success(const ForumPage& page, bool by_scan);

    // A login that passed takes its cookie; the load that follows checks it again.
    void take_login(std::string cookie);

    // The cookie the forum boards send.
    const std::string& cookie() const { return cookie_; }
    // The cookie a save writes.
    const std::string& cookie_to_store() const { return cookie_.empty() ? kept_ : cookie_; }
    const std::string& line() const { return line_; }
    bool is_logged_in() const { return line_ != kLoggedOutLine; }

  private:
    std::string base_;
    std::string cookie_;
    std::string kept_;
    std::string line_{kLoggedOutLine};
};

}  // namespace yy
