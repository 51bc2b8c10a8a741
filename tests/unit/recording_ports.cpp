/*
 * Turns each call into a line of text such as "sound" or "row", the list's letter and the cells,
 * and adds it to a single event list. One mutex guards the events and the rows, so calls from
 * several threads get one common order. The public methods that record take the lock and then call
 * record(), which wakes anyone in wait_until(). The reading methods return copies, which stay
 * valid while recording goes on.
 */
#include "recording_ports.h"

namespace yy::test {

namespace {

std::string joined(const std::vector<std::string>& cells) {
    std::string text;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        text += (i == 0 ? "" : "|") + cells[i];
    }
    return text;
}

}  // namespace

void RecordingPorts::clear_list(SourceId list, const StopFlag& stop) {
    // After a stop the call leaves no trace, neither an event nor a change to the list.
    if (stop.stop_requested()) {
        return;
    }
    std::lock_guard lock(mutex_);
    lists_[list].clear();
    record("clear " + std::string(source_letter(list)));
}

void RecordingPorts::append_row(SourceId list, Row cells, const StopFlag& stop) {
    if (stop.stop_requested()) {
        return;
    }
    std::lock_guard lock(mutex_);
    // Must come before the push_back below, which moves the cells away.
    record("row " + std::string(source_letter(list)) + " " + joined(cells));
    lists_[list].push_back(std::move(cells));
}

void RecordingPorts::append_aggregated_row(Row cells, const StopFlag& stop) {
    if (stop.stop_requested()) {
        return;
    }
    std::lock_guard lock(mutex_);
    record("aggregated " + joined(cells));
    aggregated_.push_back(std::move(cells));
}

void RecordingPorts::raise(const ToastRequest& r) {
    std::lock_guard lock(mutex_);
    record("toast " + joined({r.title, std::to_string(r.stay_seconds), r.line1, r.line2, r.link}));
}

void RecordingPorts::play_alert_sound() {
    std::lock_guard lock(mutex_);
    record("sound");
}

void RecordingPorts::send_alert(const MailAlert& a) {
    std::lock_guard lock(mutex_);
    record("mail " + joined({a.post_title, a.post_time, a.post_link, a.keywords}));
}

void RecordingPorts::send_notice(const SourceNotice& notice) {
    std::lock_guard lock(mutex_);
    record("mail notice " + joined({notice.source, notice.subject, notice.body}));
}

void RecordingPorts::push_posts(const std::vector<PushPost>& posts) {
    std::lock_guard lock(mutex_);
    std::vector<std::string> lines;
    for (const PushPost& p : posts) {
        // Slashes part the fields of one post, and joined() parts the posts with bars.
        lines.push_back(p.source + "/" + p.title + "/" + p.time + "/" + p.link);
    }
    record("push " + joined(lines));
}

void RecordingPorts::push_notice(const SourceNotice& notice) {
    std::lock_guard lock(mutex_);
    record("notice " + joined({notice.source, notice.subject, notice.body}));
}

void RecordingPorts::append(const JournalEntry& e) {
    std::lock_guard lock(mutex_);
    // The time text changes from run to run; it only has to be there.
    record("journal " + joined({e.record, e.type, e.time.empty() ? "" : "<time>", e.remark}));
}

void RecordingPorts::send_health_alert(const SourceNotice& notice) {
    std::lock_guard lock(mutex_);
    record("health " + notice.subject);
}

std::vector<std::string> RecordingPorts::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<RecordingPorts::Row> RecordingPorts::list(SourceId id) const {
    std::lock_guard lock(mutex_);
    // Looked up with find() because operator[] would insert and cannot be used on a const map. A
    // list that got no call reads as empty.
    const auto it = lists_.find(id);
    return it == lists_.end() ? std::vector<Row>{} : it->second;
}

std::vector<RecordingPorts::Row> RecordingPorts::aggregated() const {
    std::lock_guard lock(mutex_);
    return aggregated_;
}

bool RecordingPorts::wait_until(const std::function<bool(const std::vector<std::string>&)>& done,
                                std::chrono::seconds timeout) const {
    std::unique_lock lock(mutex_);
    // `done` runs with the mutex held, so it must use the events it is given and not call events()
    // or list(), which would lock again.
    return changed_.wait_for(lock, timeout, [&] { return done(events_); });
}

// The caller must hold mutex_. The hook runs under that lock and before the event is stored, so it
// must not call back into this object.
void RecordingPorts::record(std::string event) {
    if (on_event) {
        on_event(event);
    }
    events_.push_back(std::move(event));
    changed_.notify_all();
}

}  // namespace yy::test
