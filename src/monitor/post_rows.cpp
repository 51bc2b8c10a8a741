#include "post_rows.h"

#include "alert_texts.h"
#include "core/text_rules.h"

namespace yy {

namespace {

std::string cell(ListColumn column, const Post& post) {
    switch (column) {
        case ListColumn::title:
            return post.title;
        case ListColumn::time:
            return post.time;
        case ListColumn::link:
            return post.link;
        case ListColumn::read_permission:
            return post.read_permission;
        case ListColumn::replies_views:
            return post.replies + "/" + post.views;
        case ListColumn::trade_type:
            return post.trade_type;
        case ListColumn::goods_left:
            return post.goods_left;
        case ListColumn::trade_status:
            return post.trade_status;
        case ListColumn::task_type:
            return post.task_type;
        case ListColumn::task_reward:
            return post.task_reward;
        case ListColumn::task_left:
            return post.task_left;
        case ListColumn::category:
            return post.category;
    }
    return {};
}

}  // namespace

std::vector<std::string> source_row_cells(const Source& source, const Post& post) {
    std::vector<std::string> cells;
    cells.reserve(source.list_columns.size());
    for (ListColumn column : source.list_columns) {
        cells.push_back(cell(column, post));
    }
    return cells;
}

std::vector<std::string> aggregated_row_cells(const Source& source, const Post& post) {
    return {source.aggregate_label, post.title, time_or_fixed_text(source, post), post.link};
}

std::vector<std::string> also_seen(std::vector<std::string> cells,
                                   const std::optional<std::string>& seen_on) {
    if (seen_on && !cells.empty()) {
        cells.front() = std::string(trim_blanks(cells.front())) + "（同见于 " + *seen_on + "）";
    }
    return cells;
}

NewPost new_post_of(const Source& source, const Post& post) {
    return NewPost{std::string(trim_blanks(source.aggregate_label)), post.title,
                   time_or_fixed_text(source, post), post.link};
}

}  // namespace yy
