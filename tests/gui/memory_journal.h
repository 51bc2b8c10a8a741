/*
 * Keeps run-log records in a public vector that callers can fill directly; records() returns a
 * copy, and remove_at() needs an index below the size.
 */
#pragma once
#include <vector>

#include "ui/run_log_journal.h"

namespace yy::test {

// Journal records held in memory.
class MemoryJournal : public RunLogJournal {
  public:
    std::vector<RunLogRecord> rows;

    std::vector<RunLogRecord> records() override { return rows; }
    void remove_at(std::size_t index) override {
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(index));
    }
    void clear() override { rows.clear(); }
};

}  // namespace yy::test
