#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace yy {

// One record of Journal.edb as the run-log window shows it.
struct RunLogRecord {
    long long id = 0;
    std::string record;
    std::string type;
    std::string time;
    std::string remark;
};

// What the run-log window needs of the journal file.
class RunLogJournal {
  public:
    virtual ~RunLogJournal() = default;
    // Every record, oldest first, in file order.
    virtual std::vector<RunLogRecord> records() = 0;
    // Removes the record at index (0 = the first in file order) for good.
    virtual void remove_at(std::size_t index) = 0;
    // Removes every record, the placeholder included.
    virtual void clear() = 0;
};

}  // namespace yy
