#pragma once
#include <array>
#include <string>

namespace yy {

enum class PostField {
    title,
    time,
    link,
    read_permission,
    replies,
    views,
    trade_type,
    goods_left,
    trade_status,
    task_type,
    task_reward,
    task_left,
    category,
};

// Every field in declaration order, for code that walks all of them (printing, comparing).
inline constexpr std::array kAllPostFields = {
    PostField::title,           PostField::time,        PostField::link,
    PostField::read_permission, PostField::replies,     PostField::views,
    PostField::trade_type,      PostField::goods_left,  PostField::trade_status,
    PostField::task_type,       PostField::task_reward, PostField::task_left,
    PostField::category,
};

// One post of a list page; every field is text, empty when the source does not provide it.
struct Post {
    std::string title;
    std::string time;
    std::string link;
    std::string read_permission;
    std::string replies;
    std::string views;
    std::string trade_type;
    std::string goods_left;
    std::string trade_status;
    std::string task_type;
    std::string task_reward;
    std::string task_left;
    std::string category;

    std::string& field(PostField f);
    const std::string& field(PostField f) const;

    bool operator==(const Post&) const = default;
};

const char* post_field_name(PostField f);

}  // namespace yy
