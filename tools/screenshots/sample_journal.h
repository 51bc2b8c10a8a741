#pragma once
#include <vector>

#include "ui/run_log_journal.h"

namespace yy::screenshots {

// A journal held in memory with a few typical records, for pictures of the run-log window.
class SampleJournal : public RunLogJournal {
  public:
    SampleJournal();
    std::vector<RunLogRecord> records() override { return records_; }
    void remove_at(std::size_t index) override;
    void clear() override { records_.clear(); }

  private:
    std::vector<RunLogRecord> records_;
};

}  // namespace yy::screenshots
