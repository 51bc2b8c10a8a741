#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace yy {

// A terminal command's words, its data folder ("--dir DIR", else the default) and whether its
// one switch (e.g. "--replace") was given; anything else counts as a word.
struct CommandLine {
    std::vector<std::string> words;
    std::filesystem::path directory;
    bool switched = false;
};

CommandLine read_command_line(const std::vector<std::string>& args,
                              const std::filesystem::path& default_directory,
                              std::string_view switch_name);

}  // namespace yy
