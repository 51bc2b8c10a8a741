#include <charconv>

#include "probe_commands.h"

namespace yy::probe {

std::optional<int> whole_number_arg(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace yy::probe
