#include "support/maker_server.h"

#include <filesystem>
#include <fstream>

namespace yy::test {

MakerServer::MakerServer(const char* page)
    : peer_({"/usr/bin/python3", peer_script("http_peer.py"), "--root", root_.path().string()}) {
    if (page != nullptr) {
        serve(page);
    }
}

void MakerServer::serve(const std::string& page) {
    const auto temporary = root_ / "index.new";
    std::ofstream(temporary, std::ios::binary) << page;
    std::filesystem::rename(temporary, root_ / "index.html");
}

}  // namespace yy::test
