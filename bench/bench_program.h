#pragma once
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "app/program.h"
#include "support/peer_process.h"
#include "support/test_certificate.h"

namespace yy::bench {

// A web root holding the saved list page of every source, served by the test HTTP peer, and
// the catalog sources pointed at it. Over HTTPS the peer's own certificate is trusted.
class LocalSites {
  public:
    explicit LocalSites(bool https = false);
    ~LocalSites();

    Source source(SourceId id) const;
    // How many page requests the server has answered.
    int requests_served() const;

  private:
    QTemporaryDir root_;
    std::unique_ptr<test::TestCertificate> certificate_;
    std::unique_ptr<test::PeerProcess> server_;
    std::string base_url_;
};

// The main() of a benchmark program with windows: the application, the web setup, message boxes
// recorded instead of shown, then every benchmark. Returns the exit code.
int run_window_benchmarks(int argc, char** argv);

// Resident memory of this process in KiB, from /proc.
long resident_kib();
// CPU time used by this process so far, user and system, in seconds.
double cpu_seconds();

}  // namespace yy::bench
