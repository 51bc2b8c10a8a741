#include "app/terminal_modes.h"

#include <filesystem>
#include <iostream>

#include "app/headless.h"
#include "cli/config_command.h"
#include "cli/sources_command.h"
#include "web/web_init.h"

namespace yy {

namespace {

// The folder of the program's own file, where Config.edb lies beside it.
std::filesystem::path program_directory() {
    std::error_code error;
    const auto self = std::filesystem::canonical("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : self.parent_path();
}

std::optional<int> headless(const std::vector<std::string>& args) {
    HeadlessSetup setup{program_directory(), {}, SmtpEndpoint{}};
    if (args.size() == 3 && args[1] == "--dir") {
        setup.directory = args[2];
    } else if (args.size() != 1) {
        std::cerr << "用法：yingyan --headless [--dir 目录]" << std::endl;
        return 2;
    }
    block_stop_signals();
    init_web();
    return run_headless(std::move(setup), std::cout, std::cerr);
}

}  // namespace

std::optional<int> run_terminal_mode(const std::vector<std::string>& args) {
    if (!args.empty() && args[0] == "config") {
        return run_config_command({args.begin() + 1, args.end()}, program_directory(), std::cout,
                                  std::cerr);
    }
    if (!args.empty() && args[0] == "sources") {
        return run_sources_command({args.begin() + 1, args.end()}, program_directory(), std::cout,
                                   std::cerr);
    }
    if (!args.empty() && args[0] == "--headless") {
        return headless(args);
    }
    return std::nullopt;
}

}  // namespace yy
