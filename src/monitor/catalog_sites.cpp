// The tip sites g-i, k-m and the 拾贝阁 home source: one list page each, no login, no keywords.
#include "build_settings.h"
#include "catalog_parts.h"

namespace yy::catalog_detail {

namespace {

using F = PostField;

const std::vector<PostField> kTitleTimeLink = {F::title, F::time, F::link};
const std::vector<ListColumn> kTitleTimeLinkColumns = {F::title, F::time, F::link};

// What every tip site has in common; the caller adds markers, pattern and rules.
Source site(SourceId id, std::string base, std::string list_path, Charset charset, int min_interval,
            std::string aggregate_label) {
    const std::string name{source_name(id)};
    return Source{
        .id = id,
        .name = name,
        .base_address = std::move(base),
        .list_path = std::move(list_path),
        .page_charset = charset,
        .required_fields = kTitleTimeLink,
        .list_columns = kTitleTimeLinkColumns,
        .alert_label = alert_label_for(name),
        .aggregate_label = std::move(aggregate_label),
        .journal_remark = name,
        .mail_keywords = name,
        .min_interval = min_interval,
        .default_interval = "10",
        .default_stay = "20",
        .keyword_box_text = kSiteKeywordBoxText,
    };
}

Source iqshw() {
    Source s = site(SourceId::g, build::kSiteG, "/", Charset::gbk, 5, "爱Q生活网 ");
    s.start_marker = R"(<h3 class="f_l">最新更新</h3>)";
    s.end_marker = R"(<div class="news-comm-wrap none">)";
    s.pattern =
        R"re(<a target="_blank" href="(.*)"><i></i>(<font.*'>)?(.*)</a>[\s\S]*?<span.*>(.*)</span>)re";
    s.group_map = {{1, F::link}, {3, F::title}, {4, F::time}};
    s.link_rule = LinkRule::prefix_base_unless_contained;
    return s;
}

Source huodong5() {
    Source s = site(SourceId::h, build::kSiteH, "/zuixin", Charset::utf8, 5, "活动资讯网 ");
    s.start_marker = R"(<div class="zuixinhd">最近更新的100个活动</div>)";
    s.end_marker = R"("><h3 class="widget-title"><span>热门活动</span></h3>)";
    s.pattern = R"re(href="(.*)">(.*)</a>[\s\S]*?<span.*>(.*)</span>)re";
    s.group_map = {{1, F::link}, {2, F::title}, {3, F::time}};
    return s;
}

Source x6d() {
    Source s = site(SourceId::i, build::kSiteI, "/", Charset::utf8, 5, "小刀娱乐网 ");
    s.start_marker = "最近更新<font";
    s.end_marker = R"(<div class="page layui-clear" data-nowpage="1">)";
    s.pattern = R"re(<a href="(.*)" title="(.*)" target=.*</a>[\s\S]*?<span>(.*)</span></li>)re";
    s.group_map = {{1, F::link}, {2, F::title}, {3, F::time}};
    s.link_rule = LinkRule::prefix_base;
    return s;
}

Source jishuqq() {
    Source s = site(SourceId::k, build::kSiteK, "/", Charset::gbk, 10, "技术QQ网 ");
    s.start_marker = R"(<dd class="on">最近更新</dd>)";
    s.end_marker = R"(<dd class="on">QQ技巧</dd>)";
    s.pattern =
        R"re(href='(.*?)' title=".*?" target="_blank" class="showlist">(.*?)</a><span.*?>([0-9]+-[0-9]+).*?</font></span></li>)re";
    s.group_map = {{1, F::link}, {2, F::title}, {3, F::time}};
    s.link_rule = LinkRule::prefix_base;
    return s;
}

Source qqyewu() {
    Source s = site(SourceId::l, build::kSiteL, "/", Charset::gbk, 10, "QQ业务乐园");
    s.start_marker = "<h3>最新资讯</h3>";
    s.end_marker = "<h3>全站推荐</h3>";
    s.pattern = R"re(newDate">(.*?)</em></span><a href="(.*?)" title="(.*?)">)re";
    s.group_map = {{1, F::time}, {2, F::link}, {3, F::title}};
    s.link_rule = LinkRule::prefix_base;
    return s;
}

// The page carries no post time; the title joins the goods name and the price line.
Source quanmama() {
    Source s = site(SourceId::m, build::kSiteM, "/", Charset::utf8, 10, "券妈妈");
    s.start_marker = "<!-- 列表展示开始 -->";
    s.end_marker = "<!-- 列表展示结束 -->";
    s.pattern = R"re(1">(.*?)</span[\s\S]*?href="(.*?)">[\s\S]*?alt="(.*?)" style)re";
    s.group_map = {{2, F::link}};
    s.title_from_groups = std::pair{3, 1};
    s.required_fields = {F::title, F::link};
    s.list_columns = {F::title, F::link};
    s.has_post_time = false;
    return s;
}

// The maker's home source: starts by itself, cannot be stopped, feeds no aggregated list.
Source shibeige() {
    const std::string name{source_name(SourceId::sbg)};
    return Source{
        .id = SourceId::sbg,
        .name = name,
        .base_address = build::kSiteSbg,
        .page_charset = Charset::utf8,
        .start_marker = R"(<ul class="clear">)",
        .end_marker = R"( <div class="iprev">上一页</div>)",
        .pattern = R"re(<li><span class=.*">(.*?)</span><a href="(.*?)" title="(.*?)" target)re",
        .group_map = {{1, F::time}, {2, F::link}, {3, F::title}},
        .skip_rule = {SkipRule::Kind::exact, {"免责声明", "关于我们", "邮箱授权码获取教程"}},
        .list_columns = kTitleTimeLinkColumns,
        .alert_label = alert_label_for(name),
        .journal_remark = "首页拾贝阁",
        .mail_keywords = name,
        .default_interval = "10",
        .default_stay = "10",
        .keyword_box_text = "本页不支持自定义 不支持停止监控",
    };
}

}  // namespace

Source site_record(SourceId id) {
    switch (id) {
        case SourceId::g:
            return iqshw();
        case SourceId::h:
            return huodong5();
        case SourceId::i:
            return x6d();
        case SourceId::k:
            return jishuqq();
        case SourceId::l:
            return qqyewu();
        case SourceId::m:
            return quanmama();
        default:
            return shibeige();
    }
}

}  // namespace yy::catalog_detail
