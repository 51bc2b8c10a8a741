#pragma once
#include <QObject>
#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace yy {

class CustomBoards;
class SourceStarts;

// Starts and stops the custom sources from their boxes, as the sites' boxes do, deciding from
// the runs: the start button reads "正在启动" for the pause after a start, then "停止监控"; the
// menu button reads "◆ name ◆" while the source runs, and the box's settings are locked.
class CustomController : public QObject {
    Q_OBJECT

  public:
    using Done = std::function<void()>;

    CustomController(CustomBoards& boards, SourceStarts& starts, std::chrono::milliseconds pause);

    void toggle(const std::string& name, Done done = {});
    // Starts, one after the other, every custom source whose 开机自启 box is ticked.
    void auto_start(Done done = {});
    bool running(const std::string& name) const;

  private:
    void start(const std::string& name, Done done);
    void stop(const std::string& name);
    void start_each(std::vector<std::string> names, Done done);
    void show_phase(const std::string& name);

    CustomBoards& boards_;
    SourceStarts& starts_;
    std::chrono::milliseconds pause_;
    std::set<std::string, std::less<>> starting_;
};

}  // namespace yy
