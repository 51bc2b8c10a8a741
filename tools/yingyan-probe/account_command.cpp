/*
 * Checks a forum cookie taken from standard input and prints the resulting account line. Arguments
 * are settled before the cookie is read, and the web layer is started before the first page is
 * requested.
 */
#include <iostream>

#include "account/forum_account.h"
#include "build_settings.h"
#include "probe_commands.h"
#include "web/web_init.h"

namespace yy::probe {

namespace {

constexpr const char* kUsage = "usage: yingyan-probe account [--base URL] < cookie.txt\n";

std::optional<std::string> base_from(const Args& args) {
    // No arguments means the built-in host. Otherwise exactly "--base URL" is accepted; "--base"
    // alone gives nothing.
    if (args.empty()) {
        return std::string(build::kForumHost);
    }
    if (args.size() == 2 && args[0] == "--base") {
        return args[1];
    }
    return std::nullopt;
}

}  // namespace

int run_account(const Args& args) {
    const auto base = base_from(args);
    if (!base) {
        std::cerr << kUsage;
        return kExitUsage;
    }
    const auto cookie = read_cookie_line();
    if (!cookie) {
        // No usage text here: read_cookie_line() has already reported the problem.
        return kExitUsage;
    }
    init_web();
    ForumAccount account(*base);
    account.begin_check(*cookie);
    // A notice means the check failed; its text goes to stderr and no account line is printed.
    if (const auto notice = account.check_stored(*cookie, account.read_page(*cookie))) {
        std::cerr << notice->text << '\n';
        return kExitNoAnswer;
    }
    std::cout << account.line() << '\n';
    return kExitOk;
}

}  // namespace yy::probe
