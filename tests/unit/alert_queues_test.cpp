// Alerts leave the monitor's thread: queues that serve them in order on threads of their own.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "alerts/queued_alerts.h"
#include "alerts/serial_queue.h"
#include "alerts/spaced_toasts.h"
#include "support/recording_journal.h"

namespace yy {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A gate that tasks wait at until the test opens it.
class Gate {
  public:
    // Waits on the flag rather than on the bare notification, so a task that arrives after open()
    // goes straight through and a spurious wake-up does not release it early. Nothing closes the
    // gate again, so one open() lets through the waiting task and those that come later.
    void pass() {
        std::unique_lock lock(mutex_);
        opened_.wait(lock, [this] { return open_; });
    }
    void open() {
        {
            // The flag changes under the mutex, or a task that had just found the gate closed
            // could go to sleep after the notification and miss it. The lock ends before
            // notify_all(), so woken threads do not run straight into it.
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

// A mail server that hangs until its gate opens; records the mails in order.
class HangingMail : public MailSender {
  public:
    void send_alert(const MailAlert& alert) override {
        // Set before the gate, so the test can tell that this mail has left the waiting places and
        // is in the server's hands.
        started = true;
        gate.pass();
        // Taken after the gate: a mail that hangs does not hold the lock on the list.
        std::lock_guard lock(mutex);
        sent.push_back(alert.post_title);
    }
    void send_notice(const SourceNotice& notice) override {
        gate.pass();
        std::lock_guard lock(mutex);
        sent.push_back(notice.subject);
    }

    Gate gate;
    std::atomic<bool> started{false};
    std::mutex mutex;
    std::vector<std::string> sent;
};

class RecordingToasts : public ToastPresenter {
  public:
    void raise(const ToastRequest& request) override {
        std::lock_guard lock(mutex);
        // The time is taken when the toast is shown, on the presenter's side, and the spacing
        // checks measure from it.
        shown.push_back({request.line1, Clock::now()});
    }
    std::size_t count() {
        std::lock_guard lock(mutex);
        return shown.size();
    }

    std::mutex mutex;
    std::vector<std::pair<std::string, Clock::time_point>> shown;
};

ToastRequest toast(const char* line, std::shared_ptr<const StopFlag> stop) {
    ToastRequest request;
    request.line1 = line;
    request.stop = std::move(stop);
    return request;
}

TEST(SerialQueue, RunsTasksInOrderWithoutHoldingTheCallerAndRefusesBeyondCapacity) {
    Gate gate;
    std::vector<int> ran;
    SerialQueue queue(2);
    const auto handed = Clock::now();
    // This task occupies the queue's thread until the gate opens. The failed drain shows that it
    // is unfinished and also gives the thread 50 ms to take it, so that tasks 2 and 3 find both
    // waiting places free and task 4 finds none.
    ASSERT_TRUE(queue.post([&] {
        gate.pass();
        ran.push_back(1);
    }));
    EXPECT_FALSE(queue.drain(50ms));
    ASSERT_TRUE(queue.post([&] { ran.push_back(2); }));
    ASSERT_TRUE(queue.post([&] { ran.push_back(3); }));
    EXPECT_FALSE(queue.post([&] { ran.push_back(4); }));  // two wait already
    EXPECT_LT(Clock::now() - handed, 1s);
    gate.open();
    ASSERT_TRUE(queue.drain(10s));
    // Reading without a lock is fine here because drain() has returned true, so no task is still
    // writing to the vector.
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(queue.post([&] { ran.push_back(5); }));
    ASSERT_TRUE(queue.drain(10s));
    EXPECT_EQ(ran.back(), 5);
}

TEST(QueuedMail, ADeadServerHoldsNobodyAndWhatCannotWaitIsRecordedAsDropped) {
    HangingMail server;
    test::RecordingJournal journal;
    {
        QueuedMail mail(server, journal, 2);
        const auto handed = Clock::now();
        mail.send_alert({"甲", "05-12", "https://x/", "关键词"});
        // Without this wait 甲 might still fill one of the two places, and 丙 would be dropped as
        // well as 丁.
        while (!server.started) {
            std::this_thread::yield();
        }
        for (const char* title : {"乙", "丙", "丁"}) {
            mail.send_alert({title, "05-12", "https://x/", "关键词"});
        }
        EXPECT_LT(Clock::now() - handed, 1s);
        // Whatever is asserted below, the server opens at the end so the queue can close.
        struct OpenAtEnd {
            Gate& gate;
            // Declared after the queue, so it is destroyed first, even when a failed ASSERT leaves
            // the block early; the queue's destructor then finds the server open.
            ~OpenAtEnd() { gate.open(); }
        } open_at_end{server.gate};
        // 甲 is under way, 乙 and 丙 wait, 丁 finds the queue full.
        const auto entries = journal.entries();
        // Read while the server still hangs: the drop is recorded without waiting for the mail
        // under way.
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].record, "发送失败！发送队列已满，丢弃：丁");
        EXPECT_EQ(entries[0].type, "发送邮件");
        EXPECT_EQ(entries[0].remark, "发送线报邮件");
        server.gate.open();
        ASSERT_TRUE(mail.drain(10s));
    }
    // The block has ended the queue by now, so the list is read without its mutex.
    EXPECT_EQ(server.sent, (std::vector<std::string>{"甲", "乙", "丙"}));
}

// At the end the mails still waiting, and the one under way, are one record, never lost silently.
TEST(QueuedMail, AtTheEndWhatIsUnsentIsOneRecord) {
    HangingMail server;
    test::RecordingJournal journal;
    QueuedMail mail(server, journal);
    for (const char* title : {"甲", "乙", "丙"}) {
        mail.send_alert({title, "05-12", "https://x/", "关键词"});
    }
    while (!server.started) {
        std::this_thread::yield();
    }
    mail.abandon();
    server.gate.open();
    ASSERT_TRUE(mail.drain(10s));
    const auto entries = journal.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].record, "发送失败！程序结束，未发送 3 条");
    EXPECT_EQ(entries[0].type, "发送邮件");
    EXPECT_EQ(server.sent, std::vector<std::string>{"甲"});
    mail.abandon();
    EXPECT_EQ(journal.entries().size(), 1u) << "nothing unsent, nothing said";
}

