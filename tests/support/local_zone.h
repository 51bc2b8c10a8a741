#pragma once
#include <stdlib.h>

#include <ctime>
#include <optional>
#include <string>

namespace yy::test {

// Makes the process's local time the given POSIX zone ("CST-8" is China Standard Time) for the
// object's life, so that texts shown in local time do not depend on the machine.
class LocalZone {
  public:
    explicit LocalZone(const char* zone) {
        if (const char* was = getenv("TZ")) {
            was_ = was;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~LocalZone() {
        if (was_) {
            setenv("TZ", was_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

  private:
    std::optional<std::string> was_;
};

}  // namespace yy::test
