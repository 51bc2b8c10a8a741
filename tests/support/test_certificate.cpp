#include "test_certificate.h"

#include <stdexcept>

#include "command_output.h"

namespace yy::test {

TestCertificate::TestCertificate() {
    const CommandOutput made = run_command(
        {"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
         "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
         "-keyout", key_path(), "-out", certificate_path()});
    if (made.exit_code != 0) {
        throw std::runtime_error("openssl could not make a test certificate");
    }
}

std::string TestCertificate::certificate_path() const {
    return (dir_.path() / "cert.pem").string();
}

std::string TestCertificate::key_path() const {
    return (dir_.path() / "key.pem").string();
}

}  // namespace yy::test
