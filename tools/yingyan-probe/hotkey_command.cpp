/*
 * Prints the two numbers of a parsed hotkey, even when parsing fails; only the exit code, then 1,
 * shows the failure.
 */
#include <iostream>

#include "desktop/hotkey.h"
#include "probe_commands.h"

namespace yy::probe {

int run_hotkey(const Args& args) {
    if (args.size() != 1) {
        std::cerr << "usage: yingyan-probe hotkey <text>\n";
        return kExitUsage;
    }
    Hotkey hotkey;
    const bool parsed = Hotkey::parse(args[0], hotkey);
    std::cout << hotkey.modifiers << ' ' << hotkey.key << '\n';
    return parsed ? kExitOk : kExitNoAnswer;
}

}  // namespace yy::probe
