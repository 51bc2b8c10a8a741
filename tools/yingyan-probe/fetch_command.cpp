#include <iostream>

#include "monitor/list_page_fetch.h"
#include "monitor/source_health.h"
#include "probe_commands.h"
#include "web/request_timeouts.h"
#include "web/web_init.h"

namespace yy::probe {

namespace {

constexpr const char* kUsage =
    "usage: yingyan-probe fetch <source-id> [--base URL] [--deadline SECONDS] "
    "[--cookie - < cookie.txt]\n";

struct FetchArgs {
    std::string id;
    std::optional<std::string> base;
    int deadline_s = kLongestListFetchSeconds;
    bool cookie_on_stdin = false;
};

// 1 to kLongestListFetchSeconds.
std::optional<int> parse_deadline(const std::string& text) {
    const auto value = whole_number_arg(text);
    if (!value || *value < 1 || *value > kLongestListFetchSeconds) {
        return std::nullopt;
    }
    return value;
}

std::optional<FetchArgs> parse(const Args& args) {
    if (args.empty()) {
        return std::nullopt;
    }
    FetchArgs parsed;
    parsed.id = args[0];
    for (std::size_t i = 1; i < args.size(); i += 2) {
        if (i + 1 >= args.size()) {
            return std::nullopt;
        }
        if (args[i] == "--base") {
            parsed.base = args[i + 1];
        } else if (args[i] == "--deadline") {
            const auto deadline = parse_deadline(args[i + 1]);
            if (!deadline) {
                return std::nullopt;
            }
            parsed.deadline_s = *deadline;
        } else if (args[i] == "--cookie" && args[i + 1] == "-") {
            parsed.cookie_on_stdin = true;
        } else if (args[i] == "--cookie") {
            std::cerr << "yingyan-probe: the cookie is read from standard input only "
                         "(--cookie - < cookie.txt)\n";
            return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    return parsed;
}

}  // namespace

// The cookie comes only on standard input (--cookie -): a cookie text on the command line could be
// read by other users of the machine, so it is refused, and never repeated in a message.
int run_fetch(const Args& args) {
    const auto parsed = parse(args);
    if (!parsed) {
        std::cerr << kUsage;
        return kExitUsage;
    }
    auto source = source_from_arg(parsed->id);
    if (!source) {
        return kExitUsage;
    }
    if (parsed->cookie_on_stdin && !is_forum_board(source->id)) {
        std::cerr << "yingyan-probe: --cookie is for the forum boards a-f only\n";
        return kExitUsage;
    }
    if (parsed->base) {
        source->base_address = *parsed->base;
    }
    if (source->base_address.empty()) {
        std::cerr << "yingyan-probe: source " << parsed->id
                  << " has no base address in this build; give --base URL\n";
        return kExitUsage;
    }
    const auto cookie = parsed->cookie_on_stdin ? read_cookie_line() : std::string();
    if (!cookie) {
        return kExitUsage;
    }
    init_web();
    const ListPage page = fetch_list_page(*source, *cookie, parsed->deadline_s);
    const FetchOutcome& outcome = page.outcome;
    // The cookie is a secret: the messages name only the address.
    if (outcome.error != TransportError::none) {
        std::cerr << "yingyan-probe: " << transport_error_words(outcome.error) << " from "
                  << list_page_url(*source) << '\n';
        return kExitNoAnswer;
    }
    const std::size_t posts = print_posts(*source, page.body);
    std::cerr << "yingyan-probe: HTTP " << outcome.status << ", " << page.body.size() << " bytes, "
              << posts << " posts\n";
    return outcome.failed() || posts == 0 ? kExitNoAnswer : kExitOk;
}

}  // namespace yy::probe
