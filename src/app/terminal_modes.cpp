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
           "  yingyan --headless [--dir 目录] [--web [地址:端口]]\n"
           "                                        不开窗口运行监控，新帖逐行打印；--web "
           "同时开启\n"
           "                                        网页访问（默认 127.0.0.1:8866）\n"
           "  yingyan --toggle [--dir 目录]          隐藏或显示运行中的窗口（同老板键）\n"
           "  yingyan --quit [--dir 目录]            保存设置并结束运行中的窗口（同快捷关闭键）\n"
           "  yingyan config list|get|set <设置项> [<值>] [--dir 目录] [--show-secrets]\n"
           "  yingyan sources list|export <文件>|import <文件> [--replace] [--dir 目录]\n"
           "  yingyan sources enable|disable <名称> [--dir 目录]\n"
           "                                        勾选或取消自定义来源的开机自启\n"
           "  yingyan --help                        显示本说明\n"
           "数据目录（Config.edb、Journal.edb）："
        << find_data_folder(this_program_file()).string() << "\n";
}

// --dir DIR and --web [ADDR:PORT] after --headless, in any order; false when the words do not
// fit.
bool read_headless_words(const std::vector<std::string>& args, HeadlessSetup& setup) {
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--dir" && i + 1 < args.size() && setup.directory.empty()) {
            setup.directory = args[++i];
        } else if (args[i] == "--web" && !setup.web) {
            const bool address = i + 1 < args.size() && !args[i + 1].starts_with("--");
            setup.web = address ? args[++i] : "";
        } else {
            return false;
        }
    }
    return true;
}

std::optional<int> headless(const std::vector<std::string>& args) {
    HeadlessSetup setup{{}, {}, SmtpEndpoint{}};
    if (!read_headless_words(args, setup)) {
        std::cerr << "用法：yingyan --headless [--dir 目录] [--web [地址:端口]]" << std::endl;
        return 2;
    }
    if (setup.directory.empty()) {
        setup.directory = find_data_folder(this_program_file());
        make_private_data_folder(setup.directory);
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
