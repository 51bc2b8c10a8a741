#pragma once
#include <string>

#include "support/temp_dir.h"

namespace yy::test {

// A self-signed certificate for 127.0.0.1 and its key, made by openssl in a temporary folder,
// for a local HTTPS peer. Clients trust it through set_test_certificate_authority().
class TestCertificate {
  public:
    TestCertificate();

    std::string certificate_path() const;
    std::string key_path() const;

  private:
    TempDir dir_;
};

}  // namespace yy::test
