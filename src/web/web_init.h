#pragma once
#include <string>

namespace yy {

// Sets up the HTTP library for the whole process. Call once from main() (and from tests) before
// any thread fetches; later calls do nothing.
void init_web();

// Tests only: trust the certificates of this PEM file instead of the system's, so that a local
// HTTPS peer with a certificate of its own can be reached. An empty path restores the system's.
void set_test_certificate_authority(std::string pem_path);
std::string test_certificate_authority();

}  // namespace yy
