#include "durable_file.h"

#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace yy {

namespace {

constexpr const char* kSideSuffixes[] = {"-journal", "-wal", "-shm"};

void sync_directory(const std::filesystem::path& directory) {
#ifndef _WIN32
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    (void)directory;
#endif
}

}  // namespace

void remove_database_side_files(const std::filesystem::path& database) {
    for (const char* suffix : kSideSuffixes) {
        std::error_code ignored;
        std::filesystem::remove(std::filesystem::path(database) += suffix, ignored);
    }
}

void keep_database_files_private(const std::filesystem::path& database) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    fs::permissions(database, fs::perms::group_all | fs::perms::others_all,
                    fs::perm_options::remove, ignored);
    for (const char* suffix : kSideSuffixes) {
        fs::permissions(fs::path(database) += suffix, fs::perms::group_all | fs::perms::others_all,
                        fs::perm_options::remove, ignored);
    }
}

bool remove_database_files(const std::filesystem::path& database) {
    remove_database_side_files(database);
    std::error_code error;
    std::filesystem::remove(database, error);
    return !error;
}

bool replace_file(const std::filesystem::path& finished, const std::filesystem::path& target) {
    std::error_code error;
    std::filesystem::rename(finished, target, error);
    if (error) {
        return false;
    }
    sync_directory(target.has_parent_path() ? target.parent_path() : ".");
    return true;
}

}  // namespace yy
