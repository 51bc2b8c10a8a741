#include "instance_lock.h"

#include <cerrno>
#include <mutex>
#include <set>
#include <string_view>
#include <thread>
#include <utility>

#ifdef _WIN32
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace yy {

namespace {

constexpr std::string_view kWindowWord = "window";
constexpr std::string_view kHeadlessWord = "headless";
// A holder writes its kind right after taking the lock; give it that long to do so.
constexpr int kHolderReadTries = 20;
constexpr std::chrono::milliseconds kHolderReadPause{25};

// What open_locked gives when another process holds the lock, and when the file cannot be
// opened at all (a folder that is missing or not writable: the store reports that itself).
constexpr int kHeldElsewhere = -1;
constexpr int kNoFile = -2;

#ifdef _WIN32
// Opened without sharing: the open itself is the lock.
int open_locked(const std::filesystem::path& file) {
    int descriptor = -1;
    _wsopen_s(&descriptor, file.c_str(), _O_RDWR | _O_CREAT | _O_BINARY | _O_NOINHERIT, _SH_DENYWR,
              _S_IREAD | _S_IWRITE);
    return descriptor;
}

std::string read_holder(const std::filesystem::path& file) {
    int descriptor = -1;
    _wsopen_s(&descriptor, file.c_str(), _O_RDONLY | _O_BINARY, _SH_DENYNO, 0);
    if (descriptor < 0) {
        return {};
    }
    char text[32] = {};
    const int read = _read(descriptor, text, sizeof text - 1);
    _close(descriptor);
    return read > 0 ? std::string(text, static_cast<std::size_t>(read)) : std::string();
}

void write_holder(int descriptor, std::string_view word) {
    _chsize_s(descriptor, 0);
    _write(descriptor, word.data(), static_cast<unsigned>(word.size()));
}

void close_descriptor(int descriptor) {
    _close(descriptor);
}
#else
int open_locked(const std::filesystem::path& file) {
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        return kNoFile;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor);
        return kHeldElsewhere;
    }
    return descriptor;
}

std::string read_holder(const std::filesystem::path& file) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return {};
    }
    char text[32] = {};
    const ssize_t read = ::read(descriptor, text, sizeof text - 1);
    ::close(descriptor);
    return read > 0 ? std::string(text, static_cast<std::size_t>(read)) : std::string();
}

void write_holder(int descriptor, std::string_view word) {
    if (::ftruncate(descriptor, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(descriptor, word.data(), word.size(), 0);
    }
}

void close_descriptor(int descriptor) {
    ::close(descriptor);
}
#endif

// The folders this process holds, by their absolute path.
std::mutex held_mutex;
std::set<std::filesystem::path> held_folders;

std::filesystem::path folder_key(const std::filesystem::path& folder) {
    std::error_code ignored;
    return std::filesystem::weakly_canonical(std::filesystem::absolute(folder, ignored), ignored);
}

InstanceKind holder_of(const std::filesystem::path& file) {
    for (int attempt = 0; attempt < kHolderReadTries; ++attempt) {
        const std::string word = read_holder(file);
        if (word == kHeadlessWord) {
            return InstanceKind::headless;
        }
        if (word == kWindowWord) {
            return InstanceKind::window;
        }
        std::this_thread::sleep_for(kHolderReadPause);
    }
    return InstanceKind::window;
}

}  // namespace

std::filesystem::path InstanceLock::file_in(const std::filesystem::path& folder) {
    return folder / "yingyan.lock";
}

std::optional<InstanceLock> InstanceLock::take(const std::filesystem::path& folder,
                                               InstanceKind kind, InstanceKind& holder) {
    const std::filesystem::path file = file_in(folder);
    const int descriptor = open_locked(file);
    if (descriptor == kHeldElsewhere) {
        holder = holder_of(file);
        return std::nullopt;
    }
    if (descriptor == kNoFile) {
        return InstanceLock(descriptor, {});
    }
    write_holder(descriptor, kind == InstanceKind::window ? kWindowWord : kHeadlessWord);
    return InstanceLock(descriptor, folder_key(folder));
}

bool InstanceLock::held_here(const std::filesystem::path& folder) {
    std::lock_guard lock(held_mutex);
    return held_folders.count(folder_key(folder)) > 0;
}

InstanceLock::InstanceLock(int descriptor, std::filesystem::path folder)
    : descriptor_(descriptor), folder_(std::move(folder)) {
    if (descriptor_ >= 0) {
        std::lock_guard lock(held_mutex);
        held_folders.insert(folder_);
    }
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), folder_(std::move(other.folder_)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
    if (this != &other) {
        release();
        descriptor_ = std::exchange(other.descriptor_, -1);
        folder_ = std::move(other.folder_);
    }
    return *this;
}

InstanceLock::~InstanceLock() {
    release();
}

void InstanceLock::release() {
    if (descriptor_ < 0) {
        return;
    }
    {
        std::lock_guard lock(held_mutex);
        held_folders.erase(folder_);
    }
    close_descriptor(descriptor_);
    descriptor_ = -1;
}

std::string instance_refusal(InstanceKind holder, const std::filesystem::path& folder) {
    const char* who = holder == InstanceKind::window ? "鹰眼速递的窗口" : "无窗口运行的鹰眼速递";
    return std::string(who) + "已在使用数据目录 " + folder.string() + "，不能再启动一个";
}

}  // namespace yy
