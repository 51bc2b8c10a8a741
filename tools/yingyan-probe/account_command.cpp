#include <iostream>
#include <string>

#include "account/forum_account.h"
#include "build_settings.h"
#include "probe_commands.h"
#include "web/web_init.h"

namespace yy::probe {

namespace {

constexpr const char* kUsage = "usage: yingyan-probe account [--base URL] < cookie.txt\n";

std::optional<std::string> base_from(const Args& args) {
    if (args.empty()) {
        return std::string(build::kForumHost);
    }
    if (args.size() == 2 && args[0] == "--base") {
        return args[1];
    }
    return std::nullopt;
}

}  // namespace

// The cookie comes on standard input, never on the command line, where other users of the
// machine could read it.
int run_account(const Args& args) {
    const auto base = base_from(args);
    if (!base) {
        std::cerr << kUsage;
        return kExitUsage;
    }
    std::string cookie;
    std::getline(std::cin, cookie);
    if (cookie.ends_with('\r')) {
        cookie.pop_back();
    }
    if (cookie.empty()) {
        std::cerr << "yingyan-probe: no cookie text on the first line of standard input\n";
        return kExitUsage;
    }
    init_web();
    ForumAccount account(*base);
    account.begin_check(cookie);
    if (const auto notice = account.check_stored(cookie, account.read_page(cookie))) {
        std::cerr << notice->text << '\n';
        return kExitNoAnswer;
    }
    std::cout << account.line() << '\n';
    return kExitOk;
}

}  // namespace yy::probe
