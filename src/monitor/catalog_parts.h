#pragma once
#include <string>

#include "core/source.h"
#include "core/source_label.h"

namespace yy::catalog_detail {

// The records are built by family; catalog.cpp assembles them in SourceId order.
Source forum_record(SourceId id);  // a-f and 科学刀 (j), the Discuz! thread lists
Source site_record(SourceId id);   // g-i, k-m and 拾贝阁

inline std::string alert_label_for(const std::string& name) {
    return source_label(name) + ":";
}

inline constexpr const char* kSiteKeywordBoxText = "更新频率较低 无需设置关键词";

}  // namespace yy::catalog_detail
