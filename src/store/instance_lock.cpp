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

// What open_locked gives when another process holds the lock, and when it cannot be taken at
// all (a missing folder, or on Windows one that is not writable: the store reports that itself).
constexpr int kHeldElsewhere = -1;
constexpr int kNoFile = -2;

#ifdef _WIN32
// The lock's file opened without sharing: the open itself is the lock, and a file open in this
// way cannot be deleted either.
int open_locked(const std::filesystem::path& folder) {
    int descriptor = -1;
    _wsopen_s(&descriptor, InstanceLock::file_in(folder).c_str(),
              _O_RDWR | _O_CREAT | _O_BINARY | _O_NOINHERIT, _SH_DENYWR, _S_IREAD | _S_IWRITE);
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

void write_holder(int descriptor, const std::filesystem::path&, std::string_view word) {
    _chsize_s(descriptor, 0);
    _write(descriptor, word.data(), static_cast<unsigned>(word.size()));
}

void close_descriptor(int descriptor) {
    _close(descriptor);
}
#else
// The lock is on the folder itself, which stays open as long as it is held: a file's name could
// be unlinked from under its lock and a second process would lock a new file of that name, but
// a folder that holds the data files cannot be taken away so.
int open_locked(const std::filesystem::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0) {
        return {};
    }
    char text[32] = {};
    const ssize_t read = ::read(descriptor, text, sizeof text - 1);
    ::close(descriptor);
    return read > 0 ? std::string(text, static_cast<std::size_t>(read)) : std::string();
}

// Who holds the lock is said in the lock's file, beside it; a holder that cannot write it
// counts as a window.
void write_holder(int, const std::filesystem::path& folder, std::string_view word) {
    const int descriptor = ::open(InstanceLock::file_in(folder).c_str(),
                                  O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(descriptor, word.data(), word.size());
        ::close(descriptor);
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
    const int descriptor = open_locked(folder);
    if (descriptor == kHeldElsewhere) {
        holder = holder_of(file_in(folder));
        return std::nullopt;
    }
    if (descriptor == kNoFile) {
        return InstanceLock(descriptor, {});
    }
    write_holder(descriptor, folder, kind == InstanceKind::window ? kWindowWord : kHeadlessWord);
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
