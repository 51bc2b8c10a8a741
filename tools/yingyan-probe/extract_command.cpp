/*
 * Extracts posts from a page saved on disk, with the same print_posts() that serves fetched pages.
 * A page without posts still exits with 0 here, whereas fetch exits with 1.
 */
#include <fstream>
#include <iostream>
#include <iterator>

#include "probe_commands.h"

namespace yy::probe {

std::optional<std::string> read_input_file(const std::string& path) {
    // Binary mode passes the page's bytes on unchanged, with no line-end conversion.
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) {
        return std::nullopt;
    }
    try {
        std::string body{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        return body;
    } catch (const std::ios_base::failure&) {  // a directory, an I/O error
        return std::nullopt;
    }
}

int run_extract(const Args& args) {
    if (args.size() != 2) {
        std::cerr << "usage: yingyan-probe extract <source-id> <file>\n";
        return kExitUsage;
    }
    const auto source = source_from_arg(args[0]);
    if (!source) {
        // source_from_arg() reports a bad id itself, so nothing is added here.
        return kExitUsage;
    }
    const auto body = read_input_file(args[1]);
    if (!body) {
        std::cerr << "yingyan-probe: cannot read \"" << args[1] << "\"\n";
        return kExitUsage;
    }
    print_posts(*source, *body);
    return kExitOk;
}

}  // namespace yy::probe
