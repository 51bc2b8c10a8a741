#include "alerts/push_notifier.h"

#include <future>

#include "alerts/push_channel.h"
#include "core/run_log_time.h"

namespace yy {

namespace {

struct ChannelRun {
    std::string_view caption;
    std::future<PushOutcome> outcome;
};

PushOutcome send_checked(std::string_view id, const PushSettings& settings,
                         const PushMessage& message) {
    const auto channel = make_push_channel(id, settings);
    PushOutcome outcome = channel->send(message);
    outcome.reason = without_secrets(std::move(outcome.reason), every_push_secret(settings));
    return outcome;
}

}  // namespace

PushNotifier::PushNotifier(std::function<PushSettings()> settings, JournalSink& journal)
    : settings_(std::move(settings)), journal_(journal) {}

void PushNotifier::push_posts(const std::vector<PushPost>& posts) {
    for (const PushMessage& message : pass_pushes(posts)) {
        send(message, kPostPushRemark);
    }
}

void PushNotifier::push_notice(const SourceNotice& notice) {
    send(notice_push(notice), kNoticePushRemark);
}

PushOutcome PushNotifier::send_test(std::string_view channel) const {
    return prepared_test(channel)();
}

std::function<PushOutcome()> PushNotifier::prepared_test(std::string_view channel) const {
    return [id = std::string(channel), settings = settings_()]() -> PushOutcome {
        if (!make_push_channel(id, {})) {
            return {false, "没有这个推送渠道"};
        }
        PushPost sample{"鹰眼速递", "测试推送成功", run_log_time_now(), "https://example.com/"};
        return send_checked(id, settings, pass_pushes({sample}).front());
    };
}

void PushNotifier::send(const PushMessage& message, const char* remark) {
    const PushSettings settings = settings_();
    std::vector<ChannelRun> runs;
    for (const PushChannelInfo& channel : push_channels()) {
        if (settings.flag(push_switch_field(channel.id))) {
            runs.push_back(
                {channel.caption, std::async(std::launch::async, send_checked, channel.id,
                                             std::cref(settings), std::cref(message))});
        }
    }
    for (ChannelRun& run : runs) {
        const PushOutcome outcome = run.outcome.get();
        if (!outcome.ok) {
            journal_.append(push_failure_entry(run.caption, outcome.reason, remark));
        }
    }
}

std::vector<PushChannelInfo> PushNotifier::enabled_channels() const {
    const PushSettings settings = settings_();
    std::vector<PushChannelInfo> enabled;
    for (const PushChannelInfo& channel : push_channels()) {
        if (settings.flag(push_switch_field(channel.id))) {
            enabled.push_back(channel);
        }
    }
    return enabled;
}

void PushNotifier::send_to(const PushChannelInfo& channel, const PushMessage& message,
                           const char* remark) {
    const PushOutcome outcome = send_checked(channel.id, settings_(), message);
    if (!outcome.ok) {
        journal_.append(push_failure_entry(channel.caption, outcome.reason, remark));
    }
}

JournalEntry push_failure_entry(std::string_view caption, const std::string& reason,
                                const char* remark) {
    return JournalEntry{"推送失败！" + std::string(caption) + "：" + reason, kPushJournalType,
                        run_log_time_now(), remark};
}

}  // namespace yy
