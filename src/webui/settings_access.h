#pragma once
#include <filesystem>
#include <functional>
#include <mutex>
#include <string_view>

#include "store/config_store.h"

namespace yy {

// The page's own connection to Config.edb, one request at a time. What it writes the program
// takes up as it takes up `yingyan config set`: the window merges it within a second, the
// headless runner reads it again.
class SettingsAccess {
  public:
    explicit SettingsAccess(std::filesystem::path directory);

    // What the page is told when `with` finds the file will not open.
    static constexpr std::string_view kUnopenedText = "打开配置数据库失败";

    // Runs `use` with the open store; false when the file would not open.
    bool with(const std::function<void(ConfigStore&)>& use);

  private:
    std::filesystem::path directory_;
    std::mutex mutex_;
    std::unique_ptr<ConfigStore> store_;
};

}  // namespace yy
