// The update check against two local servers standing in for the maker's.
#include "service/update_check.h"

#include <gtest/gtest.h>

#include "support/maker_server.h"

namespace yy {
namespace {

using test::MakerServer;

// Nothing is expected to listen on this loopback port, so a request to it should fail without
// leaving the machine.
constexpr const char* kDeadServer = "http://127.0.0.1:1";
constexpr const char* kCurrentPage = "OV1.7O【网址#】http://help.example/doc【网址@】|公告|";
constexpr const char* kNewerPage = "OV1.8O【开头】#V1.8#\n#更快#【结尾】";
// Holds V1.7, but between small letters o, where the other pages have capital O, and so it counts
// as a page without a version.
constexpr const char* kNoVersionPage = "维护中 o V1.7 o";

// The running version is fixed at V1.7, so kCurrentPage matches it and kNewerPage does not.
UpdateResult check(const std::string& primary, const std::string& secondary) {
    return UpdateCheck({primary, secondary}, "V1.7").run();
}

TEST(UpdateCheck, ThePrimaryServersVersionDecides) {
    const MakerServer current(kCurrentPage);
    const MakerServer newer(kNewerPage);
    // Serves the newer page on purpose: the outcome below could not be current if the secondary
    // had a say.
    const MakerServer secondary(kNewerPage);

    const UpdateResult ok = check(current.base(), secondary.base());
    EXPECT_EQ(ok.outcome, UpdateOutcome::current);
    EXPECT_EQ(ok.server_base, current.base());
    EXPECT_EQ(ok.help_link, "http://help.example/doc");

    const UpdateResult offer = check(newer.base(), kDeadServer);
    EXPECT_EQ(offer.outcome, UpdateOutcome::other_version);
    // The expected numbering begins at 2, and the lines end in CRLF although the page itself has a
    // bare LF.
    EXPECT_EQ(offer.notes, "【最新版本：】V1.8\r\n\r\n【更新说明：】\r\n\r\n2、更快\r\n\r\n");
    EXPECT_EQ(offer.server_base, "");
}

TEST(UpdateCheck, NoAnswerFromThePrimaryIsNoAnswerWhateverTheSecondarySays) {
    const MakerServer secondary(kCurrentPage);
    // An empty body counts as no answer, unlike the 404 page in the next test, whose text is an
    // answer.
    const MakerServer empty_page("");
    EXPECT_EQ(check(kDeadServer, secondary.base()).outcome, UpdateOutcome::no_answer);
    EXPECT_EQ(check(empty_page.base(), secondary.base()).outcome, UpdateOutcome::no_answer);
}

TEST(UpdateCheck, ThePrimaryWithoutAVersionLetsTheSecondaryDecide) {
    const MakerServer no_version(kNoVersionPage);
    const MakerServer missing_page;  // 404 "not found": an answer without a version
    const MakerServer current(kCurrentPage);
    const MakerServer newer(kNewerPage);

    const UpdateResult ok = check(no_version.base(), current.base());
    EXPECT_EQ(ok.outcome, UpdateOutcome::current);
    EXPECT_EQ(ok.server_base, current.base());
    // The secondary's page does contain a help link, but a link is taken from the primary only.
    EXPECT_FALSE(ok.help_link.has_value());

    EXPECT_EQ(check(missing_page.base(), newer.base()).outcome, UpdateOutcome::other_version);
    // Once the primary has answered, a secondary that has no version, is dead or is not configured
    // leaves the outcome at no_version; it does not turn into no_answer.
    EXPECT_EQ(check(no_version.base(), no_version.base()).outcome, UpdateOutcome::no_version);
    EXPECT_EQ(check(no_version.base(), kDeadServer).outcome, UpdateOutcome::no_version);
    EXPECT_EQ(check(no_version.base(), "").outcome, UpdateOutcome::no_version);
}

TEST(UpdateCheck, WithoutAPrimaryServerThereIsNoCheck) {
    // The primary alone decides: a secondary address by itself does not enable the check.
    EXPECT_FALSE(UpdateCheck({"", "http://127.0.0.1:2"}, "V1.7").enabled());
    EXPECT_TRUE(UpdateCheck({kDeadServer, ""}, "V1.7").enabled());
}

TEST(MakerLinks, OnlyACurrentAnswerChangesThemAndOnlyThePrimaryGivesTheHelpLink) {
    MakerLinks links;
    links.apply({.outcome = UpdateOutcome::current,
                 .server_base = "http://primary:81",
                 .help_link = "http://help.example/doc"});
    EXPECT_EQ(links.server_base, "http://primary:81");
    EXPECT_EQ(links.help_link, "http://help.example/doc");

    // A result without a help link, as the secondary gives it, replaces the server but keeps the
    // link learned earlier.
    links.apply({.outcome = UpdateOutcome::current, .server_base = "http://secondary"});
    EXPECT_EQ(links.server_base, "http://secondary");
    EXPECT_EQ(links.help_link, "http://help.example/doc");

    for (const UpdateOutcome other :
         {UpdateOutcome::no_answer, UpdateOutcome::no_version, UpdateOutcome::other_version}) {
        // Carries a server address on purpose, to show that apply() goes by the outcome and not by
        // which fields are filled.
        links.apply({.outcome = other, .server_base = "http://elsewhere"});
        EXPECT_EQ(links.server_base, "http://secondary");
    }
}

}  // namespace
}  // namespace yy
