#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/post.h"
#include "core/post_sink.h"
#include "core/source.h"

namespace yy {

// Cells of a post's row in its source's own list, after the row-number column, in the order of
// the source's list_columns (the last one is the hidden link).
std::vector<std::string> source_row_cells(const Source& source, const Post& post);

// Cells of a post's row in the aggregated list, after the row-number column: the source's
// aggregate label, title, time (券妈妈: "无时间"), link.
std::vector<std::string> aggregated_row_cells(const Source& source, const Post& post);
// The aggregated row of a post whose deal another source alerted lately: its label says so
// ("活动资讯网（同见于 活动线报）").
std::vector<std::string> also_seen(std::vector<std::string> cells,
                                   const std::optional<std::string>& seen_on);

// The post as the aggregated row tells of it, typed.
NewPost new_post_of(const Source& source, const Post& post);

}  // namespace yy
