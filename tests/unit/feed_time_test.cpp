/*
 * Checks that a feed's date text, in whichever of many notations, comes out as one short form in
 * the machine's local time, and that a text which cannot be read comes back unchanged. Each test
 * first sets a local zone, because the expected texts depend on it, and then runs raw and shown
 * pairs through the conversion. A raw time with a zone is shifted to the local one, while a time
 * without a zone keeps its clock reading.
 */
#include "monitor/feed_time.h"

#include <gtest/gtest.h>

#include "support/local_zone.h"

namespace yy {
namespace {

struct TimeCase {
    const char* raw;
    const char* shown;
};

void expect_shown(const TimeCase& c) {
    EXPECT_EQ(feed_time_text(c.raw), c.shown) << c.raw;
}

TEST(FeedTime, MailFormsAreShownInLocalTime) {
    // POSIX zone strings count westward, so CST-8 is eight hours ahead of UTC.
    const test::LocalZone china("CST-8");
    // Most rows name the same instant, 02:20 UTC. For example 19:20 PDT is seven hours behind UTC,
    // which gives 02:20 UTC on the next day and 10:20 local. Seconds may be absent and are not
    // shown.
    const TimeCase cases[] = {
        {"Mon, 20 May 2024 10:20:00 +0800", "2024-05-20 10:20"},
        {"Mon, 20 May 2024 02:20:00 GMT", "2024-05-20 10:20"},
        {"Mon, 20 May 2024 02:20:00 UT", "2024-05-20 10:20"},
        {"Sun, 19 May 2024 22:20:00 -0400", "2024-05-20 10:20"},
        {"Sun, 19 May 2024 22:20:00 EDT", "2024-05-20 10:20"},
        {"Sun, 19 May 2024 19:20 PDT", "2024-05-20 10:20"},
        // Chinese feeds mean China Standard Time by CST.
        {"Mon, 20 May 2024 10:20:00 CST", "2024-05-20 10:20"},
        {"20 May 2024 10:20:59 +0800", "2024-05-20 10:20"},
        {"Mon,20 may 2024 10:20 +0800", "2024-05-20 10:20"},
        {"Mon, 20 May 24 10:20:00 +0800", "2024-05-20 10:20"},
        {"Thu, 01 Jan 98 00:00:00 GMT", "1998-01-01 08:00"},
        {"Mon, 20 September 2024 10:20:00 +0800", "2024-09-20 10:20"},
        {"Mon, 20 May 2024 10:20:00 +0800 (CST)", "2024-05-20 10:20"},
        {"  Mon, 20 May 2024 10:20:00 +0800  ", "2024-05-20 10:20"},
        // Across a day, a month and a year.
        {"Tue, 31 Dec 2024 20:00:00 GMT", "2025-01-01 04:00"},
        {"Thu, 29 Feb 2024 23:30:00 +0000", "2024-03-01 07:30"},
    };
    for (const TimeCase& c : cases) {
        expect_shown(c);
    }
}

TEST(FeedTime, NumericFormsAreShownInLocalTime) {
    const test::LocalZone china("CST-8");
    // Seconds and fractions are cut, not rounded, and a leap second of 60 is accepted. A date
    // alone stays a date: no midnight is added to it.
    const TimeCase cases[] = {
        {"2024-05-20T10:20:00+08:00", "2024-05-20 10:20"},
        {"2024-05-20T02:20:00Z", "2024-05-20 10:20"},
        {"2024-05-20t02:20:00z", "2024-05-20 10:20"},
        {"2024-05-20T02:20:00.123456Z", "2024-05-20 10:20"},
        {"2024-05-19T21:20:00-05:00", "2024-05-20 10:20"},
        {"2024-05-20 10:20:00 +0800", "2024-05-20 10:20"},
        {"2024-05-20T10:20+08", "2024-05-20 10:20"},
        {"2024-05-20T10:20:60+08:00", "2024-05-20 10:20"},
        // Without a zone the time is local already.
        {"2024-05-20T10:20:00", "2024-05-20 10:20"},
        {"2024-05-20 10:20", "2024-05-20 10:20"},
        {"2024/5/20 9:05:30", "2024-05-20 09:05"},
        {"2024.05.20 10:20", "2024-05-20 10:20"},
        {"2024年5月20日 10:20", "2024-05-20 10:20"},
        {"2024年05月20日10时20分", "2024-05-20 10:20"},
        {"2024年5月20日 10时20分30秒", "2024-05-20 10:20"},
        {"2024-05-20", "2024-05-20"},
        {"2024年5月20日", "2024-05-20"},
        // As Java's Date.toString() writes it.
        {"Mon May 20 10:20:00 CST 2024", "2024-05-20 10:20"},
        {"Sun May 19 22:20:00 EDT 2024", "2024-05-20 10:20"},
    };
    for (const TimeCase& c : cases) {
        expect_shown(c);
    }
}

TEST(FeedTime, ShowsTheLocalTimeOfTheMachine) {
    // Central European time with its summer rule, so the offset depends on the date: 10:20 +0800
    // is 02:20 UTC, shown as 04:20 in May and as 03:20 in January.
    const test::LocalZone berlin("CET-1CEST,M3.5.0,M10.5.0/3");
    expect_shown({"Mon, 20 May 2024 10:20:00 +0800", "2024-05-20 04:20"});
    expect_shown({"2024-01-20T10:20:00+08:00", "2024-01-20 03:20"});
    expect_shown({"2024-05-20 10:20", "2024-05-20 10:20"});
}

TEST(FeedTime, AnUnreadableTextStaysAsItStands) {
    const test::LocalZone china("CST-8");
    // Reading is all or nothing: an impossible date such as February 30, an unknown zone, an
    // offset of 25 hours, an unclosed bracket or trailing words leave the whole text as it came,
    // not a partly read time.
    for (const char* raw :
         {"", "昨天 10:20", "3 分钟前", "10:20", "Mon, 20 Mai 2024 10:20:00 +0800",
          "Mon, 20 May 2024 10:20:00 XYZ", "Mon, 20 May 2024", "2024-13-01", "2024-02-30 10:00",
          "2024-05-20 25:00", "2024-05-20 10:20 +08:00 extra",
          "Mon, 20 May 2024 10:20:00 +0800 (CST", "2024-05-20T", "20240520",
          "2024-05-20T10:20:00+25:00", "Mon May 20 10:20:00 CST", "Mon May 20 10:20:00 XYZ 2024"}) {
        EXPECT_EQ(feed_time_text(raw), raw) << raw;
    }
}

}  // namespace
}  // namespace yy
