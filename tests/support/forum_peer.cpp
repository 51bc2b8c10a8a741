#include "forum_peer.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "support/gbk_text.h"
#include "support/peer_query.h"

namespace yy::test {

ForumPeer::ForumPeer()
    : peer_({"/usr/bin/python3", peer_script("http_peer.py"), "--root", root_.path().string()}) {}

void ForumPeer::serve(std::string_view path, std::string_view bytes) const {
    const std::filesystem::path target = root_.path() / path.substr(path.find_first_not_of('/'));
    std::filesystem::create_directories(target.parent_path());
    const std::filesystem::path temporary = target.string() + ".new";
    std::ofstream(temporary, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::filesystem::rename(temporary, target);
}

void ForumPeer::serve_headers(std::string_view path, std::string_view lines) const {
    serve(std::string(path) + ".headers", lines);
}

std::string ForumPeer::peer_answer(std::string_view endpoint) const {
    std::optional<std::string> answer = test::peer_answer(base_url(), endpoint);
    if (!answer) {
        throw std::runtime_error("the forum peer gave no answer");
    }
    return std::move(*answer);
}

std::string ForumPeer::last_request() const {
    return peer_answer("last");
}

int ForumPeer::served() const {
    return std::stoi(peer_answer("served"));
}

std::string ForumPeer::member_page(std::string_view name, std::string_view points,
                                   std::string_view line_end) {
    std::string page =
        "<html><head><meta charset=\"gbk\"><title>赚客吧</title></head><body>\n"
        "<div id=\"um\"><p>\n";
    if (!name.empty()) {
        page +=
            "<strong class=\"vwmy\"><a href=\"space-uid-1.html\" target=\"_blank\" "
            "title=\"访问我的空间\">" +
            std::string(name) + "</a></strong>" + std::string(line_end) +
            "<span class=\"pipe\">|</span><a href=\"home.php\">设置</a>\n";
    }
    if (!points.empty()) {
        page += "<a id=\"extcreditmenu\" href=\"javascript:;\" class=\"showmenu\">积分:" +
                std::string(points) + "</a>" + std::string(line_end) +
                "<span class=\"pipe\">|</span>\n";
    }
    page += "</p></div></body></html>\n";
    return to_gbk(page);
}

}  // namespace yy::test
