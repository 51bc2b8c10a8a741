#include "toast_table.h"

namespace yy {

std::optional<std::size_t> ToastTable::append(const ToastRequest& request) {
    if (suppressed_) {
        return std::nullopt;
    }
    std::lock_guard lock(mutex_);
    records_.push_back(request);
    return records_.size();
}

ToastRequest ToastTable::record(std::size_t index) const {
    std::lock_guard lock(mutex_);
    return index >= 1 && index <= records_.size() ? records_[index - 1] : ToastRequest{};
}

void ToastTable::reset(std::size_t index) {
    std::lock_guard lock(mutex_);
    if (index >= 1 && index <= records_.size()) {
        records_[index - 1] = ToastRequest{};
    }
}

std::size_t ToastTable::size() const {
    std::lock_guard lock(mutex_);
    return records_.size();
}

}  // namespace yy
