#pragma once
#include <string>

namespace yy {

// One run-log record: 运行记录, 操作类型, 操作时间, 备注.
struct JournalEntry {
    std::string record;
    std::string type;
    std::string time;
    std::string remark;

    bool operator==(const JournalEntry&) const = default;
};

// Where run-log records go; callable from any thread.
class JournalSink {
  public:
    virtual ~JournalSink() = default;
    virtual void append(const JournalEntry& entry) = 0;
};

}  // namespace yy
