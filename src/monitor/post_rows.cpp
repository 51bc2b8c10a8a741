#include "post_rows.h"

#include "alert_texts.h"
#include "core/text_rules.h"

namespace yy {

namespace {

std::string cell(const ListColumn& column, const Post& post) {
    std::string text = post.field(column.field);
    if (column.second) {
        text += "/" + post.field(*column.second);
    }
    return text;
}

}  // namespace

std::vector<std::string> source_row_cells(const Source& source, const Post& post) {
    std::vector<std::string> cells;
    cells.reserve(source.list_columns.size());
    for (const ListColumn& column : source.list_columns) {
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
