#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "support/poll.h"
#include "webui/post_feed.h"

namespace yy {
namespace {

using namespace std::chrono_literals;

const NewPost kPost{"活动资讯网", "京东 满100减50", "2027-01-03 20:00", "https://example.com/1"};

// A call on a worker's thread that is still running when the main thread replaces its target:
// whether the replacing returned before the call ended.
class RunningCall {
  public:
    // The call's body.
    void run() {
        entered_ = true;
        ASSERT_TRUE(test::poll_until([this] { return replacing_.load(); }, 5s, 1ms));
        replaced_meanwhile_ = test::poll_until([this] { return replaced_.load(); }, 300ms, 1ms);
    }

    // Starts `call` on a worker, replaces its target with `replace` while it runs; true when the
    // replacing waited for the call.
    template <typename Call, typename Replace>
    bool replacing_waits(Call call, Replace replace) {
        std::thread worker(call);
        EXPECT_TRUE(test::poll_until([this] { return entered_.load(); }, 5s, 1ms));
        replacing_ = true;
        replace();
        replaced_ = true;
        worker.join();
        return !replaced_meanwhile_;
    }

  private:
    std::atomic<bool> entered_ = false;
    std::atomic<bool> replacing_ = false;
    std::atomic<bool> replaced_ = false;
    std::atomic<bool> replaced_meanwhile_ = false;
};

// The page stops its server right after clearing the feed's wake, so a wake still running then
// must have ended before the clearing returns.
TEST(PostFeedWake, ClearingTheWakeWaitsForOneThatRuns) {
    PostFeed feed;
    RunningCall wake;
    feed.on_post([&wake] { wake.run(); });
    EXPECT_TRUE(
        wake.replacing_waits([&feed] { feed.new_post(kPost); }, [&feed] { feed.on_post({}); }));
    feed.new_post(kPost);  // no wake set: nothing is called
    EXPECT_EQ(feed.after(0, 10).size(), 2u);
}

class BlockingListener : public NewPostListener {
  public:
    explicit BlockingListener(RunningCall& call) : call_(call) {}
    void new_post(const NewPost&) override { call_.run(); }

  private:
    RunningCall& call_;
};

// The program destroys the page, and with it the feed, right after telling the relay of none.
TEST(PostRelayTell, TellingOfNoneWaitsForAPostBeingTold) {
    RunningCall told;
    BlockingListener feed(told);
    PostRelay relay;
    relay.tell(&feed);
    EXPECT_TRUE(told.replacing_waits([&relay] { relay.new_post(kPost); },
                                     [&relay] { relay.tell(nullptr); }));
    relay.new_post(kPost);  // told of none: nothing is called
}

}  // namespace
}  // namespace yy
