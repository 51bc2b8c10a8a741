#pragma once
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"

namespace yy {

class ConfigStore;

// The exit codes of the terminal commands besides 0.
inline constexpr int kFileError = 1;
inline constexpr int kUsageError = 2;

// What a terminal command takes on its line.
struct CommandForm {
    std::string_view name;         // e.g. "yingyan sources": how its complaints begin
    std::string_view usage;        // said when the words do not fit
    std::string_view switch_name;  // its one switch, e.g. "--replace"
    bool (*fits)(const CommandLine&);
    // A fault of words that fit, said as a complaint instead of the usage; "" for none.
    std::string (*fault)(const CommandLine&) = nullptr;
};

// Reads the command line and runs `body` with it. Words that do not fit or that carry a fault
// are a usage error, a data folder that is not a folder a file error: each is said on `err`
// instead. A missing folder is no error: reading finds nothing there, and writing makes it
// (folder_made).
int run_command(const CommandForm& form, const std::vector<std::string>& args,
                const std::filesystem::path& default_directory, std::ostream& err,
                const std::function<int(const CommandLine&)>& body);

// Starts a line on `err` in which `command` (e.g. "yingyan sources") says what went wrong; the
// caller writes the rest of the line.
std::ostream& complaint(std::ostream& err, std::string_view command);

// Makes the data folder when it is missing (0700, as the window does), the first time a
// command has something to write there; if it cannot be made, `command` says so.
bool folder_made(const std::filesystem::path& folder, std::string_view command, std::ostream& err);

// Opens the settings of `store` (never its run log: see ConfigStore::open_settings); if they
// cannot be, `command` says why.
bool store_opened(ConfigStore& store, std::string_view command, std::ostream& err);

}  // namespace yy
