#pragma once
#include <string>
#include <string_view>

#include "core/notice.h"

namespace yy {

// The 开机自启 button of the 自启设置 page: registers the program to start with the system or
// removes that registration. The registered state chooses the operation and the caption; the
// source group is usable only while the program is not registered.
namespace AutostartSwitch {

// Where the switch stands: registered or not, or an operation under way.
enum class State { unregistered, registered, working };

inline State state_of(bool registered) {
    return registered ? State::registered : State::unregistered;
}

// The button's caption in each state.
std::string_view caption(State state);

enum class Operation { none, add, remove };

// What a click does first: the group while it works, and the operation.
struct Start {
    Operation operation = Operation::none;
    bool group_enabled = false;
};
// Operation::none while an operation is under way.
Start start(State state);

// What follows the operation's success flag. On success the stored 开机自启 flag and the 13
// source selections are written and the caption changes after a wait of a second; on failure
// only the flag is written back as it was and the selections are left alone.
struct Finish {
    bool stored_flag = false;
    bool write_selections = false;
    std::string caption;
    bool group_enabled = true;
    Notice message;  // always shown, with the title "注意："
};
Finish finish(Operation operation, bool succeeded);

}  // namespace AutostartSwitch

// Starting the program with the system under the name 鹰眼速递程序: one implementation per
// desktop (an XDG autostart entry on Linux, the Run key on Windows).
class SystemStart {
  public:
    static constexpr std::string_view kEntryName = "鹰眼速递程序";

    virtual ~SystemStart() = default;
    // Registers the executable at this full path; false when the system refused.
    virtual bool add(const std::string& executable) = 0;
    // Removes the registration; false when the system refused.
    virtual bool remove() = 0;
};

}  // namespace yy
