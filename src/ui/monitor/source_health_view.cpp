/*
 * Polls the health board on a timer and paints what it finds on the widgets that stand for the
 * sources. Each refresh reads the figures of the built-in sources by id and those of the custom
 * ones by name, then lets an open status window fetch its own rows through status_rows. The
 * constructor reaches into the window's monitor and home pages, so these must exist before the
 * view is made.
 */
#include "ui/monitor/source_health_view.h"

#include <QPushButton>
#include <QTimer>

#include "monitor/health_texts.h"
#include "ui/frame/main_window.h"
#include "ui/home/home_page.h"
#include "ui/monitor/board_panel.h"
#include "ui/monitor/health_mark.h"
#include "ui/monitor/monitor_bottom_bar.h"
#include "ui/monitor/monitor_menu.h"
#include "ui/monitor/monitor_page.h"
#include "ui/monitor/source_status_window.h"
#include "ui/widgets/qt_text.h"

namespace yy {

SourceHealthView::SourceHealthView(MainWindow& window, const HealthBoard& board,
                                   std::function<bool(SourceId)> running)
    : QObject(&window), window_(window), board_(board), running_(std::move(running)) {
    for (SourceId source : kAllSources) {
        QWidget* host = host_of(source);
        // Placed from the host's width at this moment: on a button 140 wide the mark sits at x
        // 122.
        marks_[index_of(source)] = new HealthMark(host, {host->width() - 18, 3});
    }
    connect(window_.monitor()->bottom_bar()->status_button(), &QPushButton::clicked, this,
            &SourceHealthView::open_status_window);
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &SourceHealthView::refresh);
    // The first tick comes 500 ms from now; until then nothing is shown unless refresh is called.
    timer->start(kRefreshMs);
}

QWidget* SourceHealthView::host_of(SourceId source) const {
    // This source has no button in the monitor menu, so the home page's panel carries its mark and
    // tooltip.
    if (source == SourceId::sbg) {
        return window_.home()->panel();
    }
    return window_.monitor()->menu()->board_button(source);
}

std::optional<HealthFigures> SourceHealthView::running_figures(SourceId source) const {
    // A stopped worker may still be inside its last fetch; its run has already ended.
    if (source != SourceId::sbg && !running_(source)) {
        return std::nullopt;
    }
    return board_.figures(source);
}

void SourceHealthView::open_status_window() {
    if (status_window_ == nullptr) {
        status_window_ =
            new SourceStatusWindow([this] { return status_rows(); }, window_.theme(), &window_);
        // Closing the window destroys it and the QPointer turns null, so the next opening builds a
        // new one with the theme then in force, and refresh skips it meanwhile.
        status_window_->setAttribute(Qt::WA_DeleteOnClose);
        connect(&window_, &MainWindow::theme_changed, status_window_,
                &SourceStatusWindow::apply_theme);
    }
    status_window_->show();
    status_window_->raise();
    status_window_->activateWindow();
}

std::vector<StatusRow> SourceHealthView::status_rows() const {
    std::vector<StatusRow> rows;
    for (SourceId source : kAllSources) {
        rows.push_back({std::string(source_name(source)), running_figures(source)});
    }
    // Unset until set_custom_hosts is called; calling an empty std::function would throw.
    if (custom_hosts_) {
        for (const CustomHost& host : custom_hosts_()) {
            rows.push_back({host.name, host.running ? board_.figures(host.name) : std::nullopt});
        }
    }
    return rows;
}

// Writes to a widget only what changed, so an unchanged tooltip stays open under the pointer.
void SourceHealthView::show_figures(QWidget* host, HealthMark* mark, const std::string& name,
                                    const std::optional<HealthFigures>& figures) const {
    mark->show_state(figures ? std::optional(figures->state) : std::nullopt, window_.theme());
    // A stopped source gets a null string, which removes the tooltip its last run left behind.
    const QString tip = figures ? qtext(name + "\n" + health_figure_text(*figures)) : QString();
    if (host->toolTip() != tip) {
        host->setToolTip(tip);
    }
}

void SourceHealthView::refresh() {
    for (SourceId source : kAllSources) {
        show_figures(host_of(source), marks_[index_of(source)], std::string(source_name(source)),
                     running_figures(source));
    }
    refresh_custom_marks();
    if (status_window_ != nullptr) {
        status_window_->refresh();
    }
}

// A custom source's button comes and goes with the source, and its mark with it.
void SourceHealthView::refresh_custom_marks() {
    if (!custom_hosts_) {
        return;
    }
    for (const CustomHost& host : custom_hosts_()) {
        QPointer<HealthMark>& mark = custom_marks_[host.name];
        // The mark is a child of its button and dies with it, leaving the QPointer null. A source
        // that comes back under the same name has a new button, so a mark whose parent differs is
        // replaced too.
        if (mark == nullptr || mark->parentWidget() != host.button) {
            mark = new HealthMark(host.button, {host.button->width() - 18, 3});
        }
        show_figures(host.button, mark, host.name,
                     host.running ? board_.figures(host.name) : std::nullopt);
    }
}

}  // namespace yy
