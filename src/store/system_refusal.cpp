#include "system_refusal.h"

#include <cerrno>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#endif

namespace yy {

namespace {

// About what a new Config.edb or the run log's side files take at start.
constexpr std::size_t kTrialBytes = 64 * 1024;

#ifndef _WIN32
// errno of the first refused step of opening `file` for writing; 0 when it opens.
int open_refusal(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    ::close(fd);
    return 0;
}

bool write_all(int fd, const std::vector<char>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno != EINTR) {
            return false;
        }
        done += wrote > 0 ? static_cast<std::size_t>(wrote) : 0;
    }
    return ::fsync(fd) == 0;
}

// errno of the first refused step of growing a new file in `folder`; 0 when it grows.
int trial_refusal(const std::filesystem::path& folder) {
    std::string name = (folder / ".yingyan-trial-XXXXXX").string();
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        return errno;
    }
    const bool grew = write_all(fd, std::vector<char>(kTrialBytes));
    const int refusal = grew ? 0 : errno;
    ::close(fd);
    ::unlink(name.c_str());
    return refusal;
}
#endif

}  // namespace

std::optional<std::string> system_reason_text(int error_number) {
    switch (error_number) {
        case ENOSPC:
            return "磁盘空间不足";
#ifdef EDQUOT
        case EDQUOT:
            return "磁盘配额已用完";
#endif
        case EFBIG:
            return "文件大小超出系统限制";
        case EACCES:
        case EPERM:
            return "权限不足";
        case EROFS:
            return "只读文件系统";
        case EIO:
            return "磁盘读写错误";
        default:
            return std::nullopt;
    }
}

std::optional<std::string> system_refusal(const std::filesystem::path& file) {
#ifndef _WIN32
    std::error_code ignored;
    if (std::filesystem::exists(file, ignored)) {
        if (auto reason = system_reason_text(open_refusal(file))) {
            return reason;
        }
    }
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    return system_reason_text(trial_refusal(folder));
#else
    (void)file;
    return std::nullopt;
#endif
}

}  // namespace yy
