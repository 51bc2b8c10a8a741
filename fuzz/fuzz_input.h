#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

namespace yy::fuzz {

// The bytes libFuzzer hands a target.
inline std::string_view bytes_of(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The text before the first NUL and the text after it (empty when there is none).
inline std::pair<std::string_view, std::string_view> split_at_nul(std::string_view bytes) {
    const std::size_t at = bytes.find('\0');
    if (at == std::string_view::npos) {
        return {bytes, {}};
    }
    return {bytes.substr(0, at), bytes.substr(at + 1)};
}

// Stops the run so libFuzzer keeps the input that broke a promise of the code.
[[noreturn]] inline void broken_promise() {
    __builtin_trap();
}

}  // namespace yy::fuzz
