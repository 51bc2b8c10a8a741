#pragma once
#include <chrono>
#include <thread>

namespace yy::test {

// Asks `done` again every `every` until it holds; false when `limit` passed first. For
// conditions that only a question can tell (a peer's counter, a child's file).
template <typename Done>
bool poll_until(Done done, std::chrono::milliseconds limit,
                std::chrono::milliseconds every = std::chrono::milliseconds(20)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(every);
    }
    return true;
}

}  // namespace yy::test
