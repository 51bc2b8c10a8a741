#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace yy {

// Who runs on a data folder.
enum class InstanceKind { window, headless };

// The one process of a data folder: an exclusive lock on the folder itself (on Windows on a file
// in it, opened without sharing, which cannot be deleted while open), held for the life of the
// object, so deleting a file cannot free it. The system drops the lock when the process ends in
// any way, so a crash never blocks the next start.
class InstanceLock {
  public:
    // The file in a data folder that says who holds its lock (on Windows also the lock).
    static std::filesystem::path file_in(const std::filesystem::path& folder);

    // Takes the folder's lock for `kind`. When another process holds it, the result is empty and
    // `holder` tells who that is (a window when it has not said, or cannot). A folder that cannot
    // be locked (missing; on Windows, not writable) gives a lock that holds nothing: the files' own
    // opening fails there.
    static std::optional<InstanceLock> take(const std::filesystem::path& folder, InstanceKind kind,
                                            InstanceKind& holder);

    // Whether this process holds the lock of `folder`: then nothing else uses its files.
    static bool held_here(const std::filesystem::path& folder);

    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

  private:
    InstanceLock(int descriptor, std::filesystem::path folder);
    void release();

    int descriptor_ = -1;
    std::filesystem::path folder_;
};

// The message that refuses a start because `holder` runs on the folder.
std::string instance_refusal(InstanceKind holder, const std::filesystem::path& folder);

}  // namespace yy
