#pragma once
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "webui/monitor_port.h"

namespace yy::test {

// The program behind the web page, as far as the page asks it: two sources, and which of them
// were started.
class StandInMonitor : public MonitorPort {
  public:
    std::vector<SourceRow> sources() override {
        std::lock_guard lock(mutex_);
        std::vector<SourceRow> rows(2);
        rows[0].id = "h";
        rows[0].name = "活动资讯网";
        rows[0].kind = "site";
        rows[0].interval = "10";
        rows[1].name = "我的/来源";
        rows[1].kind = "custom";
        rows[1].interval = "30";
        for (SourceRow& row : rows) {
            row.running = running_.contains(row.name);
            row.health = row.running ? "正常" : "";
        }
        return rows;
    }
    std::string start(const std::string& name) override {
        std::lock_guard lock(mutex_);
        running_.insert(name);
        return {};
    }
    std::string stop(const std::string& name) override {
        std::lock_guard lock(mutex_);
        running_.erase(name);
        return {};
    }
    std::string forum_login() override { return "未登录"; }
    SendTest test_mail() override {
        return [] { return std::string("stand-in: no mail"); };
    }
    SendTest test_push(const std::string&) override {
        return [] { return std::string("stand-in: no push"); };
    }

    bool running(const std::string& name) {
        std::lock_guard lock(mutex_);
        return running_.contains(name);
    }

  private:
    std::mutex mutex_;
    std::set<std::string> running_;
};

}  // namespace yy::test
