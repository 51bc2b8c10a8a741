#pragma once
#include <filesystem>
#include <string_view>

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
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

}  // namespace yy::test
