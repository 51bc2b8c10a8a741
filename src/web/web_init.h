#pragma once

namespace yy {

// Sets up the HTTP library for the whole process. Call once from main() (and from tests) before
// any thread fetches; later calls do nothing.
void init_web();

}  // namespace yy
