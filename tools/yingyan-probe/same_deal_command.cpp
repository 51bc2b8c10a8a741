#include <iostream>

#include "monitor/same_deal.h"
#include "probe_commands.h"

namespace yy::probe {

int run_same_deal(const Args& args) {
    if (args.size() != 2 && args.size() != 4) {
        std::cerr << "usage: yingyan-probe same-deal <title> <title> [<link> <link>]\n";
        return kExitUsage;
    }
    const std::string no_link;
    const bool same = same_deal(deal_print(args[0], args.size() == 4 ? args[2] : no_link),
                                deal_print(args[1], args.size() == 4 ? args[3] : no_link));
    std::cout << (same ? "same" : "different") << '\n';
    return same ? kExitOk : kExitNoAnswer;
}

}  // namespace yy::probe
