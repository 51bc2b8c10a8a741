#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "alerts/push_notifier.h"
#include "alerts/serial_queue.h"
#include "core/alert_ports.h"
#include "core/journal_sink.h"

namespace yy {

// How many messages may wait for one channel; beyond that the newest is dropped, with a
// run-log record that says which.
inline constexpr std::size_t kChannelQueueCapacity = 100;

// The run-log reason for what a channel could not send before the program ended.
std::string unsent_at_end(std::size_t count);

// Alert mails handed to a queue of their own and sent there in order, so a slow or dead mail
// server never holds up the monitor that found the post.
class QueuedMail : public MailSender {
  public:
    QueuedMail(MailSender& mail, JournalSink& journal,
               std::size_t capacity = kChannelQueueCapacity);

    void send_alert(const MailAlert& alert) override;
    void send_notice(const SourceNotice& notice) override;

    // Waits up to `grace` for the mails handed in so far; true when all are out.
    bool drain(std::chrono::milliseconds grace) { return queue_.drain(grace); }
    // At the end: takes no more mails and writes one record of how many were not sent, if any.
    void abandon();

  private:
    void hand_in(std::function<void()> send, const std::string& what);

    MailSender& mail_;
    JournalSink& journal_;
    SerialQueue queue_;
};

// Pushes handed to one queue per channel and sent there in order, so one silent service delays
// only its own messages. A channel is asked when it is switched on at the moment of handing in.
class QueuedPush : public PushSender {
  public:
    QueuedPush(PushNotifier& push, JournalSink& journal,
               std::size_t capacity = kChannelQueueCapacity);

    void push_posts(const std::vector<PushPost>& posts) override;
    void push_notice(const SourceNotice& notice) override;

    // Waits up to `grace`, in all, for the pushes handed in so far; true when all are out.
    bool drain(std::chrono::milliseconds grace);
    // At the end: takes no more pushes and writes one record per channel of how many were not
    // sent, if any.
    void abandon();

  private:
    void hand_in(const std::vector<PushMessage>& messages, const char* remark);
    SerialQueue& queue_of(const std::string& channel);

    PushNotifier& push_;
    JournalSink& journal_;
    const std::size_t capacity_;
    std::mutex mutex_;
    std::map<std::string, std::unique_ptr<SerialQueue>> queues_;
};

}  // namespace yy
