#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "support/peer_process.h"
#include "support/temp_dir.h"

namespace yy::test {

// The local SMTP server of tests/peers/smtp_peer.py in a fresh folder of its own: it makes its
// certificate there (ca_file()) and records what it sees there. Options go to the script,
// e.g. {"--refuse", "nobody@example.com"} or {"--no-starttls"}.
class SmtpPeer {
  public:
    explicit SmtpPeer(const std::vector<std::string>& options = {});

    int port() const { return process_.port(); }
    std::string ca_file() const { return (dir_ / "cert.pem").string(); }

    // Every recorded value of one kind of event, in order: "connect", "starttls", "auth" (the
    // login), "login_ok", "login_failed", "mail_from", "rcpt", "header_from", "header_to",
    // "subject", "content_type", "charset", "body", "message_end".
    std::vector<std::string> values(std::string_view kind) const;
    bool saw(std::string_view kind) const { return !values(kind).empty(); }
    // The whole record as it is on disk.
    std::string record_text() const;

  private:
    static std::vector<std::string> command(const std::string& dir,
                                            const std::vector<std::string>& options);

    TempDir dir_;  // made before the peer starts in it, removed after it ends
    PeerProcess process_;
};

}  // namespace yy::test
