/*
 * Decides what the autostart button shows and stores, leaving the registration itself to the
 * caller. start() picks the operation from the state, and finish() takes that operation with its
 * outcome and derives the next state.
 */
#include "desktop/autostart_switch.h"

namespace yy::AutostartSwitch {

namespace {
constexpr const char* kTitle = "注意：";
constexpr const char* kFailed = "修改自启设置失败，请检查是否被拦截";
}  // namespace

std::string_view caption(State state) {
    switch (state) {
        case State::unregistered:
            return "设置开机自启";
        case State::registered:
            return "取消开机自启";
        case State::working:
            break;
    }
    // Reached by the working state only.
    return "修改设置中";
}

Start start(State state) {
    switch (state) {
        case State::unregistered:
            return {Operation::add, false};
        case State::registered:
            return {Operation::remove, true};
        case State::working:
            break;
    }
    // The default Start carries Operation::none, so a click during an operation begins nothing.
    return {};
}

Finish finish(Operation operation, bool succeeded) {
    // Pass only add or remove here: none would be handled as a removal.
    const bool adding = operation == Operation::add;
    // The registered state after the click: the new one on success, the old one on failure.
    const bool registered = adding == succeeded;
    Finish result;
    // A failed removal gives false == false, so the program still counts as registered; a failed
    // add gives true == false, not registered.
    result.stored_flag = registered;
    result.write_selections = succeeded;
    result.caption = std::string(caption(state_of(registered)));
    result.group_enabled = !registered;
    if (!succeeded) {
        result.message = {kFailed, kTitle};
    } else if (adding) {
        result.message = {"已设置开机自动运行程序", kTitle};
    } else {
        result.message = {"已取消开机自动运行程序", kTitle};
    }
    return result;
}

}  // namespace yy::AutostartSwitch
