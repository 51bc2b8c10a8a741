#pragma once
#include <optional>
#include <string>
#include <vector>

#include "post.h"
#include "source_id.h"

namespace yy {

enum class Charset { gbk, utf8 };

enum class LinkRule {
    unchanged,
    prefix_base,                   // base_address always put in front
    prefix_base_unless_contained,  // put in front unless the link already contains it
};

struct SkipRule {
    enum class Kind { none, substring, exact };
    Kind kind = Kind::none;
    std::vector<std::string> titles;
};

struct GroupMapping {
    int group;
    PostField field;
};

// A field whose whole text equals `from` becomes `to`.
struct ValueRewrite {
    PostField field;
    std::string from;
    std::string to;
};

// A column of a source's own list after the row number: the text of one post field, or of two
// joined by "/" (replies and views).
struct ListColumn {
    constexpr ListColumn(PostField shown, std::optional<PostField> joined = std::nullopt)
        : field(shown), second(joined) {}

    PostField field;
    std::optional<PostField> second;

    bool operator==(const ListColumn&) const = default;
};

inline constexpr ListColumn kRepliesViews{PostField::replies, PostField::views};

// One constant catalog record per source. Everything but base_address is fixed.
struct Source {
    SourceId id{};
    std::string name{};
    std::string base_address{};
    std::string list_path{};
    Charset page_charset = Charset::gbk;
    std::string start_marker{};
    std::string end_marker{};
    std::string pattern{};
    std::vector<GroupMapping> group_map{};
    // The title put together from two groups with "/" between them (券妈妈), instead of one group.
    std::optional<std::pair<int, int>> title_from_groups{};
    std::vector<ValueRewrite> value_rewrites{};
    // The first occurrence of this text is removed from the time (科学刀's "&nbsp;").
    std::string remove_first_in_time{};
    LinkRule link_rule = LinkRule::unchanged;
    std::vector<PostField> required_fields{};
    SkipRule skip_rule{};
    std::vector<ListColumn> list_columns{};
    std::string alert_label{};
    std::string aggregate_label{};  // empty for sbg, which has no aggregated rows
    std::string journal_remark{};
    // Fixed keywords line of the alert mail; unset = the source's keyword text.
    std::optional<std::string> mail_keywords{};
    std::optional<int> min_interval{};  // none for sbg
    std::string default_interval{};
    std::string default_stay{};
    bool has_post_time = true;  // 券妈妈's page carries no post time
    // Fixed text of the keyword box of the sources that read no keywords; empty for a-f.
    std::string keyword_box_text{};
};

}  // namespace yy
