/*
 * Pins how marked text is cut out of one page: the version between capital Os, the help link
 * between address markers, the announcement between bars and the release notes from sections of #
 * items. The first tests call one extractor at a time and expect empty text where a marker is
 * absent. The last runs the combined reader over a page holding all four values.
 */
#include "service/version_page.h"

#include <gtest/gtest.h>

namespace yy {
namespace {

TEST(VersionPage, VersionIsTheTextBetweenTheFirstTwoCapitalOs) {
    struct Case {
        const char* page;
        const char* version;
    };
    // The text comes back untrimmed, so "OV1.7 O" keeps its trailing space. A lower-case o is no
    // marker, and a version without a closing O counts as none.
    const Case cases[] = {
        {"OV1.7O", "V1.7"}, {"OV1.7 O", "V1.7 "},
        {"oV1.7o", ""},     {"页面 OV1.8O 其余 OV1.7O", "V1.8"},
        {"OV1.7", ""},      {"OO", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(page_version(c.page), c.version) << c.page;
    }
}

TEST(VersionPage, HelpLinkEndsAtTheFirstEndMarkerEvenALongerOne) {
    EXPECT_EQ(page_help_link("OV1.7O【网址#】http://h.example/help【网址@】"),
              "http://h.example/help");
    // An end marker is known by its opening 【网址@, so 【网址@结束】 already closes the link.
    EXPECT_EQ(page_help_link("【网址#】http://h.example/a【网址@结束】【网址@】"),
              "http://h.example/a");
    EXPECT_EQ(page_help_link("【网址#】http://h.example/a"), "");
    EXPECT_EQ(page_help_link("http://h.example/a【网址@】"), "");
}

TEST(VersionPage, AnnouncementIsTheTextBetweenTheFirstTwoBars) {
    EXPECT_EQ(page_announcement("OV1.7O|今晚维护|"), "今晚维护");
    EXPECT_EQ(page_announcement("OV1.7O|只有一个竖线"), "");
    EXPECT_EQ(page_announcement("|甲|乙|"), "甲");
    EXPECT_EQ(page_announcement("||"), "");
}

TEST(VersionPage, ReleaseNotes) {
    struct Case {
        const char* name;
        const char* page;
        const char* notes;
    };
    // The first item of a section is the version and takes no number, so in the first case 修复闪退,
    // the second item, is numbered 2.
    const Case cases[] = {
        {"three items numbered from 2", "【开头】#V1.8#\n#修复闪退#\n#新增主题#【结尾】",
         "【最新版本：】V1.8\r\n\r\n【更新说明：】\r\n\r\n2、修复闪退\r\n\r\n3、新增主题\r\n\r\n"},
        {"the last section with items wins",
         "【开头】#V1.8#\n#旧#【结尾】 【开头】#V1.9#\n#新#【结尾】",
         "【最新版本：】V1.9\r\n\r\n【更新说明：】\r\n\r\n2、新\r\n\r\n"},
        {"a later section without items changes nothing",
         "【开头】#V1.8#【结尾】【开头】没有条目【结尾】",
         "【最新版本：】V1.8\r\n\r\n【更新说明：】\r\n\r\n"},
        {"a section without items", "【开头】没有条目【结尾】", ""},
        {"no section", "#V1.8# #说明#", ""},
        {"a section never closed", "【开头】#V1.8#", ""},
        {"several items on one line", "【开头】#V2.0##甲##乙#【结尾】",
         "【最新版本：】V2.0\r\n\r\n【更新说明：】\r\n\r\n2、甲\r\n\r\n3、乙\r\n\r\n"},
        // An item cannot span a line break, so the broken one pairs its second "#" with the
        // next item's first.
        {"an item broken over two lines", "【开头】#V2.0#\n#第一\n行#\n#第二#【结尾】",
         "【最新版本：】V2.0\r\n\r\n【更新说明：】\r\n\r\n2、第二\r\n\r\n"},
        {"an empty item", "【开头】##【结尾】", "【最新版本：】\r\n\r\n【更新说明：】\r\n\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(release_notes(c.page), c.notes) << c.name;
    }
}

TEST(VersionPage, ReadsEveryFieldOfOnePage) {
    // An O or a bar added ahead of its field here would pair up first and shift the version or the
    // announcement.
    const VersionPage page = read_version_page(
        "OV1.8O【网址#】https://h.example/doc【网址@】|新版发布|【开头】#V1.8#\n#更快#【结尾】");
    EXPECT_EQ(page.version, "V1.8");
    EXPECT_EQ(page.help_link, "https://h.example/doc");
    EXPECT_EQ(page.announcement, "新版发布");
    EXPECT_EQ(page.notes, "【最新版本：】V1.8\r\n\r\n【更新说明：】\r\n\r\n2、更快\r\n\r\n");
}

}  // namespace
}  // namespace yy
