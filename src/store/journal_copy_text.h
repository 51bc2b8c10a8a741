#pragma once
#include <string>
#include <vector>

#include "journal_store.h"

namespace yy {

// Clipboard text of "单项记录复制": "序列：1 运行记录：… 操作类型：… 操作时间：… 备注：…",
// an empty 备注 written "无", no line break at the end.
std::string record_copy_text(const JournalRecord& record);

// Clipboard text of "全部记录复制": every record's text, each followed by "\r\n".
std::string all_records_copy_text(const std::vector<JournalRecord>& records);

}  // namespace yy
