#pragma once
#include <filesystem>
#include <iosfwd>
#include <string_view>

#include "cli/scratch_folder.h"
#include "store/config_store.h"

namespace yy {

// A data folder's Config.edb opened on a private copy: reading it, and bringing an older file up
// to date, leaves the folder as it was. A folder without one, or no folder yet, reads as a new
// file's defaults.
class SettingsCopy {
  public:
    explicit SettingsCopy(const std::filesystem::path& folder);

    // Makes and opens the copy; when it cannot, `command` says why on `err`.
    bool open(std::string_view command, std::ostream& err);

    const ConfigStore& store() const { return store_; }

  private:
    std::filesystem::path folder_;
    ScratchFolder scratch_;
    ConfigStore store_;
};

}  // namespace yy