TEST(SpacedToasts, EachToastWaitsItsSpacingAndAStoppedSourcesToastsNeverShow) {
    RecordingToasts screen;
    constexpr auto kSpacing = 200ms;
    SpacedToasts toasts(screen, kSpacing);
    auto running = std::make_shared<StopFlag>();
    auto stopped = std::make_shared<StopFlag>();
    const auto handed = Clock::now();
    toasts.raise(toast("甲", running));
    toasts.raise(toast("乙", stopped));
    toasts.raise(toast("丙", running));
    EXPECT_LT(Clock::now() - handed, kSpacing);
    // The stop comes after 乙 was handed in but before its turn, so the flag has to be looked at
    // when a toast is due, not just when it is accepted.
    stopped->request_stop();
    const auto end = Clock::now() + 10s;
    // Ends at two toasts or after ten seconds, so a toast that never comes fails the count below
    // and does not hang the test.
    while (screen.count() < 2 && Clock::now() < end) {
        std::this_thread::sleep_for(10ms);
    }
    std::lock_guard lock(screen.mutex);
    ASSERT_EQ(screen.shown.size(), 2u);
    EXPECT_EQ(screen.shown[0].first, "甲");
    EXPECT_EQ(screen.shown[1].first, "丙");
    // With 200 ms spacing, 甲 may show from 200 ms on and 丙 from 600 ms on; the lower bounds hold
    // on a slow machine too, where toasts can only come later.
    EXPECT_GE(screen.shown[0].second - handed, kSpacing);
    // 丙 keeps its place behind the dropped 乙: three spacings after it was handed in.
    EXPECT_GE(screen.shown[1].second - handed, 3 * kSpacing);
}

}  // namespace
}  // namespace yy
