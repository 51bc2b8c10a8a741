#pragma once
#include <string>

#include "support/peer_process.h"
#include "support/temp_dir.h"

namespace yy::test {

// A local stand-in for one of the maker's update servers: "/" answers the page served last,
// 404 "not found" before any.
class MakerServer {
  public:
    explicit MakerServer(const char* page = nullptr);

    // Replaces the page at once: a request never sees half of it.
    void serve(const std::string& page);
    std::string base() const { return peer_.base_url(); }

  private:
    TempDir root_;
    PeerProcess peer_;
};

}  // namespace yy::test
