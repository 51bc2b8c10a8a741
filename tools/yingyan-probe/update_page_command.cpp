#include <iostream>

#include "build_settings.h"
#include "probe_commands.h"
#include "service/version_page.h"
#include "web/decode_page.h"

namespace yy::probe {

// What the program would read from a version page, so the maker can check one before putting
// it on the server.
int run_update_page(const Args& args) {
    if (args.size() != 1) {
        std::cerr << "usage: yingyan-probe update-page <file>\n";
        return kExitUsage;
    }
    const auto body = read_input_file(args[0]);
    if (!body) {
        std::cerr << "yingyan-probe: cannot read \"" << args[0] << "\"\n";
        return kExitUsage;
    }
    const VersionPage page = read_version_page(decode_page(*body, Charset::utf8).text());
    const bool current = page.version == build::kVersionText;
    std::cout << "{\"version\":" << json_string(page.version)
              << ",\"current\":" << (current ? "true" : "false")
              << ",\"help_link\":" << json_string(page.help_link)
              << ",\"announcement\":" << json_string(page.announcement)
              << ",\"notes\":" << json_string(page.notes) << "}\n";
    return kExitOk;
}

}  // namespace yy::probe
