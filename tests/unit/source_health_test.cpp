// The health states of a source, pass by pass, and their texts.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "monitor/catalog.h"
#include "monitor/health_board.h"
#include "monitor/health_texts.h"
#include "monitor/source_health.h"

namespace yy {
namespace {

// One pass as the worker reports it.
struct Pass {
    int status;  // 0: the transport error below
    std::size_t posts = 0;
    bool login_form = false;
    TransportError error = TransportError::none;
};

const Pass kPosts{200, 20};
const Pass kEmptyPage{200, 0};
const Pass kNotFound{404};
const Pass kNoAnswer{0, 0, false, TransportError::no_answer};
const Pass kLoginForm{200, 0, true};

// The state after each pass, and the passes that changed it.
struct PassStates {
    std::vector<HealthState> states;
    std::vector<std::size_t> changes;
};

PassStates run_passes(const std::vector<Pass>& passes) {
    SourceHealth health;
    PassStates result;
    for (std::size_t i = 0; i < passes.size(); ++i) {
        const Pass& p = passes[i];
        const FetchOutcome outcome{p.status, p.error, p.status ? 100u : 0u};
        if (health.record_pass(outcome, p.posts, p.login_form, "2023年5月12日")) {
            result.changes.push_back(i);
        }
        result.states.push_back(health.figures().state);
    }
    return result;
}

using enum HealthState;

TEST(SourceHealth, ChangesStateOnlyAfterThreePassesInARowOrALoginForm) {
    struct Case {
        const char* what;
        std::vector<Pass> passes;
        std::vector<HealthState> states;
        std::vector<std::size_t> changes;
    };
    const std::vector<Case> cases = {
        {"two failures are no state",
         {kPosts, kNotFound, kNoAnswer, kPosts, kNotFound},
         {healthy, healthy, healthy, healthy, healthy},
         {}},
        {"a 404 page is a failed fetch",
         {kNotFound, kNotFound, kNotFound, kPosts},
         {healthy, healthy, failing, healthy},
         {2, 3}},
        {"empty pages after failures keep failing until they are three",
         {kNoAnswer, kNoAnswer, kNoAnswer, kEmptyPage, kEmptyPage, kEmptyPage},
         {healthy, healthy, failing, failing, failing, empty},
         {2, 5}},
        {"a failure between empty pages starts the count again",
         {kEmptyPage, kEmptyPage, kNoAnswer, kEmptyPage, kEmptyPage, kEmptyPage},
         {healthy, healthy, healthy, healthy, healthy, empty},
         {5}},
        {"the login form at once",
         {kPosts, kLoginForm, kLoginForm, kPosts},
         {healthy, logged_out, logged_out, healthy},
         {1, 3}},
        {"failures while logged out",
         {kLoginForm, kNoAnswer, kNoAnswer, kNoAnswer},
         {logged_out, logged_out, logged_out, failing},
         {0, 3}},
    };
    for (const Case& c : cases) {
        const PassStates result = run_passes(c.passes);
        EXPECT_EQ(result.states, c.states) << c.what;
        EXPECT_EQ(result.changes, c.changes) << c.what;
    }
}

TEST(SourceHealth, CountsPassesInARow) {
    SourceHealth health;
    health.record_pass({404, TransportError::none, 9}, 0, false, "t1");
    health.record_pass({0, TransportError::timed_out, 0}, 0, false, "t2");
    EXPECT_EQ(health.figures().failed_passes, 2);
    EXPECT_EQ(health.figures().empty_passes, 0);
    health.record_pass({200, TransportError::none, 500}, 0, false, "t3");
    EXPECT_EQ(health.figures().failed_passes, 0);
    EXPECT_EQ(health.figures().empty_passes, 1);
    EXPECT_EQ(health.figures().last_fetch_time, "t3");
    EXPECT_EQ(health.figures().outcome.page_bytes, 500u);
}

TEST(SourceHealth, ALoginFormCountsOnlyOnAForumBoardWithoutPosts) {
    const std::string page = "<button name=\"loginsubmit\">登录</button>";
    EXPECT_TRUE(shows_login_form(catalog_source(SourceId::a), page, 0));
    EXPECT_FALSE(shows_login_form(catalog_source(SourceId::a), page, 3));
    EXPECT_FALSE(shows_login_form(catalog_source(SourceId::j), page, 0));
    EXPECT_FALSE(shows_login_form(catalog_source(SourceId::a), "<p>没有帖子</p>", 0));
}

TEST(HealthTexts, ShowTheFiguresInWords) {
    HealthFigures figures;
    EXPECT_EQ(health_figure_text(figures),
              "状态：正常\n最近抓取：尚未抓取\n结果：无\n页面大小：0 字节\n帖子数：0\n"
              "连续失败：0 次\n连续空页：0 次\n最近新帖：无");
    figures.state = HealthState::failing;
    figures.last_fetch_time = "2023年5月12日10时";
    figures.outcome = {0, TransportError::certificate, 0};
    figures.failed_passes = 3;
    figures.last_new_post_time = "2023年5月12日9时";
    EXPECT_EQ(health_figure_text(figures),
              "状态：抓取失败\n最近抓取：2023年5月12日10时\n结果：证书无效\n页面大小：0 字节\n"
              "帖子数：0\n连续失败：3 次\n连续空页：0 次\n最近新帖：2023年5月12日9时");
    const JournalEntry entry = health_journal_entry(catalog_source(SourceId::j), figures, "t");
    EXPECT_EQ(entry, (JournalEntry{"科学刀连续3次抓取失败（证书无效），来源异常", "来源状态", "t",
                                   catalog_source(SourceId::j).journal_remark}));
}

// Custom sources share one id; each keeps its own figures under its name, and a run that ended
// late cannot touch the next run's.
TEST(HealthBoard, KeepsEachSourceByNameAndEachEntryByRun) {
    HealthBoard board;
    HealthFigures failing;
    failing.state = HealthState::failing;
    const int first_run = 0;
    const int second_run = 0;
    const int other_run = 0;
    board.open("今日好价", &first_run);
    board.open("别家线报", &other_run);
    board.publish("今日好价", &first_run, failing);
    board.publish("别家线报", &other_run, HealthFigures{});
    EXPECT_EQ(board.figures("今日好价")->state, HealthState::failing);
    EXPECT_EQ(board.figures("别家线报")->state, HealthState::healthy);

    board.open("今日好价", &second_run);
    board.publish("今日好价", &first_run, failing);
    board.close("今日好价", &first_run);
    ASSERT_TRUE(board.figures("今日好价"));
    EXPECT_EQ(board.figures("今日好价")->state, HealthState::healthy);
    board.close("今日好价", &second_run);
    EXPECT_FALSE(board.figures("今日好价"));

    // A built-in source is kept under its own name.
    board.open(SourceId::j, &first_run);
    EXPECT_TRUE(board.figures("科学刀"));
    EXPECT_TRUE(board.figures(SourceId::j));
    Source custom;
    custom.id = SourceId::custom;
    custom.name = "科学刀镜像";
    EXPECT_EQ(health_key(custom), "科学刀镜像");
    EXPECT_EQ(health_key(catalog_source(SourceId::j)), "科学刀");
}

}  // namespace
}  // namespace yy
