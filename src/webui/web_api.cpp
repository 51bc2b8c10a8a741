/*
 * Takes a page request through the access rules to the handler that answers it. `handle` checks
 * the Host first, then splits: API paths go to `api`, other paths to the page's files, which need
 * no log-in. `api` fills an `Access` from the web rows, the headers and the cookie, and answers
 * session, log-in and log-out itself. Other resources reach `route` only after the caller is
 * allowed and, for a change without a bearer token, the CSRF token and Origin have matched. The
 * password check of a log-in runs later, outside `handle`, on copies of what it needs.
 */
#include "webui/web_api.h"

#include <nlohmann/json.hpp>

#include "store/secret_hash.h"
#include "store/web_table.h"
#include "webui/api_handlers.h"
#include "webui/settings_access.h"
#include "webui/web_assets.h"
#include "webui/web_sessions.h"

namespace yy {

namespace {

constexpr std::string_view kSessionCookie = "yy_session";
// Thirty days, 2592000 seconds; the session resource sends the cookie again and so starts the time
// anew.
constexpr int kSessionSeconds = 30 * 24 * 3600;

using Resource = ApiRoute::Resource;

bool is_change(const WebRequest& request) {
    return request.method != "GET" && request.method != "HEAD";
}

WebResponse method_not_allowed() {
    return error_response(405, "不支持的请求方法");
}

// The web table's rows the access rules need, read for each request, so a password changed
// with `yingyan config` counts at once.
NameValues web_rows(SettingsAccess& settings) {
    NameValues rows;
    settings.with([&rows](ConfigStore& store) { rows = store.read_web(); });
    return rows;
}

std::vector<std::string> listed_hosts(const std::string& hosts) {
    std::vector<std::string> names;
    std::string name;
    // The added comma ends the last name too. In "a.lan, b.lan" the blank after the comma finds
    // `name` empty and adds nothing, so two names result.
    for (char c : hosts + ",") {
        if (c == ',' || c == ' ') {
            if (!name.empty()) {
                names.push_back(host_name_of(name));
            }
            name.clear();
        } else {
            name += c;
        }
    }
    return names;
}

WebResponse asset(const WebRequest& request) {
    if (is_change(request)) {
        return method_not_allowed();
    }
    const WebAsset* file = find_web_asset(request.path);
    if (file == nullptr) {
        return error_response(404, "没有这个页面");
    }
    WebResponse response;
    response.content_type = std::string(file->content_type);
    response.body = std::string(file->bytes);
    // The browser may store the file but must ask again before using it. No validator is sent, so
    // asking again fetches the whole file.
    response.headers.emplace_back("Cache-Control", "no-cache");
    return response;
}

std::string bearer_of(const WebRequest& request) {
    constexpr std::string_view kBearer = "Bearer ";
    const std::string authorization = request.header("authorization");
    // "Bearer abc" gives "abc"; a missing header or another scheme gives "", which `api` takes as
    // no token.
    return authorization.starts_with(kBearer) ? authorization.substr(kBearer.size()) : "";
}

// Whether a proxy says it passed the request on: such a request may come from anywhere.
bool proxied(const WebRequest& request) {
    return request.headers.contains("x-forwarded-for") ||
           request.headers.contains("x-forwarded-proto") || request.headers.contains("forwarded");
}

// Whether the request's forwarding headers are believed: only from a proxy on this machine that
// web.proxy declares. Any other local user could send them too, to dodge a lock-out.
bool trusted_proxy(const WebRequest& request, const NameValues& rows) {
    return request.peer_loopback && web_value(rows, kWebProxyField) == "真";
}

// The address a log-in counts against: a trusted proxy names the client last in X-Forwarded-For;
// otherwise the peer.
std::string client_address(const WebRequest& request, bool via_proxy) {
    const std::string forwarded = request.header("x-forwarded-for");
    if (!via_proxy || forwarded.empty()) {
        return request.peer;
    }
    std::string last = forwarded.substr(forwarded.rfind(',') + 1);
    // With nothing but blanks the search returns npos and the erase empties the text, so the peer
    // is used instead.
    last.erase(0, last.find_first_not_of(' '));
    return last.empty() ? request.peer : last;
}

// HttpOnly keeps the id from the page's scripts, which need only the CSRF token. Secure is set
// only for an HTTPS page, since browsers hold such a cookie back on plain HTTP.
std::string session_cookie(const std::string& id, bool secure) {
    return std::string(kSessionCookie) + "=" + id +
           "; HttpOnly; SameSite=Strict; Path=/; Max-Age=" + std::to_string(kSessionSeconds) +
           (secure ? "; Secure" : "");
}

}  // namespace

// Who asks: a session, the API token or the open page; `csrf` is what its changes must send.
struct WebApi::Access {
    NameValues rows;
    bool open = false;       // loopback without a password: no log-in needed
    bool via_proxy = false;  // its forwarding headers are believed
    bool allowed = false;
    bool bearer = false;
    std::string csrf;
};

WebApi::WebApi(WebApiSetup setup) : setup_(std::move(setup)), open_token_(random_token()) {}

bool WebApi::large_body(std::string_view path) {
    return path == "/api/v1/custom/import";
}

// A foreign site whose name is pointed at this address still sends its own name as Host, so it is
// refused unless that name is listed. A request without a Host is refused as well.
bool WebApi::host_allowed(const WebRequest& request, const std::string& hosts) const {
    const std::string host = request.header("host");
    if (host.empty()) {
        return false;
    }
    const std::string name = host_name_of(host);
    const WebAddress& bound = setup_.address;
    // Bound to every address, the server can't know which one the browser used, so any literal IP
    // passes, but a name must be listed. "localhost" passes here only when bound to loopback.
    if (name == bound.host() || (bound.wildcard() && is_ip_literal(name)) ||
        (bound.loopback() && name == "localhost")) {
        return true;
    }
    const std::vector<std::string> names = listed_hosts(hosts);
    return std::ranges::find(names, name) != names.end();
}

std::string WebApi::page_origin(const WebRequest& request, const Access& access) const {
    // A trusted proxy says when the browser came over HTTPS.
    const bool https = access.via_proxy && request.header("x-forwarded-proto") == "https";
    return (https ? "https://" : "http://") + request.header("host");
}

bool WebApi::secure_page(const WebRequest& request, const Access& access) const {
    return page_origin(request, access).starts_with("https://");
}

bool WebApi::foreign_origin(const WebRequest& request, const Access& access) const {
    // A request without an Origin passes, as programs other than browsers often send none. The
    // comparison is exact, so another scheme or port counts as foreign.
    return request.headers.contains("origin") &&
           request.header("origin") != page_origin(request, access);
}

WebResponse WebApi::handle(const WebRequest& request) {
    const NameValues rows = web_rows(setup_.settings);
    if (!host_allowed(request, web_value(rows, kWebHostsField))) {
        return error_response(421,
                              "不接受这个主机名（Host）：请用监听地址访问，或把它加入 web.hosts");
    }
    return is_api_path(request.path) ? api(request) : asset(request);
}

WebResponse WebApi::api(const WebRequest& request) {
    // An unknown path is not answered yet: the 404 comes after the access checks, so a caller who
    // isn't allowed gets 401 and does not learn which paths exist.
    const std::optional<ApiRoute> found = api_route(request.method, request.path);
    Access access;
    access.rows = web_rows(setup_.settings);
    const std::string password = web_value(access.rows, kWebPasswordField);
    // Open only to this machine: never through a proxy, which may serve any network, whether or
    // not web.proxy declares one.
    access.open = setup_.address.loopback() && password.empty() && !proxied(request);
    access.via_proxy = trusted_proxy(request, access.rows);
    // These three are answered before the access check, as a browser without a session must be
    // able to ask its state and log in.
    if (found && (found->resource == Resource::login || found->resource == Resource::logout ||
                  found->resource == Resource::session)) {
        if (found->resource == Resource::session) {
            access.csrf = access.open ? open_token_ : "";
            const auto cookie = request.cookies.find(kSessionCookie);
            std::optional<std::string> live;
            if (cookie != request.cookies.end()) {
                live = setup_.sessions->find(cookie->second, password);
            }
            // A live session's token takes the place of the open page's. The checks further down
            // prefer them in the same order, so the token given here is the one a change is
            // compared with.
            access.csrf = live.value_or(access.csrf);
            WebResponse answer = session(access);
            if (live) {
                // Unused sessions end, used ones not: the browser keeps the cookie as long again.
                answer.headers.emplace_back(
                    "Set-Cookie", session_cookie(cookie->second, secure_page(request, access)));
            }
            return answer;
        }
        return found->resource == Resource::login ? login(request, access)
                                                  : logout(request, access);
    }
    const std::string bearer = bearer_of(request);
    const std::string token = web_value(access.rows, kWebTokenField);
    // The stored token is a digest, so the one sent is digested before the comparison. With no
    // token stored, no bearer can match.
    if (!bearer.empty() && !token.empty() && same_secret(token_digest(bearer), token)) {
        access.allowed = access.bearer = true;
    } else if (const auto cookie = request.cookies.find(kSessionCookie);
               cookie != request.cookies.end()) {
        // Reached also when a bearer was sent but did not match, so a valid cookie still counts.
        if (auto csrf = setup_.sessions->find(cookie->second, password)) {
            access.allowed = true;
            access.csrf = std::move(*csrf);
        }
    }
    // Comes last, so that a browser with a live session on the open page keeps that session's
    // token.
    if (!access.allowed && access.open) {
        access.allowed = true;
        access.csrf = open_token_;
    }
    if (!access.allowed) {
        return error_response(401, "请先登录");
    }
    // A browser adds a cookie to a request by itself but not a bearer token, so only callers
    // without one must prove that the change comes from the page.
    if (is_change(request) && !access.bearer) {
        if (!same_secret(request.header("x-csrf-token"), access.csrf) ||
            foreign_origin(request, access)) {
            return error_response(403, "缺少或不符的 X-CSRF-Token，或来源（Origin）不是本页");
        }
    }
    if (!found) {
        return error_response(404, "没有这个接口");
    }
    return route(request, *found, access);
}

// Access has been settled by `api`, so the parameter is unnamed; what is left is to match methods
// with handlers.
WebResponse WebApi::route(const WebRequest& request, const ApiRoute& route, const Access&) {
    // HEAD counts as a read here and goes to the same handlers as GET.
    const bool get = !is_change(request);
    switch (route.resource) {
        case Resource::sources:
            return get ? get_sources(setup_) : method_not_allowed();
        case Resource::source_start:
        case Resource::source_stop:
            // Compared with POST itself rather than through `get`, so that PUT and DELETE are
            // refused as well.
            return request.method != "POST"
                       ? method_not_allowed()
                       : start_or_stop(setup_, route.name,
                                       route.resource == Resource::source_start);
        case Resource::posts:
            return get ? get_posts(setup_, request) : method_not_allowed();
        case Resource::events:
            return get ? get_events(setup_) : method_not_allowed();
        case Resource::journal:
            return get ? get_journal(setup_, request) : method_not_allowed();
        case Resource::settings:
            return get ? get_settings(setup_) : method_not_allowed();
        case Resource::setting:
            if (get) {
                return get_setting(setup_, route.name);
            }
            if (request.method == "DELETE") {
                return reset_setting(setup_, route.name);
            }
            return request.method == "PUT" ? put_setting(setup_, route.name, request)
                                           : method_not_allowed();
        case Resource::tokens:
            if (get) {
                return get_tokens(setup_);
            }
            return request.method == "POST" ? new_token(setup_) : method_not_allowed();
        case Resource::token:
            return request.method == "DELETE" ? revoke_token(setup_, route.name)
                                              : method_not_allowed();
        case Resource::qr:
            return get ? get_qr(request) : method_not_allowed();
        case Resource::mail_test:
            return request.method != "POST" ? method_not_allowed() : test_mail(setup_);
        case Resource::push_test:
            return request.method != "POST" ? method_not_allowed() : test_push(setup_, request);
        case Resource::custom_list:
            return get ? get_custom_list(setup_) : method_not_allowed();
        case Resource::custom_source:
            if (get) {
                return get_custom(setup_, route.name);
            }
            if (request.method == "PUT") {
                return put_custom(setup_, route.name, request);
            }
            return request.method == "DELETE" ? delete_custom(setup_, route.name)
                                              : method_not_allowed();
        // The route names these only for their own method.
        case Resource::custom_try:
            return try_custom(request);
        case Resource::custom_import:
            return import_custom(setup_, request);
        case Resource::custom_export:
            return export_custom(setup_);
        // `api` answers these before it calls `route`; they are listed to keep the switch
        // complete.
        case Resource::session:
        case Resource::login:
        case Resource::logout:
            break;
    }
    return error_response(404, "没有这个接口");
}

// The open page gets `password_required` false, `signed_in` true and a token. With a password set
// and no live session it is true, false and no token, which tells the page to show its log-in.
WebResponse WebApi::session(const Access& access) const {
    nlohmann::json answer = {{"password_required", !access.open},
                             {"signed_in", !access.csrf.empty()}};
    if (!access.csrf.empty()) {
        answer["token"] = access.csrf;
    }
    return json_response(200, json_text(answer));
}

WebResponse WebApi::login(const WebRequest& request, const Access& access) {
    if (request.method != "POST") {
        return method_not_allowed();
    }
    // No CSRF token can be asked for before a session exists, so the Origin is the check here.
    if (foreign_origin(request, access)) {
        return error_response(403, "来源（Origin）不是本页");
    }
    // A body without a password counts as an empty one and takes the same path as a wrong one.
    const std::string typed = body_text(request, "password").value_or("");
    const std::string stored = web_value(access.rows, kWebPasswordField);
    const bool open = access.open;
    const bool secure = secure_page(request, access);
    // What the later work needs is copied into locals, because `request` and `access` may be gone
    // when it runs. The lambda holds a share of the sessions and does not capture `this`.
    std::shared_ptr<WebSessions> sessions = setup_.sessions;
    const std::string peer = client_address(request, access.via_proxy);
    WebResponse waiting;
    // The slow hash runs off the server's threads.
    waiting.later = [sessions, typed, stored, open, secure, peer] {
        // Asked before the password is looked at, so during a lock-out even the right password
        // gets 429. The 600 seconds of Retry-After are the ten minutes of the text.
        if (!sessions->attempt(peer)) {
            WebResponse locked = error_response(429, "登录失败次数过多，请10分钟后再试");
            locked.headers.emplace_back("Retry-After", "600");
            return locked;
        }
        // On the open page a password that does not match is let through, since no log-in is
        // needed there.
        if (!password_matches(typed, stored) && !open) {
            return error_response(401, "密码不对");
        }
        sessions->succeeded(peer);
        // The id goes out only in the cookie and the CSRF token only in the body, so a change has
        // to bring both.
        const WebSessions::Opened opened = sessions->open(stored);
        WebResponse answer = json_response(200, json_text({{"token", opened.csrf}}));
        answer.headers.emplace_back("Set-Cookie", session_cookie(opened.id, secure));
        return answer;
    };
    return waiting;
}

WebResponse WebApi::logout(const WebRequest& request, const Access& access) {
    if (request.method != "POST") {
        return method_not_allowed();
    }
    if (foreign_origin(request, access)) {
        return error_response(403, "来源（Origin）不是本页");
    }
    const auto cookie = request.cookies.find(kSessionCookie);
    // Without a cookie there is nothing to close, but the answer is still 200 and clears the
    // cookie, so logging out twice does no harm.
    if (cookie != request.cookies.end()) {
        setup_.sessions->close(cookie->second);
    }
    WebResponse answer = json_response(200, "{}");
    // Max-Age=0 makes the browser drop the cookie. Name and path must equal those of
    // `session_cookie`, or the browser would take it for another cookie and keep the first.
    answer.headers.emplace_back(
        "Set-Cookie",
        std::string(kSessionCookie) + "=; HttpOnly; SameSite=Strict; Path=/; Max-Age=0");
    return answer;
}

}  // namespace yy
