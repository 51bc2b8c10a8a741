#include "desktop/autostart_switch.h"

namespace yy::AutostartSwitch {

namespace {
constexpr const char* kTitle = "注意：";
constexpr const char* kFailed = "修改自启设置失败，请检查是否被拦截";
}  // namespace

Start start(std::string_view caption) {
    if (caption == kRegister) {
        return {Operation::add, false};
    }
    if (caption == kUnregister) {
        return {Operation::remove, true};
    }
    return {};
}

Finish finish(Operation operation, bool succeeded) {
    const bool adding = operation == Operation::add;
    // The registered state after the click: the new one on success, the old one on failure.
    const bool registered = adding == succeeded;
    Finish result;
    result.stored_flag = registered;
    result.write_selections = succeeded;
    result.caption = std::string(registered ? kUnregister : kRegister);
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
