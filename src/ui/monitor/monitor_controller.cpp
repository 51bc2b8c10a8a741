#include "ui/monitor/monitor_controller.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

#include "core/run_log_time.h"
#include "monitor/catalog.h"
#include "ui/frame/main_window.h"
#include "ui/lists/post_list_view.h"
#include "ui/monitor/aggregated_page.h"
#include "ui/monitor/board_panel.h"
#include "ui/monitor/monitor_bottom_bar.h"
#include "ui/monitor/monitor_menu.h"
#include "ui/monitor/monitor_page.h"
#include "ui/settings/autostart_settings_page.h"
#include "ui/settings/settings_page.h"
#include "ui/widgets/message_box.h"
#include "ui/widgets/qt_text.h"

namespace yy {

namespace {

// The boards a..m in their order: the forum boards first, then the other sites.
std::vector<SourceId> boards_where(bool (*wanted)(SourceId)) {
    std::vector<SourceId> boards;
    for (SourceId source : kAllSources) {
        if (source != SourceId::sbg && wanted(source)) {
            boards.push_back(source);
        }
    }
    return boards;
}

std::vector<SourceId> all_boards() {
    return boards_where([](SourceId) { return true; });
}

std::vector<SourceId> sites() {
    return boards_where([](SourceId source) { return !is_forum_board(source); });
}

QString name_of(SourceId source) {
    return qtext(source_name(source));
}

}  // namespace

MonitorController::MonitorController(MainWindow& window, JournalSink& journal, SourceStarts& starts,
                                     std::chrono::milliseconds pause)
    : QObject(&window), window_(window), journal_(journal), starts_(starts), pause_(pause) {
    for (SourceId source : all_boards()) {
        connect(window_.panel(source)->start_button(), &QPushButton::clicked, this,
                [this, source] { toggle(source); });
    }
    connect(window_.monitor()->bottom_bar()->all_button(), &QPushButton::clicked, this,
            &MonitorController::on_all_button);
    connect(window_.aggregated()->all_button(), &QPushButton::clicked, this,
            &MonitorController::on_all_button);
}

RunPhase MonitorController::phase(SourceId source) const {
    if (starting_.contains(source)) {
        return RunPhase::starting;
    }
    return running(source) ? RunPhase::running : RunPhase::stopped;
}

void MonitorController::toggle(SourceId source, Done done) {
    if (is_forum_board(source) && !window_.forum_logged_in()) {
        MessageBox::information(&window_, QStringLiteral("注意"),
                                QStringLiteral("请先登录赚吧账号！"));
        window_.show_page(MainWindow::login_page);
    } else if (phase(source) == RunPhase::stopped) {
        start(source, std::move(done));
        return;
    } else if (phase(source) == RunPhase::running) {
        stop(source);
    }
    if (done) {
        done();
    }
}

void MonitorController::start(SourceId source, Done done) {
    BoardPanel* panel = window_.panel(source);
    QPushButton* button = panel->start_button();
    starting_.insert(source);
    button->setText(start_button_caption(RunPhase::starting));
    window_.monitor()->menu()->board_button(source)->setText(
        QStringLiteral("◆ ") + name_of(source) + QStringLiteral(" ◆"));
    window_.source_list(source)->clear_rows();
    starts_.start(source);
    button->setEnabled(false);
    panel->set_settings_enabled(false);
    QTimer::singleShot(pause_, this, [this, source, button, done = std::move(done)] {
        starting_.erase(source);
        button->setText(start_button_caption(phase(source)));
        button->setEnabled(true);
        if (done) {
            done();
        }
    });
}

void MonitorController::stop(SourceId source) {
    BoardPanel* panel = window_.panel(source);
    if (!is_forum_board(source)) {
        panel->start_button()->setText(stopping_caption());
    }
    starts_.stop(source);
    window_.monitor()->menu()->board_button(source)->setText(name_of(source));
    panel->start_button()->setText(start_button_caption(phase(source)));
    panel->set_settings_enabled(true);
}

void MonitorController::on_all_button() {
    if (all_phase_ == RunPhase::stopped) {
        start_all();
    } else if (all_phase_ == RunPhase::running) {
        stop_all();
    }
}

void MonitorController::start_all(Done done) {
    set_all_buttons_enabled(false);
    show_all_phases(RunPhase::starting, aggregated_phase_);
    record("一键全开", "一键全开");
    std::vector<SourceId> order = window_.forum_logged_in() ? all_boards() : sites();
    toggle_each(std::move(order), in_phase(RunPhase::stopped), [this, done = std::move(done)] {
        show_all_phases(RunPhase::running, RunPhase::running);
        set_all_buttons_enabled(true);
        if (done) {
            done();
        }
    });
}

void MonitorController::stop_all(Done done) {
    set_all_buttons_enabled(false);
    record("一键全停", "一键全停");
    toggle_each(all_boards(), in_phase(RunPhase::running), [this, done = std::move(done)] {
        show_all_phases(all_phase_, RunPhase::stopped);
        QTimer::singleShot(pause_, this, [this, done] {
            show_all_phases(RunPhase::stopped, RunPhase::stopped);
            set_all_buttons_enabled(true);
            if (done) {
                done();
            }
        });
    });
}

// Each box is read when its source's turn comes: the pause of an earlier start lets the user
// change it meanwhile.
void MonitorController::auto_start(Done done) {
    toggle_each(
        all_boards(),
        [this, stopped = in_phase(RunPhase::stopped)](SourceId source) {
            return window_.settings()->autostart()->source_box(source)->isChecked() &&
                   stopped(source);
        },
        std::move(done));
}

void MonitorController::start_home() {
    starts_.start_home();
}

void MonitorController::stop_every_run() {
    starts_.stop_every_run();
}

void MonitorController::toggle_each(std::vector<SourceId> order,
                                    std::function<bool(SourceId)> wanted, Done done) {
    if (order.empty()) {
        if (done) {
            done();
        }
        return;
    }
    const SourceId source = order.front();
    order.erase(order.begin());
    const bool toggle_this = wanted(source);
    auto next = [this, order = std::move(order), wanted = std::move(wanted),
                 done = std::move(done)]() mutable {
        toggle_each(std::move(order), std::move(wanted), std::move(done));
    };
    if (toggle_this) {
        toggle(source, std::move(next));
    } else {
        next();
    }
}

std::function<bool(SourceId)> MonitorController::in_phase(RunPhase wanted) const {
    return [this, wanted](SourceId source) { return phase(source) == wanted; };
}

void MonitorController::record(const std::string& text, const std::string& type) {
    journal_.append({text, type, run_log_time_now(), ""});
}

void MonitorController::show_all_phases(RunPhase bottom_bar, RunPhase aggregated) {
    all_phase_ = bottom_bar;
    aggregated_phase_ = aggregated;
    window_.monitor()->bottom_bar()->all_button()->setText(all_button_caption(bottom_bar));
    window_.aggregated()->all_button()->setText(all_button_caption(aggregated));
}

void MonitorController::set_all_buttons_enabled(bool enabled) {
    window_.monitor()->bottom_bar()->all_button()->setEnabled(enabled);
    window_.aggregated()->all_button()->setEnabled(enabled);
}

}  // namespace yy
