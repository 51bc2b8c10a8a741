#pragma once
#include <string>
#include <string_view>

namespace yy {

// "【name】": how toasts, the run log's alerts and pushes name the source of a post.
inline std::string source_label(std::string_view name) {
    return "【" + std::string(name) + "】";
}

}  // namespace yy
