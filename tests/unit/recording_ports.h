#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/alert_ports.h"
#include "core/journal_sink.h"
#include "core/post_sink.h"
#include "monitor/health_watch.h"

namespace yy::test {

// Stands in for the lists, toasts, sound, mail, pushes and run log of the program: records every
// call as one line in call order, and keeps the lists as they would look.
class RecordingPorts : public PostSink,
                       public ToastPresenter,
                       public SoundPlayer,
                       public MailSender,
                       public PushSender,
                       public JournalSink {
  public:
    using Row = std::vector<std::string>;

    void clear_list(SourceId list, const StopFlag& stop) override;
    void append_row(SourceId list, Row cells, const StopFlag& stop) override;
    void append_aggregated_row(Row cells, const StopFlag& stop) override;
    void raise(const ToastRequest& request) override;
    void play_alert_sound() override;
    void send_alert(const MailAlert& alert) override;
    void send_notice(const SourceNotice& notice) override;
    void push_posts(const std::vector<PushPost>& posts) override;
    void push_notice(const SourceNotice& notice) override;
    void append(const JournalEntry& entry) override;
    void send_health_alert(const SourceNotice& notice);

    std::vector<std::string> events() const;
    std::vector<Row> list(SourceId id) const;
    std::vector<Row> aggregated() const;

    // Called with each event as it is recorded, on the caller's thread; set before the worker
    // starts.
    std::function<void(const std::string&)> on_event;

    // Waits until the events satisfy `done`; false on time-out.
    bool wait_until(const std::function<bool(const std::vector<std::string>&)>& done,
                    std::chrono::seconds timeout = std::chrono::seconds(15)) const;

  private:
    void record(std::string event);

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<std::string> events_;
    std::map<SourceId, std::vector<Row>> lists_;
    std::vector<Row> aggregated_;
};

}  // namespace yy::test
