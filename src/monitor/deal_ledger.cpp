#include "deal_ledger.h"

#include <algorithm>

namespace yy {

DealLedger::DealLedger(std::function<bool()> merging) : merging_(std::move(merging)) {}

std::optional<std::string> DealLedger::seen_elsewhere(const std::string& source,
                                                      const DealPrint& post,
                                                      Clock::time_point now) {
    const bool merging = merging_ && merging_();
    std::lock_guard lock(mutex_);
    while (!alerted_.empty() && now - alerted_.front().at > kWindow) {
        alerted_.pop_front();
    }
    const auto earlier = std::find_if(alerted_.begin(), alerted_.end(), [&](const Alerted& a) {
        return a.source != source && same_deal(a.print, post);
    });
    if (merging && earlier != alerted_.end()) {
        return earlier->source;
    }
    alerted_.push_back({now, source, post});
    return std::nullopt;
}

}  // namespace yy
