/*
 * Builds the column headers and widths of the post lists, one layout per source, plus one for a
 * named custom list and one for the aggregated list. The layouts of the built-in sources are made
 * together on the first request and then shared by reference, while a custom layout is built anew
 * for each call. Every column set ends with the zero-width link column, which link_column() relies
 * on by taking the last index.
 */
#include "ui/lists/post_list_layout.h"

#include <array>

#include "ui/widgets/qt_text.h"

namespace yy {

namespace {

using Columns = std::vector<ListColumnHeader>;

const ListColumnHeader kNumber{QStringLiteral("序列"), 40};
// Must stay the last entry of each column set: the view reads a row's link from the last column.
const ListColumnHeader kLink{QStringLiteral("  "), 0};
const ListColumnHeader kPostTime{QStringLiteral("发帖时间"), 142};
const ListColumnHeader kPublishTime{QStringLiteral("发布时间"), 142};
const QString kPostTitle = QStringLiteral("帖子标题(双击标题打开原帖)");
const QString kArticleTitle = QStringLiteral("文章标题(双击标题打开原帖)");

// Both posts' kind and state headers vary, the widths do not: 40 + 60 + 375 + 100 + 142 + 0 = 717.
Columns forum_columns(const QString& type, const QString& state) {
    return {kNumber, {type, 60}, {kPostTitle, 375}, {state, 100}, kPostTime, kLink};
}

// Each case adds up to 717 wide, so a column dropped or added is made up in the title: without a
// kind and a state it grows from 375 to 535, and without the time as well to 677.
Columns columns_of(SourceId source) {
    switch (source) {
        case SourceId::a:
        case SourceId::b:
        case SourceId::e:
            return forum_columns(QStringLiteral("阅读权限"), QStringLiteral("评论浏览"));
        case SourceId::c:
            return forum_columns(QStringLiteral("交易类型"), QStringLiteral("商品余量"));
        case SourceId::d:
            return forum_columns(QStringLiteral("交易类型"), QStringLiteral("交易状态"));
        case SourceId::f:
            return {kNumber,
                    {QStringLiteral("任务类型"), 60},
                    {QStringLiteral("任务赏金"), 60},
                    {kPostTitle, 325},
                    {QStringLiteral("任务剩余量"), 90},
                    kPostTime,
                    kLink};
        case SourceId::j:
            return {
                kNumber, {QStringLiteral("活动类型"), 60}, {kPostTitle, 475}, kPublishTime, kLink};
        case SourceId::g:
        case SourceId::h:
        case SourceId::i:
        case SourceId::custom:
            return {kNumber, {kPostTitle, 535}, kPublishTime, kLink};
        case SourceId::k:
        case SourceId::l:
            return {kNumber, {kArticleTitle, 535}, kPublishTime, kLink};
        case SourceId::m:
            return {kNumber, {kArticleTitle, 677}, kLink};
        case SourceId::sbg:
            return {kNumber,
                    {QStringLiteral("文章标题(双击标题打开原网址)"), 535},
                    kPublishTime,
                    kLink};
    }
    // A value that no case matches gets no columns, and link_column() of such a layout is -1.
    return {};
}

std::array<PostListLayout, kSourceCount> make_source_layouts() {
    std::array<PostListLayout, kSourceCount> layouts;
    for (SourceId source : kAllSources) {
        // Stored by index_of(), the same index source_list_layout() reads with, so the order of
        // kAllSources does not matter.
        layouts[index_of(source)] = {QStringLiteral("超级列表框_") + qtext(source_name(source)),
                                     columns_of(source)};
    }
    return layouts;
}

}  // namespace

const PostListLayout& source_list_layout(SourceId source) {
    static const std::array<PostListLayout, kSourceCount> layouts = make_source_layouts();
    return layouts[index_of(source)];
}

PostListLayout custom_list_layout(const QString& name) {
    return {QStringLiteral("超级列表框_") + name, columns_of(SourceId::custom)};
}

const PostListLayout& aggregated_list_layout() {
    static const PostListLayout layout{QStringLiteral("超级列表框_综合列表"),
                                       {kNumber,
                                        {QStringLiteral("信息所属网站"), 200},
                                        {QStringLiteral("文章标题(双击标题打开原网址)"), 480},
                                        kPublishTime,
                                        kLink}};
    return layout;
}

}  // namespace yy
