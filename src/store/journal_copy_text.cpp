#include "journal_copy_text.h"

namespace yy {

std::string record_copy_text(const JournalRecord& record) {
    const JournalEntry& e = record.entry;
    return "序列：" + std::to_string(record.id) + " 运行记录：" + e.record + " 操作类型：" +
           e.type + " 操作时间：" + e.time + " 备注：" + (e.remark.empty() ? "无" : e.remark);
}

std::string all_records_copy_text(const std::vector<JournalRecord>& records) {
    std::string text;
    for (const JournalRecord& record : records) {
        text += record_copy_text(record) + "\r\n";
    }
    return text;
}

}  // namespace yy
