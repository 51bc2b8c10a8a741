#pragma once
#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

namespace yy {

// JSON from outside (a service's answer, a feed, a definition file) is read within limits, so a
// hostile text costs neither the stack (deep nesting recurses wherever a value is compared,
// copied or written out) nor more memory than its cap.
inline constexpr int kJsonDeepestNesting = 64;

enum class JsonFault {
    none,
    too_large,     // longer than the cap; not read at all
    too_deep,      // arrays and objects nested deeper than kJsonDeepestNesting
    malformed,     // not JSON; `byte` is near where it broke
    out_of_range,  // a number too large for any number type
};

struct BoundedJson {
    nlohmann::json value;  // null unless fault is none
    JsonFault fault = JsonFault::none;
    std::size_t byte = 0;
};

BoundedJson read_bounded_json(std::string_view text, std::size_t max_bytes);

}  // namespace yy
