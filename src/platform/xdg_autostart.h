#pragma once
#include <filesystem>

#include "desktop/autostart_switch.h"

namespace yy {

// Start with the desktop session through an XDG autostart entry, 鹰眼速递程序.desktop in
// $XDG_CONFIG_HOME/autostart (by default ~/.config/autostart).
class XdgAutostart : public SystemStart {
  public:
    // The folder from the environment.
    XdgAutostart();
    explicit XdgAutostart(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Writes the entry beside its place and renames it there, creating the folder when it
    // is missing.
    bool add(const std::string& executable) override;
    // True also when there was no entry: the program is not registered either way.
    bool remove() override;

    std::filesystem::path entry_path() const;

  private:
    std::filesystem::path folder_;
};

}  // namespace yy
