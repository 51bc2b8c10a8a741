#include "health_watch.h"

#include "core/run_log_time.h"
#include "health_texts.h"

namespace yy {

SourceNotice health_notice(const Source& source, const HealthFigures& figures) {
    std::string body = health_reason(source, figures) + "\r\n";
    for (const HealthFigure& figure : health_figure_list(figures)) {
        body += "\r\n" + figure.label + "：" + figure.value;
    }
    return SourceNotice{
        .source = source.name,
        .subject =
            "鹰眼速递来源状态：" + source.name + std::string(health_state_text(figures.state)),
        .body = std::move(body),
    };
}

HealthWatch::HealthWatch(const Source& source, std::shared_ptr<HealthBoard> board,
                         JournalSink& journal, HealthAlert alert)
    : source_(source), board_(std::move(board)), journal_(journal), alert_(std::move(alert)) {
    if (board_) {
        board_->open(health_key(source_), this);
    }
}

HealthWatch::~HealthWatch() {
    if (board_) {
        board_->close(health_key(source_), this);
    }
}

void HealthWatch::pass_done(const FetchOutcome& outcome, std::string_view body, std::size_t posts) {
    const std::string now = run_log_time_now();
    const auto change =
        health_.record_pass(outcome, posts, shows_login_form(source_, body, posts), now);
    publish();
    if (!change) {
        return;
    }
    journal_.append(health_journal_entry(source_, health_.figures(), now));
    if (alert_) {
        alert_(health_notice(source_, health_.figures()));
    }
}

void HealthWatch::new_post() {
    health_.record_new_post(run_log_time_now());
    publish();
}

void HealthWatch::publish() {
    if (board_) {
        board_->publish(health_key(source_), this, health_.figures());
    }
}

}  // namespace yy
