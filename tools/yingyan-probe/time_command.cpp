#include <iostream>

#include "core/time_scale.h"
#include "probe_commands.h"

namespace yy::probe {

int run_time(const Args& args) {
    if (args.size() != 1) {
        std::cerr << "usage: yingyan-probe time <text>\n";
        return kExitUsage;
    }
    std::cout << post_time_ms(args[0]) << '\n';
    return kExitOk;
}

}  // namespace yy::probe
