// The six 赚客吧 boards and 科学刀: Discuz! thread lists sharing one pair of markers.
#include "build_settings.h"
#include "catalog_parts.h"

namespace yy::catalog_detail {

namespace {

using F = PostField;

constexpr const char* kThreadListStart = R"(title="显示置顶">显示置顶</a>)";
constexpr const char* kThreadListEnd = R"(">全部主题</a></li>)";

constexpr const char* kDiscussionPattern =
    R"re(<a href="(.*)" title=".*target="_blank">[\s\S]*?="_blank">(.*)</a>(?:\s+ - \[阅读权限 <span class="xw1">(.*?)</span>])?[\s\S]*?<em><span.*>(.*)</span></em>[\s\S]*?class="xi2">(.*)</a><em>(.*)</em></td>)re";

constexpr const char* kTradePattern =
    R"re(">\[(.*?)\]</span>.*[0-9]">(.*?)</a>]</em> <a href="(.*?)".*="_blank">(.*)</a>[\s\S]*?<em><span.*>(.*)</span></em>)re";

constexpr const char* kTaskPattern =
    R"re(">\[(.*?)\]</span>.*[0-9]">(.*?)</a>]</em>[\s\S]*?;"><(.*?)></span>[\s\S]*?<a href="(.*?)".*="_blank">(.*)</a>[\s\S]*?<em><span.*>(.*)</span></em>)re";

constexpr const char* kKxdaoPattern =
    R"re(<a href="(.*)" title="(有新回复 - )?新窗口打开"[\s\S]*?">(.*)</a>]</em>.*">(.*)</a>[\s\S]*?-[0-9]*">(.*)</span></span></em>)re";

// What the six boards have in common; the caller adds pattern, groups and rules.
Source board(SourceId id, std::string list_path, std::string aggregate_label) {
    const std::string name{source_name(id)};
    return Source{
        .id = id,
        .name = name,
        .base_address = build::kForumHost,
        .list_path = std::move(list_path),
        .page_charset = Charset::gbk,
        .start_marker = kThreadListStart,
        .end_marker = kThreadListEnd,
        .alert_label = alert_label_for(name),
        .aggregate_label = std::move(aggregate_label),
        .journal_remark = name,
        .min_interval = 5,
        .default_interval = "10",
        .default_stay = "20",
    };
}

// a, b, e: discussion boards with reading permission, replies and views.
Source discussion_board(SourceId id, std::string list_path, std::vector<PostField> required) {
    Source s = board(id, std::move(list_path), std::string(source_name(id)));
    s.pattern = kDiscussionPattern;
    s.group_map = {{1, F::link}, {2, F::title},   {3, F::read_permission},
                   {4, F::time}, {5, F::replies}, {6, F::views}};
    s.required_fields = std::move(required);
    s.skip_rule = {SkipRule::Kind::substring,
                   {"互联网跟帖评论服务管理规定", "违规行为", " 教你0元抢155555手机靓号"}};
    s.list_columns = {F::read_permission, F::title, kRepliesViews, F::time, F::link};
    return s;
}

// c, d: exchange boards; group 1 is the goods left (c) or the trade status (d).
Source trade_board(SourceId id, std::string list_path, PostField first_group) {
    Source s = board(id, std::move(list_path), std::string(source_name(id)));
    s.pattern = kTradePattern;
    s.group_map = {{1, first_group}, {2, F::trade_type}, {3, F::link}, {4, F::title}, {5, F::time}};
    s.list_columns = {F::trade_type, F::title, first_group, F::time, F::link};
    return s;
}

Source task_board() {
    Source s = board(SourceId::f, "/forum-11-1.html", "做任务赚果果");
    s.pattern = kTaskPattern;
    s.group_map = {{1, F::task_left}, {2, F::task_type}, {3, F::task_reward},
                   {4, F::link},      {5, F::title},     {6, F::time}};
    s.value_rewrites = {{F::task_left, "名额已满", "剩余0票"}};
    s.list_columns = {F::task_type, F::task_reward, F::title, F::task_left, F::time, F::link};
    return s;
}

Source kxdao() {
    const std::string name{source_name(SourceId::j)};
    return Source{
        .id = SourceId::j,
        .name = name,
        .base_address = build::kSiteJ,
        .list_path = "/forum-42-1.html",
        .page_charset = Charset::utf8,
        .start_marker = kThreadListStart,
        .end_marker = kThreadListEnd,
        .pattern = kKxdaoPattern,
        .group_map = {{1, F::link}, {3, F::category}, {4, F::title}, {5, F::time}},
        .remove_first_in_time = "&nbsp;",
        .required_fields = {F::category, F::title, F::time, F::link},
        .list_columns = {F::category, F::title, F::time, F::link},
        .alert_label = alert_label_for(name),
        .aggregate_label = "科学刀论坛 ",
        .journal_remark = name,
        .mail_keywords = name,
        .min_interval = 10,
        .default_interval = "10",
        .default_stay = "20",
        .keyword_box_text = kSiteKeywordBoxText,
    };
}

}  // namespace

Source forum_record(SourceId id) {
    const std::vector<PostField> title_time_link = {F::title, F::time, F::link};
    switch (id) {
        case SourceId::a:
            return discussion_board(id, "/forum-15-1.html", title_time_link);
        case SourceId::b:
            return discussion_board(id, "/forum-19-1.html", title_time_link);
        case SourceId::c:
            return trade_board(id, "/forum-31-1.html", F::goods_left);
        case SourceId::d: {
            Source s = trade_board(id, "/forum-25-1.html", F::trade_status);
            s.value_rewrites = {{F::trade_status, "该交易已经结束", "已结束"}};
            return s;
        }
        case SourceId::e:
            return discussion_board(id, "/forum-20-1.html", {});
        case SourceId::f:
            return task_board();
        default:
            return kxdao();
    }
}

}  // namespace yy::catalog_detail
