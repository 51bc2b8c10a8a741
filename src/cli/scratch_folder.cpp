#include "cli/scratch_folder.h"

#include <random>
#include <string>

namespace yy {

namespace {
constexpr int kNameTries = 16;
}

ScratchFolder::ScratchFolder() {
    std::error_code error;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    if (error) {
        return;
    }
    std::random_device random;
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        std::filesystem::path candidate = temp / ("yingyan-config-" + std::to_string(random()));
        // Made by us alone: an existing folder of that name is never taken over.
        if (std::filesystem::create_directory(candidate, error) && !error) {
            std::filesystem::permissions(candidate, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, error);
            path_ = std::move(candidate);
            return;
        }
    }
}

ScratchFolder::~ScratchFolder() {
    if (!path_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
}

}  // namespace yy
