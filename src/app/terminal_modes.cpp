#include "app/terminal_modes.h"

#include <filesystem>
#include <iostream>

#include "app/headless.h"
#include "app/window_requests.h"
#include "cli/config_command.h"
#include "cli/sources_command.h"
#include "desktop/data_folder.h"
#include "web/web_init.h"

namespace yy {

namespace {

void print_usage() {
    std::cout
        << "用法：\n"
           "  yingyan                               打开窗口\n"
           "  yingyan --headless [--dir 目录]        不开窗口运行监控，新帖逐行打印\n"
           "  yingyan --toggle [--dir 目录]          隐藏或显示运行中的窗口（同老板键）\n"
           "  yingyan --quit [--dir 目录]            保存设置并结束运行中的窗口（同快捷关闭键）\n"
           "  yingyan config list|get|set <设置项> [<值>] [--dir 目录] [--show-secrets]\n"
           "  yingyan sources list|export <文件>|import <文件> [--replace] [--dir 目录]\n"
           "  yingyan --help                        显示本说明\n"
           "数据目录（Config.edb、Journal.edb）："
        << find_data_folder(this_program_file()).string() << "\n";
}

std::optional<int> headless(const std::vector<std::string>& args) {
    HeadlessSetup setup{{}, {}, SmtpEndpoint{}};
    if (args.size() == 3 && args[1] == "--dir") {
        setup.directory = args[2];
    } else if (args.size() == 1) {
        setup.directory = find_data_folder(this_program_file());
        make_private_data_folder(setup.directory);
    } else {
        std::cerr << "用法：yingyan --headless [--dir 目录]" << std::endl;
        return 2;
    }
    block_stop_signals();
    init_web();
    return run_headless(std::move(setup), std::cout, std::cerr);
}

}  // namespace

std::optional<int> run_terminal_mode(const std::vector<std::string>& args) {
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        print_usage();
        return 0;
    }
    if (!args.empty() && args[0] == "config") {
        return run_config_command({args.begin() + 1, args.end()},
                                  find_data_folder(this_program_file()), std::cout, std::cerr);
    }
    if (!args.empty() && args[0] == "sources") {
        return run_sources_command({args.begin() + 1, args.end()},
                                   find_data_folder(this_program_file()), std::cout, std::cerr);
    }
    if (!args.empty() && args[0] == "--headless") {
        return headless(args);
    }
    return run_window_request(args);
}

}  // namespace yy
