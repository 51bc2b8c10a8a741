#pragma once
#include <functional>
#include <string>

#include "ui/home/donation_window.h"

namespace yy {

class MainWindow;

// Where the maker's link buttons lead. The first two are read at each click, since the update
// check may change them while the window is open.
struct LinkTargets {
    std::function<std::string()> help_link{};
    std::function<std::string()> server_base{};
    std::string qq_group{};
    std::string feedback{};    // http, https or mailto
    std::string maker_site{};  // the base of the authorisation-code help page
    DonationLinks donation{};
};

// Wires the help, site, QQ-group and feedback buttons, the authorisation-code label and the
// donation button. Every address goes through the one URL opener; an empty one opens nothing.
void connect_link_buttons(MainWindow& window, LinkTargets targets);

}  // namespace yy
