// yingyan-probe: the maintainers' look at the monitoring engine from the command line.
#include <array>
#include <iostream>

#include "probe_commands.h"

namespace {

using yy::probe::Command;

// Each subcommand lives in its own file; add new ones here.
constexpr std::array kCommands = {
    Command{"account", "account [--base URL] < cookie.txt", yy::probe::run_account},
    Command{"extract", "extract <source-id> <file>", yy::probe::run_extract},
    Command{"fetch", "fetch <source-id> [--base URL] [--cookie - < cookie.txt]",
            yy::probe::run_fetch},
    Command{"time", "time <text>", yy::probe::run_time},
    Command{"try", "try DEFINITION.json [PAGE_FILE]", yy::probe::run_try},
    Command{"update-page", "update-page <file>", yy::probe::run_update_page},
    Command{"qr", "qr <text> [--level M] [--size 300] --out FILE.png", yy::probe::run_qr},
    Command{"hotkey", "hotkey <text>", yy::probe::run_hotkey},
    Command{"same-deal", "same-deal <title> <title> [<link> <link>]", yy::probe::run_same_deal},
};

// The caller picks the stream: stdout for requested help, stderr after a mistake. The lines come
// from the table that also drives dispatch, so a new entry appears here by itself.
void print_usage(std::ostream& out) {
    out << "usage: yingyan-probe <command> ...\n";
    for (const Command& c : kCommands) {
        out << "  yingyan-probe " << c.synopsis << '\n';
    }
    out << "source ids: a-m, sbg\n";
}

// Returns the exit code as well, so main can print and leave in one statement.
int usage() {
    print_usage(std::cerr);
    return yy::probe::kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
    // argv[0] is the program itself, so a command needs at least two entries. The argv + 2 below
    // relies on this check.
    if (argc < 2) {
        return usage();
    }
    const std::string_view name = argv[1];
    if (name == "--help" || name == "-h") {
        print_usage(std::cout);
        return 0;
    }
    for (const Command& c : kCommands) {
        if (c.name == name) {
            // Drops the program and command names: "yingyan-probe time x" passes just "x". With
            // nothing after the command both pointers are equal and the list is empty.
            return c.run(yy::probe::Args(argv + 2, argv + argc));
        }
    }
    // Reached when no table entry equals the name exactly, case included.
    std::cerr << "yingyan-probe: unknown command \"" << name << "\"\n";
    return usage();
}
