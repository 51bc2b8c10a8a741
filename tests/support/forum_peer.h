#pragma once
#include <string>
#include <string_view>

#include "support/peer_process.h"
#include "support/temp_dir.h"

namespace yy::test {

// A local stand-in for the forum: http_peer.py serving the files of its own temporary folder.
class ForumPeer {
  public:
    ForumPeer();

    std::string base_url() const { return peer_.base_url(); }
    // Serves `bytes` at `path` ("/index.php") from now on; a request never sees half a file.
    void serve(std::string_view path, std::string_view bytes) const;
    // Extra header lines ("Name: value", one a line) sent with the file at `path`.
    void serve_headers(std::string_view path, std::string_view lines) const;
    // The request line and header lines of the last page request, CR LF after each.
    std::string last_request() const;
    // How many page requests were answered.
    int served() const;

    // The index page as the forum sends it to a member: GBK, with `line_end` after the name and
    // the points. An empty name or points leaves that part out.
    static std::string member_page(std::string_view name, std::string_view points,
                                   std::string_view line_end = "\n");

  private:
    std::string peer_answer(std::string_view endpoint) const;

    TempDir root_;
    PeerProcess peer_;
};

}  // namespace yy::test
