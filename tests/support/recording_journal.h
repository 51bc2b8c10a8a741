#pragma once
#include <mutex>
#include <vector>

#include "core/journal_sink.h"

namespace yy::test {

// Keeps every run-log record appended to it, from any thread.
class RecordingJournal : public JournalSink {
  public:
    void append(const JournalEntry& entry) override {
        std::lock_guard lock(mutex_);
        entries_.push_back(entry);
    }
    std::vector<JournalEntry> entries() const {
        std::lock_guard lock(mutex_);
        return entries_;
    }

  private:
    mutable std::mutex mutex_;
    std::vector<JournalEntry> entries_;
};

}  // namespace yy::test
