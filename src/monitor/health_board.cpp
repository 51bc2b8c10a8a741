#include "health_board.h"

namespace yy {

void HealthBoard::open(SourceId id, const void* run) {
    std::lock_guard lock(mutex_);
    entries_.insert_or_assign(id, Entry{run, HealthFigures{}});
}

void HealthBoard::publish(SourceId id, const void* run, const HealthFigures& figures) {
    std::lock_guard lock(mutex_);
    const auto entry = entries_.find(id);
    if (entry != entries_.end() && entry->second.run == run) {
        entry->second.figures = figures;
    }
}

void HealthBoard::close(SourceId id, const void* run) {
    std::lock_guard lock(mutex_);
    const auto entry = entries_.find(id);
    if (entry != entries_.end() && entry->second.run == run) {
        entries_.erase(entry);
    }
}

std::optional<HealthFigures> HealthBoard::figures(SourceId id) const {
    std::lock_guard lock(mutex_);
    const auto entry = entries_.find(id);
    if (entry == entries_.end()) {
        return std::nullopt;
    }
    return entry->second.figures;
}

}  // namespace yy
