#include <iostream>

#include "monitor/custom_definition.h"
#include "monitor/custom_fetch.h"
#include "monitor/definition_file.h"
#include "probe_commands.h"
#include "web/page_charset.h"
#include "web/regex_matcher.h"
#include "web/web_init.h"

namespace yy::probe {

namespace {

std::optional<CustomSource> one_definition(const std::string& path) {
    const auto text = read_definition_file(path);
    if (!text) {
        std::cerr << "yingyan-probe: cannot read \"" << path << "\"\n";
        return std::nullopt;
    }
    ParsedDefinitions parsed = parse_definitions(*text);
    if (!parsed.error.empty()) {
        std::cerr << "yingyan-probe: " << parsed.error << '\n';
        return std::nullopt;
    }
    if (parsed.sources.size() != 1) {
        std::cerr << "yingyan-probe: the file holds " << parsed.sources.size()
                  << " definitions; try takes one\n";
        return std::nullopt;
    }
    return std::move(parsed.sources.front());
}

// With a page file: its bytes, read as a page without an HTTP header.
std::optional<CustomTrial> trial_of_file(const CustomSource& source, const std::string& path) {
    const auto body = read_input_file(path);
    if (!body) {
        std::cerr << "yingyan-probe: cannot read \"" << path << "\"\n";
        return std::nullopt;
    }
    RegexMatcher matcher;
    return CustomTrial{FetchOutcome{200, TransportError::none, body->size()},
                       extract_custom_posts(source, *body, "", matcher)};
}

void print_trial(const CustomTrial& trial) {
    if (!trial.outcome.failed()) {
        const PageCharset& charset = trial.extraction.charset;
        std::cerr << "yingyan-probe: charset " << charset.encoding.name << " ("
                  << charset_clue_words(charset.clue) << ")\n";
    }
    for (const Post& post : trial.extraction.posts) {
        std::cout << "{\"title\":" << json_string(post.title)
                  << ",\"link\":" << json_string(post.link)
                  << ",\"time\":" << json_string(post.time) << "}\n";
    }
    if (trial.extraction.posts.empty()) {
        std::cerr << "yingyan-probe: " << trial.extraction.reason << '\n';
    } else {
        std::cerr << "yingyan-probe: " << trial.extraction.posts.size() << " posts\n";
    }
}

}  // namespace

int run_try(const Args& args) {
    if (args.empty() || args.size() > 2) {
        std::cerr << "usage: yingyan-probe try DEFINITION.json [PAGE_FILE]\n";
        return kExitUsage;
    }
    const auto source = one_definition(args[0]);
    if (!source) {
        return kExitUsage;
    }
    std::optional<CustomTrial> trial;
    if (args.size() == 2) {
        trial = trial_of_file(*source, args[1]);
    } else {
        init_web();
        trial = try_custom_source(*source);
    }
    if (!trial) {
        return kExitUsage;
    }
    print_trial(*trial);
    return trial->extraction.posts.empty() ? kExitNoAnswer : kExitOk;
}

}  // namespace yy::probe
