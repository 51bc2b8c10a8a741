#pragma once
#include <filesystem>

namespace yy {

// A private folder of its own in the system's temporary folder, removed with everything in it
// when the object goes. Empty path when none could be made.
class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace yy
