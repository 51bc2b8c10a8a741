#pragma once
#include <string_view>
#include <vector>

namespace yy {

// A file of the web page as compiled into the program (src/webui/assets).
struct EmbeddedFile {
    std::string_view path;  // "/index.html"
    std::string_view bytes;
};

const std::vector<EmbeddedFile>& embedded_files();

struct WebAsset {
    std::string_view bytes;
    std::string_view content_type;
};

// The file a GET of `path` gives ("/" is "/index.html"); nothing when there is none.
const WebAsset* find_web_asset(std::string_view path);

// "text/html; charset=utf-8" for "index.html", by the name's ending.
std::string_view content_type_of(std::string_view path);

}  // namespace yy
