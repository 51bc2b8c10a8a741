#include "support/process_tree.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace yy::test {

namespace {

struct Status {
    int parent = 0;
    long resident_kib = 0;
};

Status status_of(const std::filesystem::path& process) {
    std::ifstream status(process / "status");
    Status found;
    std::string key;
    while (status >> key) {
        if (key == "PPid:") {
            status >> found.parent;
        } else if (key == "VmRSS:") {
            status >> found.resident_kib;
        }
    }
    return found;
}

std::string command_line_of(const std::filesystem::path& process) {
    std::ifstream in(process / "cmdline", std::ios::binary);
    std::string line(std::istreambuf_iterator<char>(in), {});
    std::replace(line.begin(), line.end(), '\0', ' ');
    return line;
}

bool descends_from(int pid, int root, const std::map<int, Status>& all) {
    for (auto it = all.find(pid); it != all.end(); it = all.find(it->second.parent)) {
        if (it->second.parent == root) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<ProcessInfo> descendants_of(int root) {
    std::map<int, Status> all;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ignored)) {
        const std::string name = entry.path().filename().string();
        if (!name.empty() && std::all_of(name.begin(), name.end(),
                                         [](unsigned char c) { return std::isdigit(c) != 0; })) {
            all[std::stoi(name)] = status_of(entry.path());
        }
    }
    std::vector<ProcessInfo> found;
    for (const auto& [pid, status] : all) {
        if (descends_from(pid, root, all)) {
            found.push_back({pid, status.parent, status.resident_kib,
                             command_line_of("/proc/" + std::to_string(pid))});
        }
    }
    return found;
}

int grandchildren_with(int root, const std::string& argument) {
    const auto processes = descendants_of(root);
    return static_cast<int>(std::count_if(processes.begin(), processes.end(), [&](const auto& p) {
        return p.parent != root && p.command_line.find(argument) != std::string::npos;
    }));
}

}  // namespace yy::test
