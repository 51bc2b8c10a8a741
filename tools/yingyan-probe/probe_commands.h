#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/source.h"

namespace yy::probe {

// Exit codes: 0 done, 1 the network gave nothing (for fetch: no page, or a page without
// posts; for hotkey: an empty text; for same-deal: different deals), 2 bad arguments or
// unreadable input.
inline constexpr int kExitOk = 0;
inline constexpr int kExitNoAnswer = 1;
inline constexpr int kExitUsage = 2;

using Args = std::vector<std::string>;

// One subcommand: its name, its argument synopsis and its body (arguments after the name).
struct Command {
    std::string_view name;
    std::string_view synopsis;
    int (*run)(const Args& args);
};

int run_account(const Args& args);
int run_extract(const Args& args);
int run_fetch(const Args& args);
int run_time(const Args& args);
int run_try(const Args& args);
int run_qr(const Args& args);
int run_update_page(const Args& args);
int run_hotkey(const Args& args);
int run_same_deal(const Args& args);

// The catalog source of an id letter (a-m, sbg); reports a bad id on stderr.
std::optional<Source> source_from_arg(std::string_view id);

// The whole file, or nothing when it cannot be read (missing, a directory, an I/O error).
std::optional<std::string> read_input_file(const std::string& path);

// The number an argument is when the whole of it is one ("300", "-2"); nothing otherwise.
std::optional<int> whole_number_arg(const std::string& text);

// The cookie text on the first line of standard input, never on the command line, where other
// users of the machine could read it; reports an empty line on stderr.
std::optional<std::string> read_cookie_line();

// A JSON string literal of UTF-8 text.
std::string json_string(std::string_view text);

// Prints the posts of a page as JSON lines on stdout; returns how many there were.
std::size_t print_posts(const Source& source, std::string_view body);

}  // namespace yy::probe
