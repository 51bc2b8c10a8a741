#include "health_board.h"

namespace yy {

void HealthBoard::open(std::string_view name, const void* run) {
    std::lock_guard lock(mutex_);
    entries_.insert_or_assign(std::string(name), Entry{run, HealthFigures{}});
}

void HealthBoard::publish(std::string_view name, const void* run, const HealthFigures& figures) {
    std::lock_guard lock(mutex_);
    const auto entry = entries_.find(name);
    if (entry != entries_.end() && entry->second.run == run) {
        entry->second.figures = figures;
    }
}

void HealthBoard::close(std::string_view name, const void* run) {
    std::lock_guard lock(mutex_);
    const auto entry = entries_.find(name);
    if (entry != entries_.end() && entry->second.run == run) {
        entries_.erase(entry);
    }
}

std::optional<HealthFigures> HealthBoard::figures(std::string_view name) const {
    std::lock_guard lock(mutex_);
    const auto entry = entries_.find(name);
    if (entry == entries_.end()) {
        return std::nullopt;
    }
    return entry->second.figures;
}

std::string_view health_key(const Source& source) {
    return source.id == SourceId::custom ? std::string_view(source.name) : source_name(source.id);
}

}  // namespace yy
