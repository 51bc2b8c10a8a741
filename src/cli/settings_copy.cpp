/*
 * The store is bound to the scratch folder at construction, but that folder holds no Config.edb
 * until open() has copied it there, so open() must succeed before store() is read.
 */
#include "cli/settings_copy.h"

#include <ostream>

#include "cli/command_entry.h"

namespace yy {

SettingsCopy::SettingsCopy(const std::filesystem::path& folder)
    : folder_(folder), store_(scratch_.path()) {}

bool SettingsCopy::open(std::string_view command, std::ostream& err) {
    std::error_code error;
    const std::filesystem::path config = folder_ / "Config.edb";
    // An empty scratch path is a failure; a missing Config.edb only skips the copy.
    if (scratch_.path().empty() ||
        (std::filesystem::exists(config, error) &&
         !std::filesystem::copy_file(config, scratch_.path() / "Config.edb", error))) {
        complaint(err, command) << "读取配置数据库失败\n";
        return false;
    }
    return store_opened(store_, command, err);
}

}  // namespace yy
