#include "app/window_requests.h"

#include <filesystem>
#include <iostream>

#include "app/window_handover.h"
#include "desktop/data_folder.h"
#include "store/instance_lock.h"

namespace yy {

namespace {

// Whether a window (not a headless runner, not nothing) holds the folder. A lock this asks
// with is let go at once.
bool window_holds(const std::filesystem::path& folder) {
    InstanceKind holder = InstanceKind::window;
    return !InstanceLock::take(folder, InstanceKind::window, holder) &&
           holder == InstanceKind::window;
}

}  // namespace

std::optional<int> run_window_request(const std::vector<std::string>& args) {
    if (args.empty() || (args[0] != "--toggle" && args[0] != "--quit")) {
        return std::nullopt;
    }
    std::filesystem::path folder;
    if (args.size() == 3 && args[1] == "--dir") {
        folder = args[2];
    } else if (args.size() == 1) {
        folder = find_data_folder(this_program_file());
    } else {
        std::cerr << "用法：yingyan " << args[0] << " [--dir 目录]" << std::endl;
        return 2;
    }
    const WindowRequest request =
        args[0] == "--toggle" ? WindowRequest::toggle : WindowRequest::quit;
    if (window_holds(folder) && hand_over_to_running_window(folder, request)) {
        return 0;
    }
    std::cerr << "yingyan: 数据目录 " << folder.string() << " 上没有正在运行的窗口" << std::endl;
    return 1;
}

}  // namespace yy
