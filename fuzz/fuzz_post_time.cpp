// post_time_ms over arbitrary texts: a time of the years 100 to 9999 or the unreadable value.
#include "core/time_scale.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::int64_t kUnreadable = -59011488000000;
    constexpr std::int64_t kYear10000 = 253402271999000;  // 9999-12-31 23:59:59 at UTC+8
    const std::int64_t ms = yy::post_time_ms(yy::fuzz::bytes_of(data, size));
    if (ms < kUnreadable || ms > kYear10000 || ms % 1000 != 0) {
        yy::fuzz::broken_promise();
    }
    return 0;
}
