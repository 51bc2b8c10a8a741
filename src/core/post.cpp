#include "post.h"

namespace yy {

std::string& Post::field(PostField f) {
    return const_cast<std::string&>(static_cast<const Post&>(*this).field(f));
}

const std::string& Post::field(PostField f) const {
    switch (f) {
        case PostField::title:
            return title;
        case PostField::time:
            return time;
        case PostField::link:
            return link;
        case PostField::read_permission:
            return read_permission;
        case PostField::replies:
            return replies;
        case PostField::views:
            return views;
        case PostField::trade_type:
            return trade_type;
        case PostField::goods_left:
            return goods_left;
        case PostField::trade_status:
            return trade_status;
        case PostField::task_type:
            return task_type;
        case PostField::task_reward:
            return task_reward;
        case PostField::task_left:
            return task_left;
        case PostField::category:
            return category;
    }
    return title;
}

const char* post_field_name(PostField f) {
    switch (f) {
        case PostField::title:
            return "title";
        case PostField::time:
            return "time";
        case PostField::link:
            return "link";
        case PostField::read_permission:
            return "read_permission";
        case PostField::replies:
            return "replies";
        case PostField::views:
            return "views";
        case PostField::trade_type:
            return "trade_type";
        case PostField::goods_left:
            return "goods_left";
        case PostField::trade_status:
            return "trade_status";
        case PostField::task_type:
            return "task_type";
        case PostField::task_reward:
            return "task_reward";
        case PostField::task_left:
            return "task_left";
        case PostField::category:
            return "category";
    }
    return "";
}

}  // namespace yy
