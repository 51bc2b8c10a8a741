#pragma once
#include <functional>
#include <string>
#include <vector>

#include "store/name_value_table.h"

namespace yy {

// One source as the page's 概览 shows it.
struct SourceRow {
    std::string id;    // the letter of a built-in source's settings ("a" … "m", "sbg"); "" custom
    std::string name;  // as the menu shows it
    std::string kind;  // "forum", "site", "home", "custom"
    bool running = false;
    std::string health;  // "正常", "抓取失败", "没有帖子", "已退出登录"; "" when not running
    std::string reason;  // why, when not 正常
    std::string interval;
    std::string last_fetch;  // run-log time text; "" before the first fetch
    std::string outcome;     // "HTTP 200", "超时", …
    int posts_today = 0;
};

// What the page asks of the program that runs the monitors (the window or the headless runner).
// Every call may come from any thread and may wait a little for the program's own thread, never
// for the network.
class MonitorPort {
  public:
    virtual ~MonitorPort() = default;
    // Every source, built-in and custom, in the menu's order.
    virtual std::vector<SourceRow> sources() = 0;
    // Starts or stops a source through the one start path; "" when done, else why not.
    virtual std::string start(const std::string& name) = 0;
    virtual std::string stop(const std::string& name) = 0;
    // "已登录：<account>" or "未登录".
    virtual std::string forum_login() = 0;
    // The test mail and the test push of a channel with the settings in use, made now and sent
    // when called; "" when they went out, else why not. The page calls them on a thread of its
    // own, which the end of the program does not wait for: they hold by value (or by shared
    // ownership) whatever they use, nothing of the port or the program.
    using SendTest = std::function<std::string()>;
    virtual SendTest test_mail() = 0;
    virtual SendTest test_push(const std::string& channel) = 0;

    // The settings as the program works with them now, by field: the window's controls (its
    // edits not saved yet included). Empty where Config.edb is what runs (the headless runner).
    virtual NameValues working_settings() { return {}; }
    // The page has changed Config.edb: the program takes the change up now rather than at its
    // next look. Returns at once.
    virtual void settings_written() {}
};

}  // namespace yy
