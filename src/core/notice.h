#pragma once
#include <string>

namespace yy {

// A message for the user, as a result: the caller decides whether and how to show it.
struct Notice {
    std::string text;
    std::string title;

    bool operator==(const Notice&) const = default;
};

}  // namespace yy
