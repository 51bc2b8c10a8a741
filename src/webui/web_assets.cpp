/*
 * Finds the page's embedded files by request path and gives them a content type by their ending.
 * The table is built on the first look-up and not changed afterwards, so the pointers handed out
 * stay valid while the program runs.
 */
#include "webui/web_assets.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <utility>

namespace yy {

std::string_view content_type_of(std::string_view path) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kTypes = {{
        {".html", "text/html; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".mjs", "text/javascript; charset=utf-8"},
        {".json", "application/json; charset=utf-8"},
        {".webmanifest", "application/manifest+json; charset=utf-8"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
        {".ico", "image/x-icon"},
        {".woff2", "font/woff2"},
        {".txt", "text/plain; charset=utf-8"},
        {".map", "application/json; charset=utf-8"},
    }};
    // Only the end of the path counts: "app.js.map" matches ".map" and not ".js". An ending not
    // listed is sent as plain bytes.
    const auto found = std::ranges::find_if(
        kTypes, [path](const auto& type) { return path.ends_with(type.first); });
    return found != kTypes.end() ? found->second : "application/octet-stream";
}

const WebAsset* find_web_asset(std::string_view path) {
    // The language lets one thread build a local static while others wait, so look-ups need no
    // lock. `std::less<>` allows a search by string_view without making a string.
    static const std::map<std::string, WebAsset, std::less<>> assets = [] {
        std::map<std::string, WebAsset, std::less<>> by_path;
        for (const EmbeddedFile& file : embedded_files()) {
            by_path.emplace(std::string(file.path),
                            WebAsset{file.bytes, content_type_of(file.path)});
        }
        return by_path;
    }();
    // Paths match exactly, with their leading slash; only "/" stands for another, the index page.
    const auto found = assets.find(path == "/" ? std::string_view("/index.html") : path);
    return found != assets.end() ? &found->second : nullptr;
}

}  // namespace yy
