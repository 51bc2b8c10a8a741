#include <gtest/gtest.h>

#include "monitor/deal_ledger.h"
#include "monitor/same_deal.h"

namespace yy {
namespace {

struct TitlePair {
    const char* a;
    const char* b;
    bool same;
};

bool same_titles(const TitlePair& pair) {
    return same_deal(deal_print(pair.a, "https://a.test/1"),
                     deal_print(pair.b, "https://b.test/2"));
}

TEST(SameDeal, TitlePairs) {
    const TitlePair pairs[] = {
        // Equal after normalising: width, case, blanks, punctuation, emoji, leading tags.
        {"京东 满100减20 自营图书", "京东满100减20自营图书", true},
        {"【京东】满100减20自营图书", "[活动] 京东满100减20自营图书！", true},
        {"ＪＤ ＰＬＵＳ会员 领１０元券", "jd plus会员领10元券", true},
        {"🔥京东满100减20自营图书🔥", "京东满100减20，自营图书~", true},
        {"「速度」京东满100减20自营图书", "《京东满100减20自营图书》", true},
        // Nearly equal: words added at one place of a title long enough to be specific.
        {"京东自营图书满100减20可叠加", "京东自营图书满100减20可叠加 速度冲", true},
        {"招商银行信用卡京东支付满100减20", "招商银行信用卡京东支付满100减20元", true},
        // Numbers matter.
        {"京东满100减20自营图书", "京东满100减30自营图书", false},
        {"京东满100减20自营图书", "京东满200减20自营图书", false},
        {"支付宝领0.01元红包", "支付宝领0.1元红包", false},
        {"京东满100减20自营图书", "京东满100减20自营图书第2波", false},
        // State words: a later post about a deal is news of its own.
        {"京东满100减20自营图书", "京东满100减20自营图书已结束", false},
        {"京东满100减20自营图书", "京东满100减20自营图书 已领完", false},
        {"京东满100减20自营图书已结束", "京东满100减20自营图书 补货了", false},
        {"京东满100减20自营图书 已结束", "【京东】满100减20自营图书已结束", true},
        // Different deals that share most words.
        {"招商银行信用卡京东支付满100减20", "中信银行信用卡京东支付满100减20", false},
        {"京东自营图书满100减20", "当当自营图书满100减20", false},
        {"京东满100减20自营图书", "京东自营图书满100减20",
         false},  // reordered: not specific enough
        {"京东领券", "淘宝领券", false},
        {"话费充值", "话费充值活动", false},  // short titles must be equal
        // A title that is nothing but a tag keeps it.
        {"【京东】", "【淘宝】", false},
        {"", "", false},
    };
    for (const TitlePair& pair : pairs) {
        EXPECT_EQ(same_titles(pair), pair.same) << "\"" << pair.a << "\" / \"" << pair.b << "\"";
        EXPECT_EQ(same_titles({pair.b, pair.a, pair.same}), pair.same)
            << "\"" << pair.b << "\" / \"" << pair.a << "\"";
    }
}

TEST(SameDeal, TheSameLinkIsTheSameDeal) {
    EXPECT_TRUE(same_deal(deal_print("京东领券", "https://x.test/t/1"),
                          deal_print("京东 无门槛券 速领", "https://x.test/t/1")));
    EXPECT_FALSE(same_deal(deal_print("京东领券", ""), deal_print("淘宝领券", "")));
}

TEST(DealLedger, SecondSourceWithinTwoHoursIsMergedWhileMergingIsOn) {
    bool merging = true;
    DealLedger ledger([&merging] { return merging; });
    const auto t0 = DealLedger::Clock::time_point{} + std::chrono::hours(10);
    const DealPrint deal = deal_print("京东满100减20自营图书", "");
    EXPECT_EQ(ledger.seen_elsewhere("活动线报", deal, t0), std::nullopt);
    // The same source again is not "elsewhere": its own seen titles decide there.
    EXPECT_EQ(ledger.seen_elsewhere("活动线报", deal, t0), std::nullopt);
    EXPECT_EQ(ledger.seen_elsewhere("活动资讯网", deal, t0 + std::chrono::minutes(5)),
              std::optional<std::string>("活动线报"));
    merging = false;
    EXPECT_EQ(ledger.seen_elsewhere("科学刀", deal, t0 + std::chrono::minutes(6)), std::nullopt);
    merging = true;
    EXPECT_EQ(ledger.seen_elsewhere("小刀娱乐网", deal, t0 + std::chrono::minutes(119)),
              std::optional<std::string>("活动线报"));
    // Two hours after the first alert only the later ones are remembered.
    EXPECT_EQ(ledger.seen_elsewhere("小刀娱乐网", deal, t0 + std::chrono::minutes(125)),
              std::optional<std::string>("科学刀"));
    EXPECT_EQ(ledger.seen_elsewhere("爱Q生活网", deal, t0 + std::chrono::minutes(240)),
              std::nullopt);
}

}  // namespace
}  // namespace yy
