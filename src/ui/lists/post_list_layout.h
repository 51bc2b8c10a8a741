#pragma once
#include <QString>
#include <vector>

#include "core/source_id.h"

namespace yy {

struct ListColumnHeader {
    QString text;
    int width;
};

// The columns of one post list; the last is the hidden link column (header "  ", width 0).
struct PostListLayout {
    QString name;  // the list's control name
    std::vector<ListColumnHeader> columns;

    int link_column() const { return static_cast<int>(columns.size()) - 1; }
};

// The list of a source (the thirteen boards and 拾贝阁).
const PostListLayout& source_list_layout(SourceId source);
// The list of a custom source: title, time and link, named after the source.
PostListLayout custom_list_layout(const QString& name);
// 超级列表框_综合列表.
const PostListLayout& aggregated_list_layout();

}  // namespace yy
