#pragma once
#include <string>
#include <vector>

#include "core/push_settings.h"
#include "support/peer_process.h"

namespace yy::test {

// One push as tests/peers/push_peer.py recorded it.
struct RecordedPush {
    std::string channel;
    std::string title;
    std::string text;
    std::string link;
};

// The stand-in for the ten push services, every key and secret being `secret`.
class PushPeer {
  public:
    explicit PushPeer(std::string secret = "K3y+/=sEcret");

    // Every channel switched on and pointed at the peer, with the peer's secret.
    PushSettings all_channels() const;
    std::vector<RecordedPush> pushes() const;
    // "ok", "error", "close", "hang", "deep", "echo" or "echo-headers" (see push_peer.py).
    void answer_with(const std::string& mode) const;
    const std::string& secret() const { return secret_; }
    std::string base_url() const { return peer_.base_url(); }

  private:
    std::string secret_;
    PeerProcess peer_;
};

}  // namespace yy::test
