#include "alerts/queued_alerts.h"

#include <algorithm>

#include "alerts/mail_notifier.h"
#include "core/run_log_time.h"

namespace yy {

namespace {

constexpr const char* kDropped = "发送队列已满，丢弃：";
constexpr const char* kMailRemark = "发送线报邮件";

std::string what_of(const PushMessage& message) {
    return message.posts.size() == 1 ? message.posts.front().title : message.title;
}

}  // namespace

std::string unsent_at_end(std::size_t count) {
    return "程序结束，未发送 " + std::to_string(count) + " 条";
}

QueuedMail::QueuedMail(MailSender& mail, JournalSink& journal, std::size_t capacity)
    : mail_(mail), journal_(journal), queue_(capacity) {}

void QueuedMail::send_alert(const MailAlert& alert) {
    hand_in([this, alert] { mail_.send_alert(alert); }, alert.post_title);
}

void QueuedMail::send_notice(const SourceNotice& notice) {
    hand_in([this, notice] { mail_.send_notice(notice); }, notice.subject);
}

void QueuedMail::hand_in(std::function<void()> send, const std::string& what) {
    if (!queue_.post(std::move(send))) {
        journal_.append({std::string("发送失败！") + kDropped + what, kMailSendType,
                         run_log_time_now(), kMailRemark});
    }
}

void QueuedMail::abandon() {
    if (const std::size_t unsent = queue_.abandon(); unsent > 0) {
        journal_.append(
            {"发送失败！" + unsent_at_end(unsent), kMailSendType, run_log_time_now(), kMailRemark});
    }
}

QueuedPush::QueuedPush(PushNotifier& push, JournalSink& journal, std::size_t capacity)
    : push_(push), journal_(journal), capacity_(capacity) {}

void QueuedPush::push_posts(const std::vector<PushPost>& posts) {
    hand_in(pass_pushes(posts), kPostPushRemark);
}

void QueuedPush::push_notice(const SourceNotice& notice) {
    hand_in({notice_push(notice)}, kNoticePushRemark);
}

void QueuedPush::hand_in(const std::vector<PushMessage>& messages, const char* remark) {
    for (const PushChannelInfo& channel : push_.enabled_channels()) {
        SerialQueue& queue = queue_of(std::string(channel.id));
        for (const PushMessage& message : messages) {
            if (!queue.post([this, channel, message, remark] {
                    push_.send_to(channel, message, remark);
                })) {
                journal_.append(
                    push_failure_entry(channel.caption, kDropped + what_of(message), remark));
            }
        }
    }
}

SerialQueue& QueuedPush::queue_of(const std::string& channel) {
    std::lock_guard lock(mutex_);
    std::unique_ptr<SerialQueue>& queue = queues_[channel];
    if (!queue) {
        queue = std::make_unique<SerialQueue>(capacity_);
    }
    return *queue;
}

bool QueuedPush::drain(std::chrono::milliseconds grace) {
    const auto end = std::chrono::steady_clock::now() + grace;
    std::vector<SerialQueue*> queues;
    {
        std::lock_guard lock(mutex_);
        for (auto& [channel, queue] : queues_) {
            queues.push_back(queue.get());
        }
    }
    bool drained = true;
    for (SerialQueue* queue : queues) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        drained = queue->drain(std::max(left, std::chrono::milliseconds{0})) && drained;
    }
    return drained;
}

void QueuedPush::abandon() {
    std::lock_guard lock(mutex_);
    for (const PushChannelInfo& channel : push_channels()) {
        const auto queue = queues_.find(std::string(channel.id));
        if (queue == queues_.end()) {
            continue;
        }
        if (const std::size_t unsent = queue->second->abandon(); unsent > 0) {
            journal_.append(
                push_failure_entry(channel.caption, unsent_at_end(unsent), kPostPushRemark));
        }
    }
}

}  // namespace yy
