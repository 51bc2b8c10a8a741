#pragma once
#include <atomic>
#include <cstddef>
#include <mutex>
#include <optional>
#include <vector>

#include "core/alert_ports.h"

namespace yy {

// Every toast raised in this process, indexed from 1 in the order of raising. Records are
// never removed: a closed toast's record is reset to empty, so every index stays valid. While
// suppressed nothing is appended, and nothing is queued for later. Callable from any thread.
class ToastTable {
  public:
    // The new record's index, or nothing while suppressed.
    std::optional<std::size_t> append(const ToastRequest& request);
    // A copy of the record; empty for a reset or unknown index.
    ToastRequest record(std::size_t index) const;
    void reset(std::size_t index);
    std::size_t size() const;

    void suppress() { suppressed_ = true; }
    void resume() { suppressed_ = false; }
    bool suppressed() const { return suppressed_; }

  private:
    mutable std::mutex mutex_;
    std::vector<ToastRequest> records_;
    std::atomic<bool> suppressed_{false};
};

}  // namespace yy
