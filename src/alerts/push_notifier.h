#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "alerts/push_http.h"
#include "alerts/push_message.h"
#include "core/alert_ports.h"
#include "core/journal_sink.h"
#include "core/push_settings.h"

namespace yy {

// Sends pushes to every enabled channel. The settings are read at the moment of sending. The
// channels of one push are asked at the same time, so one push holds the caller at most one
// request time-out. libcurl must have been set up for the process first (init_web).
class PushNotifier : public PushSender {
  public:
    PushNotifier(std::function<PushSettings()> settings, JournalSink& journal);

    void push_posts(const std::vector<PushPost>& posts) override;
    void push_notice(const SourceNotice& notice) override;

    // The test push of one channel, sent whether or not it is switched on. Blocks for the
    // exchange: call it off the user-interface thread.
    PushOutcome send_test(std::string_view channel) const;
    // The same with the settings of this moment, to send later on any thread: it holds copies
    // of what it uses, nothing of the notifier, so it may outlive it.
    std::function<PushOutcome()> prepared_test(std::string_view channel) const;

    // The channels switched on at this moment.
    std::vector<PushChannelInfo> enabled_channels() const;
    // One message to one channel, on the calling thread; a failure is one run-log record.
    void send_to(const PushChannelInfo& channel, const PushMessage& message, const char* remark);

  private:
    void send(const PushMessage& message, const char* remark);

    std::function<PushSettings()> settings_;
    JournalSink& journal_;
};

// The remarks of the run-log records of pushes.
inline constexpr const char* kPostPushRemark = "发送线报推送";
inline constexpr const char* kNoticePushRemark = "发送通知推送";

inline constexpr const char* kPushJournalType = "推送提醒";

// The run-log record of a failed push: "推送失败！" + channel caption + "：" + reason,
// 操作类型 "推送提醒".
JournalEntry push_failure_entry(std::string_view caption, const std::string& reason,
                                const char* remark);

}  // namespace yy
