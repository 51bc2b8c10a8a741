#pragma once
#include <filesystem>

namespace yy::test {

// A fresh folder under the system's temporary folder, removed with everything in it on
// destruction; its name is unique, so tests running at the same time never share one.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace yy::test
